#pragma once

#include <cstdint>
#include <functional>

#include "Classes/view/entry/role/RolePlayer.h"

namespace velmora {

/// A figure on the arena's field: the player's own, or an opponent's with his place in the group over his head. A tap
/// on an opponent tells his role id.
class ArenaAvatar : public RolePlayer {
 public:
  /// Null when the leader hero has no display row.
  static ArenaAvatar* create(uint32_t leaderId, bool isSelf) {
    return engine::makeWith<ArenaAvatar>(&ArenaAvatar::initAvatar, leaderId, isSelf);
  }
  bool initAvatar(uint32_t leaderId, bool isSelf);

  void setRank(uint32_t rank);
  void setCallfunc(std::function<void(uint64_t roleId)> callback) { clickCallback_ = std::move(callback); }
  virtual uint64_t getRoleId() const { return roleId_; }
  virtual void setRoleId(uint64_t roleId) { roleId_ = roleId; }

  void onClick() override;

  /// The name with the rank and its arrow beside it, in the parent's space and as they stand unlifted; empty until the
  /// figure has loaded.
  Rect getHeaderBox() const;
  /// Raises the name, the arrow and the rank together.
  void liftHeader(float by);
  float getHeaderLift() const { return headerLift_; }

 protected:
  /// The rank and its arrow wait for the figure.
  void onLoaded() override;

 private:
  lumo::Label* rankLabel_ = nullptr;
  lumo::Image* arrowImage_ = nullptr;
  std::function<void(uint64_t)> clickCallback_;
  uint64_t roleId_ = 0;
  float headerLift_ = 0;
  bool isSelf_ = false;
};

}  // namespace velmora
