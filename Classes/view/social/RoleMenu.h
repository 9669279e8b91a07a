#pragma once

#include "Classes/view/common/ViewPanel.h"

namespace velmora {

/// What can be done about another player picked in a list: their details, and befriending or parting with them. It is
/// about the player last stored as picked (`RoleInfo::setSltRoleData`); the value says whether the friend buttons show.
class RoleMenu : public ViewPanel {
 public:
  static void Show(const Value& friendRow);
  static RoleMenu* create(const Value& friendRow) {
    return engine::makeWith<RoleMenu>(static_cast<bool (RoleMenu::*)(const Value&)>(&RoleMenu::init), friendRow);
  }
  using ViewPanel::init;
  bool init(const Value& friendRow);
};

}  // namespace velmora
