/*
 * Lets the player arrange the team on six seats, by tapping a seat to pick a hero or by dragging a
 * figure to another seat or off the field. A drag lifts the figure out of its cell and sends a
 * request; the seats, the attack chain and the leader's skills are redrawn from the hero and
 * account data when the answer comes. Cells are indexed from 0, while positions in requests and
 * layout count from 1. An index of -1 stands for no seat throughout the touch code.
 */
#include "Classes/view/hero/formation/FormationPanel.h"

#include <algorithm>
#include <tuple>

#include "Classes/app/Sound.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/app/guide/Guides.h"
#include "Classes/base/Actions.h"
#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/base/util/Guarded.h"
#include "Classes/battle/rules/AtkChainUtil.h"
#include "Classes/comm/CommData.h"
#include "Classes/comm/requests/Hero.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/model/dataInfo/hero/SoulInfo.h"
#include "Classes/model/dataInfo/role/OpenFuncInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/widget/button/ArtFontBtn.h"
#include "Classes/view/common/widget/icon/AvatarIcon.h"
#include "Classes/view/entry/role/RolePlayerEx.h"
#include "Classes/view/hero/common/HeroLooks.h"
#include "Classes/view/hero/formation/FormationPosCell.h"
#include "Classes/view/hero/formation/HeroList.h"
#include "Classes/view/hero/order/AttackHead.h"
#include "Classes/view/story/guide/NewbieLayer.h"
#include "engine/event/Event.h"
#include "lumo/widget/IntLabel.h"

namespace velmora {
namespace {

constexpr int kPlaces = 6;
/// The order in which the places are added, so that the lower rows are drawn over the upper.
constexpr int kPlacementOrder[kPlaces] = {4, 1, 5, 2, 6, 3};
/// Farther than this from where it began, a touch is a drag.
constexpr float kDragDistance = 15;
/// The height of a place's hit area, from its lower edge.
constexpr float kCellHitHeight = 95;
/// Between one head of a new chain lighting up and the next.
constexpr float kHeadPause = 0.1f;

void playSound(const char* option) {
  Sound::getInstance()->playEffect(CfgMgr::getInstance()->getSoundOptionSound(option), 1, 0);
}

std::string formationText(const char* key) { return Lang::get("view", "formation", "label", key); }

}  // namespace

bool FormationPanel::init() {
  if (!initFramed(Lang::get("view", "title", "label", "formation"), "formation/formation.xml")) return false;
  positionBox_ = find("position_box");
  // Both the cells and the hit test work in the coordinates of this box, so the panel cannot do
  // without it.
  if (!positionBox_) return false;

  onClick("leader_icon", [this] { handlerLeaderIcon(); });
  onClick("btn_leader", [this] { handlerLeaderIcon(); });
  onClick("btn_attack_show", [this] { handlerAttackShow(); });
  onClick("btn_soul", [this] { handlerSoulBtn(); });
  if (auto* power = find<lumo::IntLabel>("power_text")) power->setText(std::to_string(player().getBattlePoint()));

  // The button also appears for a feature that is still closed but is to be announced; a tap then
  // shows how it is unlocked.
  const bool soulShown =
      features().getViewFuncIsOpen(ViewFunc::Soul) || features().isViewFuncNeedShowWhenNotOpen(ViewFunc::Soul);
  setShown("btn_soul", soulShown);
  if (soulShown) updateSoulBtn();

  // The lists of heroes ask for the seats and the leader.
  const auto changed = [this](CommData& data) { showChange(data.getMsgId()); };
  // A refusal redraws as well, because a drag has already taken the figure from its seat, and
  // drawing the unchanged formation puts it back.
  const auto refused = [changed](CommData& refusal) {
    toastIfRefused(&refusal);
    changed(refusal);
  };
  onReply(eMessageHero_HeroList_S, changed);
  onReply(eMessageHero_SetLeader_C, changed);
  onRefusal(eMessageHero_SetLeader_C, refused);
  onReply(eMessageHero_SetFormation_C, changed);
  onRefusal(eMessageHero_SetFormation_C, refused);
  return true;
}

void FormationPanel::onEnter() {
  BasePanel::onEnter();
  // The lists are emptied because updateFormation and updateAttackLink build new cells and heads
  // only when they find none.
  for (const Handle<FormationPosCell>& cell : cells_) cell->removeFromParentAndCleanup(true);
  cells_.clear();
  for (const Handle<AttackHead>& head : heads_) head->removeFromParentAndCleanup(true);
  heads_.clear();
  updateFormation();
  updateLeaderInfo();
}

void FormationPanel::hide() {
  guide::complete(guide::kFormation, 4);
  guide::complete(guide::kThirdHero, 5);
  BasePanel::hide();
}

void FormationPanel::onFocus() {
  changePower();
  updateSoulBtn();
  for (const guide::Id guide : {guide::kFormation, guide::kThirdHero}) {
    guide::advanceTo(guide, 2, emptyPlace(), "the team has no empty place");
  }
}

engine::Node* FormationPanel::emptyPlace() const {
  // Of the empty places, the one nearest to where the step's designer put it.
  NewbieMgr* guides = NewbieMgr::getInstance();
  // Outside a running guide the id is 0. Without a record the target is the origin, and the empty
  // place nearest to it is returned; with no empty place the result is null.
  const NewbieCfg* row = cfgRow<NewbieCfg>(guides->getNewbieId() > 0 ? guides->getSubNewbieIdByStep(2) : 0);
  const Vec2 meant = row ? NewbieLayer::translatePos(*row) : Vec2();
  engine::Node* nearest = nullptr;
  float nearestDistance = 0;
  for (const Handle<FormationPosCell>& cell : cells_) {
    if (cell->getType() != FormationPosCell::Type::Empty) continue;
    engine::Node* seat = cell->find("normal_box");
    if (!seat) seat = cell.get();
    const Size size = seat->getContentSize();
    // Measured from the middle of the seat in world coordinates.
    const float distance = seat->convertToWorldSpace({size.width / 2, size.height / 2}).distance(meant);
    if (!nearest || distance < nearestDistance) std::tie(nearest, nearestDistance) = std::pair(seat, distance);
  }
  return nearest;
}

void FormationPanel::handlerLeaderIcon() {
  HeroList* picker = HeroList::create();
  if (!picker) return;
  // The leader is no seat of the formation, hence -1.
  picker->load(HeroList::Type::Leader, -1);
  picker->show();
}

void FormationPanel::handlerAttackShow() {
  if (AttackShow* explanation = AttackShow::create()) explanation->show();
}

void FormationPanel::handlerSoulBtn() {
  if (features().getViewFuncIsOpen(ViewFunc::Soul)) {
    ViewMgr::getInstance()->showPanel(PanelType::Soul);
    return;
  }
  std::string unlockText;
  // Called here for the text that it writes, not for its answer.
  features().isViewFuncNeedShowWhenNotOpen(ViewFunc::Soul, &unlockText);
  ToastView::Toast(unlockText);
}

void FormationPanel::updateSoulBtn() {
  if (auto* button = find<ArtFontBtn>("btn_soul")) button->setRedTips(souls().canActivited());
}

void FormationPanel::changePower() {
  if (auto* power = find<lumo::IntLabel>("power_text")) power->setNumber(static_cast<int>(player().getBattlePoint()));
}

// Gives null for -1 and for any index without a cell, so results of the hit test can be passed in
// unchecked.
FormationPosCell* FormationPanel::cellAt(int index) const {
  return index >= 0 && index < static_cast<int>(cells_.size()) ? cells_[index].get() : nullptr;
}

// All six cells are made before any is placed, since the drawing order begins with position 4. The
// list stays in order of position whatever the drawing order, and updateFormation does nothing
// while it is short.
void FormationPanel::placeCells() {
  for (int i = 0; i < kPlaces; ++i) {
    FormationPosCell* cell = FormationPosCell::create();
    if (!cell) return;
    cells_.emplace_back(cell);
  }
  for (const int position : kPlacementOrder) {
    const int i = position - 1;
    FormationPosCell* cell = cells_[i];
    cell->ignoreAnchorPointForPosition(true);
    const int column = i / 3;  // positions 1-3 stand on the right, 4-6 on the left
    const int row = i % 3;
    // Each row further down moves 102 to the left and 83 down, and the left column lies 324 to the
    // left of the right one. Position 1 comes to (528, 140), position 4 to (204, 140) and position
    // 6 to (0, -26).
    cell->setPosition(static_cast<float>((1 - column) * 324 + (2 - row) * 102),
                      static_cast<float>((2 - row) * 83 - 26));
    positionBox_->addChild(cell);
  }
}

void FormationPanel::updateFormation() {
  if (cells_.empty()) placeCells();
  if (cells_.size() < kPlaces) return;

  const std::vector<uint32_t>& formation = heroes().getFormation();
  uint32_t next = 1;
  for (int i = 0; i < kPlaces; ++i) {
    const uint32_t heroId = rules::elementOr(formation, i);
    // The second argument numbers the occupied seats alone and is 0 for an empty one: heroes on
    // seats 1 and 3 with seat 2 empty get 1, 0 and 2.
    cells_[i]->load(i + 1, heroId != 0 ? next++ : 0, heroId);
  }
  updateAttackLink();
  const auto placed = std::ranges::count_if(formation, [](uint32_t heroId) { return heroId != 0; });
  setText("label_battle_mum", formatText("%d/5", placed));
}

void FormationPanel::updateAttackLink() {
  if (heads_.empty()) {
    lumo::Widget* strip = find("attack_link");
    if (!strip) return;
    for (int i = 0; i < kPlaces; ++i) {
      AttackHead* head = AttackHead::create(0, false);
      if (!head) return;
      strip->addWidget(head, kPlaces - i);  // each head lies over the arrow of the next
      heads_.emplace_back(head);
    }
  }
  // The chain is worked out from the heroes in order of their seats, with the gaps closed up.
  std::vector<uint32_t> placed;
  for (int i = 0; i < kPlaces; ++i) {
    if (const uint32_t heroId = rules::elementOr(heroes().getFormation(), i)) placed.push_back(heroId);
  }
  std::vector<uint32_t> chain;
  AtkChainUtil::getMaxPursueAtkChain(placed, chain);
  // The first chain shown, or one that follows an empty chain, appears at once; only a change from
  // one chain to another lights up head by head.
  const bool changed = !shownChain_.empty() && shownChain_ != chain;
  shownChain_ = chain;

  // All heads are cleared first, so that those beyond the end of a shorter chain stay empty: a
  // chain of 3 fills three of the six.
  for (const Handle<AttackHead>& head : heads_) {
    head->load(0, false);
    head->stopAnimation();
  }
  // Drops the steps still waiting from an earlier chain, which would otherwise load its heroes
  // into the heads of the new one.
  stopAllActions();
  std::vector<engine::Action*> lighting;
  for (size_t j = 0; j < heads_.size() && j < chain.size(); ++j) {
    AttackHead* head = heads_[j];
    const uint32_t heroId = chain[j];
    if (!changed) {
      head->load(heroId, j == 0);
      continue;
    }
    // Hero and position are captured by value, as the step runs long after the loop has moved on.
    // Head j lights up 0.1 s times j after the start, the third one at 0.2 s.
    lighting.push_back(act::call([head, heroId, first = j == 0] {
      head->load(heroId, first);
      head->playAnimation();
    }));
    lighting.push_back(act::delay(kHeadPause));
  }
  if (!lighting.empty()) runAction(act::sequence(lighting));
}

void FormationPanel::updateLeaderInfo() {
  const uint32_t leaderId = account().getLeader();
  const HeroVO* leader = heroes().findHeroByID(leaderId);
  if (auto* icon = find<AvatarIcon>("leader_icon")) {
    icon->setCid(leaderId);
    icon->setQuality(leader ? leader->getQuality() : HeroQualityEnum::None);
    icon->setTouchEnabled(true);
  }
  const RoleCfg* row = cfgRow<RoleCfg>(leaderId);
  const std::vector<std::string> notes = hero::leaderSkillNotes();
  for (int k = 1; k <= 3; ++k) {
    const std::string id = formatText("leader_skill_%d", k);
    const int skillId = row ? rules::elementOr(row->getLeaderskill(), k - 1) : 0;
    const RoleLeaderskillCfg* skill = cfgRow<RoleLeaderskillCfg>(skillId);
    // A line without a skill, or a leader whom the player does not have, is blanked, so no text of
    // an earlier leader remains.
    if (!skill || !leader) {
      setText(id, std::string());
      continue;
    }
    const hero::LeaderSkillLine line = hero::leaderSkillLine(*skill, leader->getStars(), notes);
    setText(id, line.text);
    setTextColor(id, line.colour);
  }
}

// Does nothing for -1, which is what a tap beside the seats passes in. A locked seat gives a
// message and no list.
void FormationPanel::openHeroList(int index) {
  FormationPosCell* cell = cellAt(index);
  if (!cell) return;
  if (cell->getType() == FormationPosCell::Type::SubLocked) {
    updateFormation();
    ToastView::Toast(formationText("subPlaceNoOpen"));
    return;
  }
  // The guide's step is closed before the list of heroes opens over the panel.
  guide::complete({guide::kFormation, guide::kThirdHero}, 2);
  updateFormation();
  HeroList* picker = HeroList::create();
  if (!picker) return;
  picker->setCallFunc(guarded(this, [this] { handlerHeroClick(); }));
  picker->load(HeroList::Type::Formation, index);
  picker->show();
}

int FormationPanel::getTouchPos(const engine::Touch* touch) const { return placeAt(touch->getLocation()); }

// The hit areas are 95 high but the rows lie only 83 apart, so neighbours share a band: position 1
// covers heights 140 to 235 and position 2 covers 57 to 152. Where two areas hold the point, the
// lower index wins.
int FormationPanel::placeAt(Vec2 location) const {
  if (!positionBox_) return -1;
  const Vec2 point = positionBox_->convertToNodeSpace(location);
  for (int i = 0; i < static_cast<int>(cells_.size()); ++i) {
    const FormationPosCell& cell = *cells_[i];
    if (Rect(cell.getPosition(), {cell.getContentSize().width, kCellHitHeight}).containsPoint(point)) return i;
  }
  return -1;
}

// Any index without a cell, such as -1, clears the mark from all seats.
void FormationPanel::highlight(int index) {
  for (int i = 0; i < static_cast<int>(cells_.size()); ++i) cells_[i]->setSelected(i == index);
}

bool FormationPanel::onTouchBegan(engine::Touch* touch, engine::Event*) {
  if (!isVisible()) return false;
  startIndex_ = getTouchPos(touch);
  touchStart_ = touch->getLocation();
  highlight(startIndex_);
  // The touch is claimed even beside the seats, so that its moves and its end arrive here.
  return true;
}

void FormationPanel::onTouchMoved(engine::Touch* touch, engine::Event*) {
  highlight(getTouchPos(touch));
  // Once set, this holds until the touch ends, so a figure carried back to where it began is still
  // a drag and opens no list.
  if (touch->getLocation().distance(touchStart_) > kDragDistance) dragging_ = true;
  FormationPosCell* start = cellAt(startIndex_);
  if (!dragging_ || !start || start->getHeroID() == 0) return;
  if (!dragged_) {
    RolePlayerEx* figure = start->getHeroRole();
    if (!figure) {
      // With no figure to lift, the drag is given up: later moves find no start cell, and the end
      // of the touch sends nothing.
      startIndex_ = -1;
      return;
    }
    dragged_ = figure;
    // Removed without cleanup, because the figure goes on living as a child of the panel. It stays
    // hidden until it has been moved under the finger, and its cell then lets go of it.
    figure->removeFromParentAndCleanup(false);
    figure->setVisible(false);
    addChild(figure, 10);
    start->removeHeroRole();
  }
  dragged_->setPosition(convertToNodeSpace(touch->getLocation()));
  dragged_->setVisible(true);
}

void FormationPanel::onTouchEnded(engine::Touch* touch, engine::Event*) {
  highlight(-1);
  dropIndex_ = getTouchPos(touch);
  // A touch that stayed on one seat without a drag is a tap. The test comes before the drag flag
  // is cleared, as it depends on it.
  if (startIndex_ == dropIndex_ && !dragging_) {
    openHeroList(startIndex_);
    return;
  }
  dragging_ = false;
  FormationPosCell* start = cellAt(startIndex_);
  if (!start || start->getHeroID() == 0) return dropFigure();
  if (startIndex_ == dropIndex_) {
    // Dropped on its own seat, the figure goes back into the cell and no request is sent.
    if (dragged_) start->addHeroRole(std::exchange(dragged_, nullptr));
    return;
  }
  doFormationChange();
  // The figure in hand is discarded whatever the outcome; the answer's redraw makes the seats
  // match the formation.
  dropFigure();
}

// Does nothing when no figure is held, so it may be called again after doFormationChange has
// already dropped it.
void FormationPanel::dropFigure() {
  if (!dragged_) return;
  dragged_->setVisible(false);
  std::exchange(dragged_, nullptr)->removeFromParentAndCleanup(true);
}

// The caller has made sure that the start cell exists and holds a hero. A drop on index 2 asks for
// position 3, and a drop beside the seats, at -1, asks for position 0, which takes the hero off.
void FormationPanel::doFormationChange() {
  const FormationPosCell* start = cellAt(startIndex_);
  if (dropIndex_ < 0) {
    removing_ = true;
    // The leader has to stay in the team, so taking him off is refused here without a request. No
    // answer will then redraw the seats, so it is done at once to bring back his lifted figure.
    if (start->getHeroID() == account().getLeader()) {
      removing_ = false;
      ToastView::Toast(formationText("leader_formation_down"));
      dropFigure();
      updateFormation();
      return;
    }
  }
  // A move that never left hears no answer, and plays no sound of its own later.
  if (!requests::setFormation(start->getHeroID(), static_cast<uint32_t>(dropIndex_ + 1), false)) removing_ = false;
}

void FormationPanel::showChange(MsgID id) {
  // The flags are cleared as they are read, so one pick or removal sounds once, however many
  // answers follow. Answers to anything else are silent.
  if (std::exchange(picked_, false)) {
    playSound("onbattle");
  } else if (std::exchange(removing_, false)) {
    playSound("offbattle");
  }
  updateFormation();
  updateLeaderInfo();
  changePower();

  if (id == eMessageHero_SetFormation_C) {
    for (const guide::Id guide : {guide::kFormation, guide::kThirdHero}) {
      // At most one of the two guides can be the running one, so the search ends with the first
      // match. That guide is set back to step 2 and pointed at a place that is empty now, after
      // the redraw above.
      if (NewbieMgr::getInstance()->getNewbieId() != guide) continue;
      NewbieMgr::getInstance()->reset(guide);
      guide::showAt(guide, 2, emptyPlace(), "the team has no empty place");
      break;
    }
  } else if (id == eMessageHero_SetFormation_S) {
    guide::advance({guide::kFormation, guide::kThirdHero}, 4);
  }
}

}  // namespace velmora
