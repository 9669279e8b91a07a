#pragma once

#include <cstdint>

#include "Classes/view/entry/role/RolePlayer.h"

namespace velmora {

/// A hero's figure with a title over its head.
class RolePlayerEx : public RolePlayer {
 public:
  static RolePlayerEx* create(bool own, int heroId, float speed) {
    return engine::make<RolePlayerEx>(heroId, speed, own);
  }

  using RolePlayer::init;
  bool init(int heroId, float speed, bool own);

  /// The hero's position icon and name; empty for a hero that the player does not own.
  void setTitleByType();
  void setTitleNode(lumo::Widget* title);

 private:
  uint32_t heroId_ = 0;
  lumo::Box* titleBox_ = nullptr;
};

}  // namespace velmora
