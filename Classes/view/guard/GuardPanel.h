#pragma once

#include <vector>

#include "Classes/view/common/BasePanel.h"
#include "Classes/view/common/Layout.h"
#include "Classes/view/common/screen/GridBinder.h"

namespace velmora {

/// The guard dungeons, one card each in table order: those that the player may enter today stand out, the others are
/// grey and tell what they are instead.
class GuardPanel : public BasePanel {
 public:
  static GuardPanel* create() { return engine::make<GuardPanel>(); }
  bool init() override;

  void onEnter() override;
  void onCrossDay() override;
  /// Any refusal that reaches the list closes it.
  void onSocketData(CommData* data) override;

  void updateActivity();
  /// The ids of the table's guard dungeons, in table order.
  static std::vector<int> getAciticity();

 private:
  void choose(unsigned index);
  /// A list whose answer goes with the connection is asked for again once it is back.
  void askForList();

  Layout body_;
  std::vector<int> activityIds_;
  GridBinder grid_;
};

/// One guard dungeon's card: its title and picture, its text or the level it needs, and its defenders.
class GuardListItem : public ViewCell {
 public:
  static GuardListItem* create() { return engine::make<GuardListItem>(); }
  bool init() override;

  void updateCell(unsigned index);
  static bool isOpenFunc(int activityId);
  static bool isOpenToday(int activityId);
  bool isOpen() const { return open_; }

  void onFocus() override;
  void onBlur() override;

 private:
  void createHeros();

  int activityId_ = 0;
  bool open_ = false;
};

}  // namespace velmora
