/*
 * Lets the player rearrange the team's seats by dragging figures, and sends the new order when he
 * goes back. seats_ is the order on screen, takenSeats_ the team's order as last read and sent_
 * the order awaiting its answer; figures_ runs parallel to seats_. A drop swaps two entries in
 * both arrays, and news of the team rebuilds the figures through followTeam. updateSeats reads
 * figures_, so it has to follow each change to them.
 */
#include "Classes/view/modes/teamwar/TeamwarFormationPanel.h"

#include <algorithm>
#include <string>

#include "Classes/base/Lang.h"
#include "Classes/comm/requests/Team.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/model/dataInfo/modes/TeamwarInfo.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/entry/role/RolePlayer.h"
#include "engine/event/Event.h"
#include "lumo/widget/Widget.h"

namespace velmora {
namespace {

constexpr float kSeatFigureSpeed = 300;
/// A figure stands above the seats, and the one dragged above all.
constexpr float kFigureZ = 10;
constexpr float kDraggedZ = 100;
constexpr const char* kOccupiedSeat = "formation/new/bg_has_role.png";
constexpr const char* kEmptySeat = "formation/new/bg_empty.png";

}  // namespace

Vec2 TeamwarFormationPanel::seatPosition(int seat) {
  // Seats count three to a column, each lower and further left than the one before, and the next
  // column starts 290 to the left. Seat 0 lies at (500, 235); seat 4 has row 1 and column 1 and
  // lies at (165, 145).
  const int row = seat % 3;
  const int column = seat / 3;
  return {static_cast<float>(500 - 45 * row - 290 * column), static_cast<float>(235 - 90 * row)};
}

bool TeamwarFormationPanel::init() {
  if (!initPopup("teamwar/teamFormation.xml", {.effect = Effect::None})) return false;
  seatBox_ = find("box_seats");
  if (!seatBox_) return false;
  onClick("btn_back", [this] { sendSeats(); });

  // Both start equal, and only a drop changes seats_ alone. Their difference is therefore the sign
  // that the player has moved someone.
  seats_ = takenSeats_ = teamSeats();
  buildSeats();
  placeFigures();
  updateSeats();
  setText("power_text", teamwar().getTotalPower());

  onNotice(eMessageTeam_NotifyMemberInfo_S, [this](CommData&) { followTeam(); });
  onReply(eMessageTeam_SetFormation_C, [this](CommData&) {
    teamwar().setFormationList({sent_.begin(), sent_.end()});
    hide();
  });
  onRefusal(eMessageTeam_SetFormation_C, [this](CommData& data) {
    toastIfRefused(&data);
    hide();
  });
  return true;
}

rules::TeamSeats TeamwarFormationPanel::teamSeats() {
  std::vector<uint64_t> members;
  for (const TeamwarInfo::MemberData& member : teamwar().getMemberList()) members.push_back(member.roleId);
  return rules::seatsOfTeam(teamwar().getFormationList(), members);
}

void TeamwarFormationPanel::followTeam() {
  // The figures are about to be replaced, so a drag must not go on with the old one.
  cancelDrag();
  const rules::TeamSeats team = teamSeats();
  // Seats that nobody has moved show the team as it now stands, another member's order among it.
  seats_ = seats_ == takenSeats_ ? team : rules::followTeam(seats_, team);
  takenSeats_ = team;
  placeFigures();
  updateSeats();
  setText("power_text", teamwar().getTotalPower());
}

void TeamwarFormationPanel::cancelDrag() {
  if (dragged_ < 0) return;
  for (int seat = 0; seat < kSeats; ++seat) seatFocus(seat, false);
  // With no seat dragged, the later move and end of the same touch return at once.
  dragged_ = -1;
}

void TeamwarFormationPanel::buildSeats() {
  for (int seat = 0; seat < kSeats; ++seat) {
    seatLayouts_[seat] = Layout("teamwar/teamFormationCell.xml");
    lumo::Widget* root = seatLayouts_[seat].getRoot();
    // A seat without its layout has no pad, and isTouchOnSeat then answers false for it.
    if (!root) continue;
    root->setPosition(seatPosition(seat));
    seatBox_->addWidget(root);
  }
}

void TeamwarFormationPanel::placeFigures() {
  for (RolePlayer*& figure : figures_) {
    if (figure) figure->removeFromParent();
    // Clearing the entry matters as much as removing the figure: a null here is what marks a seat
    // as empty for touches, numbers and pictures.
    figure = nullptr;
  }
  for (int seat = 0; seat < kSeats; ++seat) {
    const TeamwarInfo::MemberData* member = teamwar().getMemberData(seats_[seat]);
    // The id 0 stands for an empty seat.
    if (!member || seats_[seat] == 0) continue;
    RolePlayer* figure = RolePlayer::create(false, static_cast<int>(member->heroId), kSeatFigureSpeed);
    if (!figure) continue;
    seatBox_->addChild(figure, static_cast<int>(kFigureZ));
    figure->setPosition(seatPosition(seat));
    figure->setAvatarName("LV." + std::to_string(member->level));
    figure->load(true, 0);
    figures_[seat] = figure;
  }
}

void TeamwarFormationPanel::updateSeats() {
  int order = 0;
  for (int seat = 0; seat < kSeats; ++seat) {
    const Layout& layout = seatLayouts_[seat];
    const bool occupied = figures_[seat] != nullptr;
    layout.setImage("img_seat", occupied ? kOccupiedSeat : kEmptySeat);
    layout.setShown("order_box", occupied);
    // The number counts occupied seats and not seat positions: members on seats 0, 4 and 5 are
    // numbered 1, 2 and 3.
    if (occupied) layout.setText("order_text", Lang::get("view", "teamwar", "order", std::to_string(++order).c_str()));
  }
}

void TeamwarFormationPanel::sendSeats() {
  // Measured against the team as the editor last heard of it: an editor in which nobody was moved sends nothing, and
  // so never puts back an order that another member set meanwhile.
  if (seats_ == takenSeats_) return hide();
  // Offline nothing is sent, and the seats stay as the model has them. What the answer confirms is what went out,
  // whatever the team's news in between shows.
  sent_ = seats_;
  // Once the request is out, the popup stays open until the reply or the refusal hides it.
  if (!requests::setTeamSeats(sent_)) hide();
}

void TeamwarFormationPanel::seatFocus(int seat, bool focused) { seatLayouts_[seat].setShown("img_select", focused); }

void TeamwarFormationPanel::reorderZ(engine::Node* node, float z) {
  // On top of the base of 10, a figure dropped on seat 4 gets 14 and a dragged one 110. Lower
  // seats of a column have higher numbers and so are drawn in front.
  if (node) node->setLocalZOrder(static_cast<int>(z + kFigureZ));
}

bool TeamwarFormationPanel::isTouchOnSeat(const engine::Touch* touch, int seat) const {
  const lumo::Widget* root = seatLayouts_[seat].getRoot();
  // The touch is brought into the pad's own coordinates, where the pad's rectangle starts at the
  // origin.
  return root && Rect({}, root->getContentSize()).containsPoint(root->convertToNodeSpace(touch->getLocation()));
}

Vec2 TeamwarFormationPanel::inSeats(const engine::Touch* touch) const {
  return seatBox_->convertToNodeSpace(touch->getLocation());
}

int TeamwarFormationPanel::seatTouched(const engine::Touch* touch) const {
  for (int seat = 0; seat < kSeats; ++seat) {
    // The pads of all occupied seats are tried before any body, so a tall figure does not take a
    // touch meant for the pad behind it.
    if (figures_[seat] && isTouchOnSeat(touch, seat)) return seat;
  }
  // A member is taken by his body too, which rises above his pad: the one drawn in front first.
  for (int seat = kSeats - 1; seat >= 0; --seat) {
    if (figures_[seat] && figures_[seat]->hitTest(touch->getLocation())) return seat;
  }
  return -1;
}

bool TeamwarFormationPanel::onTouchBegan(engine::Touch* touch, engine::Event* event) {
  dragged_ = seatTouched(touch);
  if (dragged_ >= 0) seatFocus(dragged_, true);
  ViewPanel::onTouchBegan(touch, event);
  // The touch is claimed even when it hits no seat; dragged_ is then -1, and the move and end
  // handlers do nothing.
  return true;
}

void TeamwarFormationPanel::onTouchMoved(engine::Touch* touch, engine::Event*) {
  if (dragged_ < 0) return;
  // Each move sets the highlight of every seat, which also clears the pad that the finger has just
  // left. Empty seats light up too, since a figure can be dropped there.
  for (int seat = 0; seat < kSeats; ++seat) seatFocus(seat, isTouchOnSeat(touch, seat));
  figures_[dragged_]->setPosition(inSeats(touch));
  reorderZ(figures_[dragged_], kDraggedZ);
}

void TeamwarFormationPanel::onTouchEnded(engine::Touch* touch, engine::Event*) {
  if (dragged_ < 0) return;
  dropped_ = -1;
  for (int seat = 0; seat < kSeats; ++seat) {
    // The loop runs to the end because it also clears every highlight; if pads overlap, the
    // highest seat number wins.
    if (isTouchOnSeat(touch, seat)) dropped_ = seat;
    seatFocus(seat, false);
  }
  const int from = std::exchange(dragged_, -1);
  const auto standOn = [this](RolePlayer* figure, int seat) {
    if (!figure) return;
    figure->setPosition(seatPosition(seat));
    reorderZ(figure, static_cast<float>(seat));
  };
  // A drop outside the pads or on its own seat puts the figure back and leaves the order alone.
  if (dropped_ < 0 || dropped_ == from) return standOn(figures_[from], from);
  standOn(figures_[from], dropped_);
  // The target may be empty; standOn passes over the null, and the swap becomes a plain move.
  standOn(figures_[dropped_], from);
  std::swap(seats_[from], seats_[dropped_]);
  // Ids and figures are swapped together, so that an index means the same member in both arrays.
  // Dragging seat 0 onto 4 and later back restores the first order, and sendSeats then finds
  // nothing to send.
  std::swap(figures_[from], figures_[dropped_]);
  updateSeats();
}

}  // namespace velmora
