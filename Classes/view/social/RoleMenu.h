#pragma once

#include "Classes/model/dataInfo/role/RoleInfo.h"
#include "Classes/view/common/ViewPanel.h"

namespace velmora {

/// What can be done about another player picked in a list: their details, and befriending or parting with them. The
/// lists store the player as picked (`RoleInfo::setSltRoleData`) and open the menu on it; `friendRow` says whether the
/// friend buttons show. One's own role offers its details alone.
class RoleMenu : public ViewPanel {
 public:
  static void Show(const RoleInfo::RoleData& player, bool friendRow);
  /// The menu works from its copy of the player alone.
  static RoleMenu* create(const RoleInfo::RoleData& player, bool friendRow) {
    return engine::make<RoleMenu>(player, friendRow);
  }
  using ViewPanel::init;
  bool init(const RoleInfo::RoleData& player, bool friendRow);

 private:
  RoleInfo::RoleData player_;
};

}  // namespace velmora
