#pragma once

#include "Classes/model/dataInfo/role/RoleInfo.h"
#include "Classes/view/common/ViewPanel.h"

namespace velmora {

/// What can be done about another player picked in a list: their details, and befriending or parting with them. The
/// lists store the player as picked (`RoleInfo::setSltRoleData`) and open the menu on it; `friendRow` says whether the
/// friend buttons show.
class RoleMenu : public ViewPanel {
 public:
  static void Show(const RoleInfo::RoleData& player, bool friendRow);
  /// About the player stored as picked.
  static void Show(const Value& friendRow);
  static RoleMenu* create(const RoleInfo::RoleData& player, bool friendRow) {
    return engine::makeWith<RoleMenu>(&RoleMenu::open, player, friendRow);
  }
  static RoleMenu* create(const Value& friendRow) {
    return engine::makeWith<RoleMenu>(static_cast<bool (RoleMenu::*)(const Value&)>(&RoleMenu::init), friendRow);
  }
  using ViewPanel::init;
  bool init(const Value& friendRow);
  bool open(const RoleInfo::RoleData& player, bool friendRow);

 private:
  RoleInfo::RoleData player_;
};

}  // namespace velmora
