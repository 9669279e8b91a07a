#pragma once

#include <cstdint>

#include "Classes/model/dataInfo/role/RoleInfo.h"
#include "Classes/view/common/Layout.h"

namespace velmora {

class RoleRelationVO;
class RoleStatusVO;

/// One row of the friends screen, in the variant of the tab shown: a friend to give strength to, a friend whose gift
/// waits to be drawn, or a player asking for friendship. Its buttons name the player by id.
class FriendsCell : public ViewCell {
 public:
  static FriendsCell* create() { return engine::make<FriendsCell>(); }
  bool init() override;

  /// The index is below the length of the list of the tab selected.
  void updateCell(unsigned index);

 private:
  void updateCellFriends(const RoleRelationVO& role);
  void updateCellGift(const RoleRelationVO& role);
  void updateCellNew(const RoleStatusVO& role);
  void fillCommon(const RoleStatusVO& role, bool friendMenu);
};

/// Keeps a role of the friends' lists as the one selected, for the player menu that opens on it.
RoleInfo::RoleData selectRole(const RoleStatusVO& role);

}  // namespace velmora
