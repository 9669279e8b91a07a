#pragma once

#include <cstdint>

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

/// Opens the player menu for a role of the friends' lists: keeps the role as the one selected.
void selectRole(const RoleStatusVO& role);

}  // namespace velmora
