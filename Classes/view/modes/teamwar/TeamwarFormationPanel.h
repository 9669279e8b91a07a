#pragma once

#include <array>
#include <cstdint>

#include "Classes/model/rules/TeamSeats.h"
#include "Classes/view/common/Layout.h"
#include "Classes/view/common/ViewPanel.h"

namespace velmora {

class RolePlayer;

/// The team's six seats with the members standing on them. A member dragged onto another seat changes places with
/// whoever sat there; closing sends the new order, when there is one. Any member may seat the team. While it is open
/// it follows the team: a member who comes stands on a seat, one who leaves goes, and what was moved stays moved.
class TeamwarFormationPanel : public ViewPanel {
 public:
  static constexpr int kSeats = 6;

  static TeamwarFormationPanel* create() { return engine::make<TeamwarFormationPanel>(); }
  bool init() override;

  /// Where a seat stands in the box of seats.
  static Vec2 seatPosition(int seat);
  const rules::TeamSeats& getSeats() const { return seats_; }
  /// The member standing on a seat, if any.
  const RolePlayer* getFigure(int seat) const { return seat >= 0 && seat < kSeats ? figures_[seat] : nullptr; }

 protected:
  /// A connection lost while the order is on its way closes the editor, as a refusal does: the request is gone.
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

 private:
  static rules::TeamSeats teamSeats();
  void followTeam();
  void cancelDrag();
  void buildSeats();
  void placeFigures();
  void updateSeats();
  void sendSeats();
  void seatFocus(int seat, bool focused);
  static void reorderZ(engine::Node* node, float z);
  bool isTouchOnSeat(const engine::Touch* touch, int seat) const;
  /// The occupied seat whose pad, or else whose member, the touch is on; -1 for none.
  int seatTouched(const engine::Touch* touch) const;
  Vec2 inSeats(const engine::Touch* touch) const;

  lumo::Widget* seatBox_ = nullptr;
  rules::TeamSeats seats_{};
  rules::TeamSeats takenSeats_{};  ///< as the team stood when last heard of
  rules::TeamSeats sent_{};
  std::array<Layout, kSeats> seatLayouts_;
  std::array<RolePlayer*, kSeats> figures_{};  // children of the box of seats
  int dragged_ = -1;
  int dropped_ = -1;
};

}  // namespace velmora
