#pragma once

#include <cstdint>
#include <functional>

#include "Classes/model/dataInfo/modes/EscortInfo.h"
#include "Classes/view/common/RightClosePanel.h"
#include "Classes/view/common/screen/GridBinder.h"

namespace velmora {

/// One friend of the helper list: his head, name, level and power, greyed when he cannot help.
class FriendCell : public ViewCell {
 public:
  static FriendCell* create() { return engine::make<FriendCell>(); }
  bool init() override;

  void load(const EscortInfo::FriendVO& helper, int type);
  /// Greys the row.
  void selected(bool grey);
  /// The row's friend, kept while the cell shows him; null before the first load.
  const EscortInfo::FriendVO* getFriendInfo() const { return info_.get(); }
  void setFriendInfo(const EscortInfo::FriendVO* info) { info_ = info; }
  uint64_t getFriendID() const { return friendId_; }
  void setFriendID(uint64_t friendId) { friendId_ = friendId; }

 private:
  engine::Handle<const EscortInfo::FriendVO> info_;
  uint64_t friendId_ = 0;
};

/// The friends who may guard a cargo (type 1, at a price that is confirmed first) or help a revenge (type 2). The
/// opener sets the type again after opening, as an open list is reused, and says what a pick does. The list stays
/// open until the server has answered the pick, so that a refused friend is marked.
class FriendList : public RightClosePanel {
 public:
  static constexpr int kEscortHelper = 1;
  static constexpr int kRevengeHelper = 2;
  /// Given the role id of the friend picked.
  using ChosenFunc = std::function<void(uint64_t friendId)>;

  static FriendList* create(int type = kRevengeHelper) { return engine::make<FriendList>(type); }
  using RightClosePanel::init;
  bool init(int type);

  void setCallFunc(ChosenFunc chosen) { chosen_ = std::move(chosen); }
  /// Filters the friends again and shows them from the first.
  void load();
  void selectedCallFunc(uint64_t friendId);

  int type_ = kRevengeHelper;

  void onEnter() override;
  void onCrossDay() override;

 private:
  void cellTouch(unsigned index);
  void refill();
  /// The friend picked last was refused: he carries the matching mark from now on.
  void markPicked(bool helped);

  GridBinder grid_;
  engine::Vector<EscortInfo::FriendVO> entries_;
  ChosenFunc chosen_;
  int lastIndex_ = -1;
  uint64_t pickedId_ = 0;
};

}  // namespace velmora
