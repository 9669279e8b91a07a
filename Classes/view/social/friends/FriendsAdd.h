#pragma once

#include "Classes/view/common/Layout.h"
#include "Classes/view/common/ViewPanel.h"
#include "Classes/view/common/screen/GridBinder.h"

namespace velmora {

/// One player of the add-friend popup: name, level, presence, head, and an add button or the mark of a friend.
class FriendsAddCell : public ViewCell {
 public:
  static FriendsAddCell* create() { return engine::make<FriendsAddCell>(); }
  bool init() override;

  /// The index is below the length of the list of the mode shown.
  void updateCell(unsigned index);
};

/// Finds new friends: the players the server recommends, or the one found by name.
class FriendsAdd : public ViewPanel {
 public:
  static FriendsAdd* create() { return engine::make<FriendsAdd>(); }
  bool init() override;

  void showList(bool keepPosition);
  void search();

  void onEnter() override;

 private:
  GridBinder grid_;
};

}  // namespace velmora
