#pragma once

#include <cstdint>
#include <vector>

#include "Classes/comm/MsgID.h"
#include "Classes/view/common/BasePanel.h"

namespace velmora {

class AttackHead;
class FormationPosCell;
class RolePlayerEx;

/// The battle formation: six places with the heroes' figures, the leader and the skills that leading gives, and the
/// order of the heroes' pursuits. A tap on a place opens the hero picker for it; dragging a figure moves it to another
/// place, or out of the formation when dropped beside all places. Every change waits for the server's word.
class FormationPanel : public BasePanel {
 public:
  static FormationPanel* create() { return engine::make<FormationPanel>(); }

  using BasePanel::init;
  bool init() override;
  void hide() override;
  void onFocus() override;
  void onEnter() override;

  void updateFormation();
  void updateAttackLink();
  void updateLeaderInfo();
  void updateSoulBtn();
  void changePower();

  /// The picker reports a pick for a place.
  void handlerHeroClick() { picked_ = true; }
  /// The index of the place under the touch, or -1.
  int getTouchPos(const engine::Touch* touch) const;
  /// The same at a window point.
  int placeAt(Vec2 location) const;
  bool handlesTouchAt(Vec2 point) const override { return placeAt(point) >= 0; }
  /// Places from index 0; null outside them.
  FormationPosCell* cellAt(int index) const;

 protected:
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

 private:
  /// The empty place that the guide's step points at, or null when the team is full.
  engine::Node* emptyPlace() const;
  /// The seats or the leader changed, or a change was refused: the seats, the leader and the power are drawn anew.
  void showChange(MsgID id);
  void handlerLeaderIcon();
  void handlerAttackShow();
  void handlerSoulBtn();
  void openHeroList(int index);
  void doFormationChange();
  void placeCells();
  void highlight(int index);
  void dropFigure();

  Handle<RolePlayerEx> dragged_;
  bool picked_ = false;
  bool removing_ = false;
  int startIndex_ = -1;
  int dropIndex_ = -1;
  bool dragging_ = false;
  Vec2 touchStart_;
  lumo::Widget* positionBox_ = nullptr;
  std::vector<Handle<FormationPosCell>> cells_;
  std::vector<Handle<AttackHead>> heads_;
  std::vector<uint32_t> shownChain_;
};

}  // namespace velmora
