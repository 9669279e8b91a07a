#pragma once

#include <cstdint>

#include "Classes/view/common/BasePanel.h"

namespace velmora {

class GridViewEx2;
class RolePlayer;
class TowerFloor;

/// The tower: a shaft of floors in which a lift carries the player's leader. The floor to beat next is the current
/// one; those below are cleared and can be trained on, those above are locked. From here the leader walks to battle,
/// the player opens a floor's training slots, watches his own training, takes the daily reward and opens the ranking.
class TowerPanel : public BasePanel {
 public:
  static TowerPanel* create() { return engine::make<TowerPanel>(); }
  using BasePanel::init;
  bool init() override;

  /// Shows the model: on every reply of the tower's state.
  void load();
  void updateHost();
  void updateHostMaster(bool force);
  void updatePrize();
  void updateLeader();
  void handlerFunc(lumo::Widget* widget, lumo::TouchType type);
  void handlerHost(unsigned floor);
  void handlerTime();

  // The lift and the floor change.
  void handlerLift(bool built, Vec2 position, float fraction);
  void playGoEffect(bool show);
  void handlerGoBattle();
  void playEffect();

  unsigned getShownFloor() const { return shownFloor_; }
  bool isWalking() const { return walking_; }
  bool isChangingFloor() const { return changing_; }

  /// The floors that the shaft shows: six above the current one, never past the top, and never past the table's last
  /// floor but for the one the player stands on.
  static unsigned cellCountFor(unsigned floor, unsigned lastFloor);
  /// How far the leader walks off the lift.
  static float walkDistance(float windowWidth) { return 0.35f * windowWidth - 80; }

  void onEnter() override;
  void onFocus() override;
  void onCrossDay() override;
  void onWindowResized(Size before) override;

 protected:
  void handlerBack() override;

 private:
  /// Toasts why the buttons wait, and says whether they do.
  bool isBusy(bool walkingCounts = true) const;
  TowerFloor* cellForIndex(lumo::GridCell* reusable, unsigned index);
  /// The shaft runs through all that the window shows, beyond the design above and below too, a floor a row as wide
  /// as the window.
  void fitShaft();
  void finishFloorChange();
  /// "label_floor": the shown floor, or the top one once every floor is won.
  void showFloorNumber();

  RolePlayer* leader_ = nullptr;
  GridViewEx2* grid_ = nullptr;
  unsigned cellCount_ = 0;
  unsigned shownFloor_ = 0;
  bool walking_ = false;
  bool changing_ = false;
  Handle<TowerFloor> nextFloor_;  ///< the floor that becomes current when the lift arrives
};

}  // namespace velmora
