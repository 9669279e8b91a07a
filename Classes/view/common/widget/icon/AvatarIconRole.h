#pragma once

#include "lumo/widget/Button.h"

namespace velmora {

/// A player's head as a button, with a finer frame and a badge for a VIP ("avatariconrole").
class AvatarIconRole : public lumo::Button {
 public:
  static AvatarIconRole* create() { return engine::make<AvatarIconRole>(); }
  bool init() override;

  void setVIP(int level);
  /// The player's hero, as a row of the role table.
  void setHeroCID(int cid);

  using Button::parseAttr;
  void parseAttr(const lumo::AttrNames& names, const lumo::AttrValues& values) override;

 private:
  engine::Node* createHead(engine::Size size);
  void createBadge(engine::Size size);

  lumo::Image* head_ = nullptr;
  lumo::Image* vipFrame_ = nullptr;
  lumo::HBox* vipBadge_ = nullptr;
  lumo::Label* vipLabel_ = nullptr;
};

}  // namespace velmora
