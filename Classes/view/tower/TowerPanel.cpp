/*
 * Runs the tower screen: a scrolling shaft of floors, the lift with the player's leader, and the
 * ways to battle, ranking, rewards and training. Entering sends a request whose reply runs load(),
 * which reads the shared tower model, fills the grid and either settles on the current floor or
 * plays the rise from a floor just won. walking_ marks the walk to battle and changing_ the rise;
 * taps and resizing consult them, so each has to be cleared when its sequence ends. shownFloor_ is
 * the floor on screen, one behind the model's during a rise until finishFloorChange() catches up.
 */
#include "Classes/view/tower/TowerPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Classes/app/PanelType.h"
#include "Classes/app/SceneType.h"
#include "Classes/app/Sound.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/base/Actions.h"
#include "Classes/base/util/Format.h"
#include "Classes/comm/requests/Tower.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ModeRecords.h"
#include "Classes/model/dataInfo/pvp/TowerInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/rules/TowerRules.h"
#include "Classes/model/vo/pvp/RankVO.h"
#include "Classes/view/common/Placement.h"
#include "Classes/view/common/popup/AlertView.h"
#include "Classes/view/common/popup/RulePanel.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/screen/Slide.h"
#include "Classes/view/common/screen/WealthLayer.h"
#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/common/widget/button/ImgBtn.h"
#include "Classes/view/common/widget/grid/GridViewEx2.h"
#include "Classes/view/common/widget/icon/AvatarIconRole.h"
#include "Classes/view/common/widget/label/TimeLabel.h"
#include "Classes/view/entry/role/RolePlayer.h"
#include "Classes/view/rank/RankPanel.h"
#include "Classes/view/tower/TowerFloor.h"
#include "Classes/view/tower/TowerHostPanel.h"
#include "Classes/view/tower/TowerPrize.h"
#include "Classes/view/tower/TowerRoleDetail.h"
#include "Classes/view/tower/TowerTexts.h"
#include "engine/core/Services.h"
#include "lumo/lxml/WidgetHelper.h"
#include "lumo/widget/Button.h"
#include "lumo/widget/Image.h"

namespace velmora {
namespace {

constexpr unsigned kShaftTop = 120;
constexpr unsigned kFloorsAbove = 6;
constexpr float kCellHeight = 260;
constexpr float kLeaderSpeed = 300;
constexpr float kMasterRefresh = 60;
constexpr float kSliderFoot = 18;
constexpr float kSliderTrack = 446;
constexpr float kWalk = 0.5f;
constexpr float kFloorChange = 1.8f;
constexpr float kShake = 0.08f;
constexpr int kTowerRules = 7;
constexpr char kMasterSchedule[] = "tower_panel_updateHostmaster";
constexpr char kChangeSchedule[] = "tower_panel_changefloor";

/// The leader's walk off the lift, as long as the window is wide now.
Offset walkOffset() {
  return [](Vec2) { return Vec2{TowerPanel::walkDistance(engine::director().getWinSize().width), 0}; };
}

// Takes the highest floor number among the rows, so their order does not matter; an empty table
// gives 0.
unsigned lastTableFloor() {
  unsigned last = 0;
  for (const TowerCfg* row : cfgRows<TowerCfg>()) last = std::max(last, static_cast<unsigned>(row->getFloor()));
  return last;
}

}  // namespace

void TowerPanel::showFloorNumber() {
  // With every floor won the current floor lies above the top, which the label does not name.
  const unsigned top = lastTableFloor();
  // With 100 floors all won, shownFloor_ is 101 and the label says 100. If the table is empty
  // there is no top to cap at, and the number is shown as it is.
  setText("label_floor", std::to_string(top > 0 ? std::min(shownFloor_, top) : shownFloor_));
}

unsigned TowerPanel::cellCountFor(unsigned floor, unsigned lastFloor) {
  // Shows up to six floors above the current one, within 120 and the table's end: of 100 floors,
  // floor 10 gives 16 cells and floor 98 gives 100. The inner maximum keeps the current floor
  // counted when it lies past the table, so floor 101 gives 101.
  return std::min({floor + kFloorsAbove, kShaftTop, std::max(floor, lastFloor)});
}

bool TowerPanel::init() {
  if (!initFramed("", "tower/tower.xml")) return false;
  // The tower's own dark, behind the shaft: where it has no floor, the tower's inside shows, not the screen beneath.
  setBgSrc("tower2/bg.jpg");
  setHeaderOrder(2);
  lumo::Widget* root = getUIReader()->getRootWidget();
  const engine::Size window = engine::director().getWinSize();

  ImgBtn* rules = ImgBtn::create("comm_btn/rule.png");
  rules->ignoreAnchorPointForPosition(false);
  rules->setAnchorPoint({0.5f, 0.5f});
  // This button is built here and not by the layout, so it needs its id set by hand for
  // handlerFunc() to recognise it.
  rules->setId("btn_rule");
  const engine::Size size = rules->getContentSize();
  // The anchor is the button's centre, so half its size is taken off to leave 6 at the top and
  // right edges: in a window 960 wide, a button of 60 sits at x = 924.
  rules->setPosition(window.width - 6 - size.width / 2, window.height - 6 - size.height / 2);
  rules->setTouchCallfunc([this](lumo::Widget* widget, lumo::TouchType type) { handlerFunc(widget, type); });
  addChild(rules, 3);

  updateLeader();

  grid_ = find<GridViewEx2>("gridview_floor");
  if (!grid_) return false;
  grid_->ignoreAnchorPointForPosition(true);
  fitShaft();
  grid_->setScrollDirection(lumo::ScrollDirection::Vertical);
  grid_->setBounceEnabled(false);
  grid_->cellCountCallfunc = [this](lumo::GridView*) { return cellCount_; };
  grid_->cellAtIndexCallfunc = [this](lumo::GridView*, lumo::GridCell* reusable, unsigned index) -> lumo::GridCell* {
    return cellForIndex(reusable, index);
  };
  // A tap on a cell as such does nothing; fights and training come through the two callbacks that
  // cellForIndex() gives each floor.
  grid_->cellTouchCallfunc = [](lumo::GridView*, lumo::GridCell*, unsigned, lumo::TouchType) {};
  grid_->liftCallfunc = [this](bool built, Vec2 position, float fraction) { handlerLift(built, position, fraction); };

  onTouch({"btn_rank", "btn_prize", "btn_gogo", "avatar_role"},
          [this](lumo::Widget* widget, lumo::TouchType type) { handlerFunc(widget, type); });
  // Hidden until load() has the tower's state to show.
  root->setVisible(false);
  if (auto* hosted = find<TimeLabel>("host_time")) hosted->setCallfuncOver([this](TimeLabel*) { handlerTime(); });
  // From a fifth of the way across: the corner is the rules button's.
  WealthLayer::addFrom(this, {{0.2f, 1}, {0, -55}});

  onReply(eMessageTower_TowerInfo_C, [this](CommData&) { load(); });
  onNotice(eMessageTower_FloorInfo_S, [this](CommData&) { updateHostMaster(false); });
  onNotice(eMessageTower_FloorHostInfo_S, [this](CommData&) { updateHostMaster(false); });
  onNotice(eMessageTower_DrawRewards_S, [this](CommData&) {
    ViewMgr::getInstance()->showPanel(TowerPrizeResult::create());
    updatePrize();
  });
  // The player's own training has changed, so the masters are updated with force, while the
  // notices above and the minute's timer pass false.
  const auto hostingChanged = [this](CommData&) {
    updateHost();
    updateHostMaster(true);
  };
  onNotice(eMessageTower_StartHost_S, hostingChanged);
  onNotice(eMessageTower_CancelHost_S, hostingChanged);
  onNotice(eMessageTower_EndHost_S, hostingChanged);
  onNotice(eMessageHero_SetLeader_S, [this](CommData&) { updateLeader(); });
  // The floors are asked for on the panel's behalf; the model stops waiting for them on a refusal.
  onRefusal(eMessageTower_FloorInfo_C);
  // The popups over the shaft send these and may be gone when a refusal comes.
  for (const MsgID request : {eMessageTower_GetRoleInfo_C, eMessageTower_FloorHostInfo_C, eMessageTower_DrawRewards_C,
                              eMessageTower_StartHost_C, eMessageTower_CancelHost_C, eMessageTower_ClearRobCD_C}) {
    onRefusal(request);
  }
  return true;
}

void TowerPanel::onEnter() {
  BasePanel::onEnter();
  // Nothing is drawn here: the reply runs load(), on entering as on a new day.
  requests::getTowerInfo();
}

void TowerPanel::onFocus() {
  Sound::getInstance()->playMusic(CfgMgr::getInstance()->getSoundOptionBg("tower"), true, 1.0f);
}

void TowerPanel::onCrossDay() { requests::getTowerInfo(); }

void TowerPanel::onWindowResized(Size before) {
  BasePanel::onWindowResized(before);
  if (!grid_) return;
  fitShaft();
  if (!tower().getTowerVO()) return;  // the tower's answer loads it
  // The floors built for the shaft's former height go, and it builds those of its new one as on opening; but for a
  // floor change under way, whose floors show it.
  if (!changing_) grid_->clean();
  // A walk or a floor change under way goes on where it is: only the shaft is laid out again, at the floor it shows.
  if (walking_ || changing_) return grid_->load(shownFloor_ > 0 ? shownFloor_ - 1 : 0);
  load();
}

void TowerPanel::load() {
  getUIReader()->getRootWidget()->setVisible(true);
  const unsigned floor = tower().getTowerVO()->getFloor();
  const bool changed = tower().getChangeFloor();
  // Set before grid_->load(), since the grid asks for the count through its callback.
  cellCount_ = cellCountFor(floor, lastTableFloor());
  // A floor just won is first shown as it was: with the model at 8 and a change pending,
  // shownFloor_ is 7 and the rise leads on to 8. The test for 0 keeps the unsigned number from
  // wrapping.
  shownFloor_ = changed && floor > 0 ? floor - 1 : floor;
  // Floors count from 1 and grid indices from 0, so floor 7 is index 6; floor 0 stays at index 0.
  grid_->load(shownFloor_ > 0 ? shownFloor_ - 1 : 0);
  if (changed) {
    playEffect();
  } else {
    shownFloor_ = floor;
    playGoEffect(true);
  }
  showFloorNumber();
  updateHost();
  updateHostMaster(true);
  // load() runs again with each reply, so the former timer is dropped and the minute counts anew
  // from here.
  unschedule(kMasterSchedule);
  schedule(kMasterSchedule, kMasterRefresh, [this](float) { updateHostMaster(false); });
  updatePrize();
}

void TowerPanel::fitShaft() {
  // The shaft's box spans the design, as the layout's root does, and goes on into the room that the window shows
  // above and below it. The floors keep their places in the design: the first stands on its foot, with the tower's
  // base below, and the top has the room above it.
  const Size window = engine::director().getWinSize();
  grid_->setPosition(0, -roomBelow());
  grid_->setContentSize({window.width, window.height + roomAbove() + roomBelow()});
  grid_->setCellSize({window.width, kCellHeight});
  // The floors are stacked from the bottom up; a padding is at most as large as a grid's gaps may be.
  grid_->setPaddingTop(lumo::GridView::spacingOf(std::ceil(roomBelow())));
  grid_->setPaddingBottom(lumo::GridView::spacingOf(std::ceil(roomAbove())));
}

TowerFloor* TowerPanel::cellForIndex(lumo::GridCell* reusable, unsigned index) {
  auto* cell = dynamic_cast<TowerFloor*>(reusable);
  // A reused cell keeps its callbacks, so they are set only when one is created; its floor is
  // loaded afresh either way.
  if (!cell) {
    cell = TowerFloor::create();
    if (!cell) return nullptr;
    cell->setFocusBlurEffect(lumo::GridCell::FocusBlurEffect::None);
    cell->setFightCallfunc([this] { handlerGoBattle(); });
    cell->setHostCallfunc([this](unsigned floor) { handlerHost(floor); });
  }
  if (index < cellCount_) {
    const unsigned floor = index + 1;
    // During a rise the beaten floor and those below count as cleared already. With floor 7
    // beaten, floors 1 to 7 load against 8, while floor 8 loads against 7 and stays locked until
    // finishFloorChange().
    cell->load(floor, changing_ && shownFloor_ >= floor ? shownFloor_ + 1 : shownFloor_);
  }
  return cell;
}

// Shows the box of the player's own training; a host floor of 0 means there is none, and the box
// is hidden.
void TowerPanel::updateHost() {
  const TowerVO& state = *tower().getTowerVO();
  const uint32_t floor = state.getHostFloor();
  setShown("box_host", floor != 0);
  if (floor == 0) return;
  if (auto* head = find<AvatarIconRole>("avatar_role")) head->setHeroCID(static_cast<int>(account().getLeader()));
  setText("host_floor", formatText(towerTip("floor_desc"), floor));
  const uint64_t start = state.getHostTimestamp();
  if (auto* hosted = find<TimeLabel>("host_time")) {
    // Comes last because a time already up may run handlerTime() at once, which calls this method
    // again. By then the floor is 0, and that inner call just hides the box.
    hosted->setTimeRange(start, start + static_cast<uint64_t>(rules::hostingMinutes(floor)) * 60);
  }
}

// Ends the player's training in the model without asking the server. The floor has to be 0 before
// updateHost(), or the box would stay and start its timer again.
void TowerPanel::handlerTime() {
  TowerVO& state = *tower().getTowerVO();
  state.setHostTimestamp(0);
  state.setHostFloor(0);
  state.setHostSlot(0);
  updateHost();
}

void TowerPanel::updateHostMaster(bool force) {
  if (!grid_) return;
  const unsigned floor = tower().getTowerVO()->getFloor();
  for (const auto& [index, cell] : grid_->getCachedCells()) {
    auto* shown = dynamic_cast<TowerFloor*>(cell.get());
    // Only cells the grid has built are visited, and of these only cleared floors have a master.
    // The measure is the model's floor, not shownFloor_, so a floor just won counts as cleared
    // during the rise too.
    if (shown && shown->getFloorID() < floor) shown->updateHostInfo(force);
  }
}

void TowerPanel::updatePrize() {
  auto* mark = find<Armature>("arm_prize");
  if (!mark) return;
  const TowerVO& state = *tower().getTowerVO();
  // The mark needs both a reward not yet taken and a floor of at least 1 in getHisfloor().
  // handlerFunc() tests only the latter, so the reward panel still opens once the reward is taken.
  if (state.getGotRewards() != 0 || state.getHisfloor() < 1) {
    mark->setVisible(false);
    mark->stop();
  } else {
    mark->setVisible(true);
    mark->play("ItemUpgrade", Armature::kFromData, Armature::kFromData);
  }
}

void TowerPanel::updateLeader() {
  lumo::Widget* box = find("box_role");
  if (!box) return;
  // The former leader goes with the box's children, so leader_ is replaced right after. It may end
  // up null, which is why the animations test it.
  box->removeAllChildren();
  leader_ = RolePlayer::create(true, static_cast<int>(account().getLeader()), kLeaderSpeed);
  if (!leader_) return;
  leader_->load(false, 0);
  leader_->setTouchPlaySoundAction(true);
  box->addChild(leader_);
}

// Tells the player the reason as it answers, so it suits only the start of an action the player
// asked for, not a silent check.
bool TowerPanel::isBusy(bool walkingCounts) const {
  if (walking_ && walkingCounts) {
    towerToast("running");
    return true;
  }
  if (changing_) {
    towerToast("towerRunning");
    return true;
  }
  return false;
}

void TowerPanel::handlerFunc(lumo::Widget* widget, lumo::TouchType type) {
  if (type != lumo::TouchType::Click || !widget) return;
  const std::string& id = widget->getId();
  // For the go button a walk under way does not count here: a second tap gets no toast, and
  // handlerGoBattle() drops it.
  if (isBusy(id != "btn_gogo")) return;
  const TowerVO& state = *tower().getTowerVO();
  if (id == "btn_rank") {
    ViewMgr::getInstance()->open<RankPanel>(RankType::Tower);
  } else if (id == "btn_prize") {
    if (state.getHisfloor() > 0) {
      if (TowerPrize* prize = TowerPrize::create()) ViewMgr::getInstance()->showPanel(prize);
    } else {
      // What the daily reward pays for is too long to read in a toast's second: it stays until the player closes it.
      AlertView::Alert(towerTip("history_prize"));
    }
  } else if (id == "btn_gogo") {
    handlerGoBattle();
  } else if (id == "avatar_role") {
    if (TowerRoleDetail* detail = TowerRoleDetail::create()) {
      detail->load(state.getHostFloor(), state.getHostSlot(), player().getRoleID());
      ViewMgr::getInstance()->showPanel(detail);
    }
  } else if (id == "btn_rule") {
    RulePanel::open(kTowerRules);
  }
}

void TowerPanel::handlerHost(unsigned floor) {
  if (isBusy()) return;
  ViewMgr::getInstance()->open<TowerHostPanel>(floor);
}

void TowerPanel::handlerBack() {
  if (isBusy()) return;
  hide();
  ViewMgr::getInstance()->showSceneWithPanel(SceneType::Home, PanelType::ActivityStory,
                                             Value(static_cast<int>(SceneType::Home)), Value());
}

// The lift and the floor change.

void TowerPanel::handlerLift(bool built, Vec2 position, float fraction) {
  lumo::Widget* lift = find("box_lift");
  lumo::Widget* shaft = find("box_lift_all");
  if (lift && shaft) {
    lift->setVisible(built);
    // The grid's point is brought into the shaft's own space and lowered by half a cell: a height
    // of 500 there puts the lift at 370.
    if (built) lift->setPositionY(shaft->convertToNodeSpace(position).y - 0.5f * kCellHeight);
  }
  // Maps the scroll fraction onto the slider's track: 0 gives 18, 0.5 gives 241 and 1 gives 464.
  if (lumo::Widget* mark = find("icon_slider")) mark->setPositionY(fraction * kSliderTrack + kSliderFoot);
  // Scrolling may have brought other floors into the grid, whose masters need showing too.
  updateHostMaster(false);
}

void TowerPanel::playGoEffect(bool show) {
  auto* button = find<lumo::Button>("btn_gogo");
  if (!button) return;
  // Past the table's last floor there is nothing to fight.
  const bool fightable = cfgRow<TowerCfg>(static_cast<int>(tower().getTowerVO()->getFloor())) != nullptr;
  button->setVisible(show && fightable);
  // Stopped even when the button is to be shown, so that repeated calls do not pile up several
  // endless light loops.
  button->stopAllActions();
  if (!show) return;
  lumo::Widget* state = button->getUpState();
  lumo::Widget* arrows[3] = {};
  for (int i = 0; i < 3; ++i) {
    arrows[i] = state ? lumo::WidgetHelper::findWidgetByID(state, "img_go" + std::to_string(i + 1)) : nullptr;
    // If one arrow is missing the button stays usable, only without its lights.
    if (!arrows[i]) return;
  }
  const auto light = [arrows](uint8_t first, uint8_t second, uint8_t third) {
    return act::call([arrows, first, second, third] {
      arrows[0]->setOpacity(first);
      arrows[1]->setOpacity(second);
      arrows[2]->setOpacity(third);
    });
  };
  constexpr float kStep = 0.2f;
  // The full opacity moves from the first arrow to the second and the third in steps of 0.2
  // seconds, so one round takes 0.6 and the light seems to run along them.
  button->runAction(act::repeatForever(act::sequence(light(255, 204, 153), act::delay(kStep), light(153, 255, 204),
                                                     act::delay(kStep), light(204, 153, 255), act::delay(kStep))));
}

void TowerPanel::handlerGoBattle() {
  // Battles are started by the go button and by a tap on the monster. This test covers both, so
  // one walk cannot start on top of another or during a rise.
  if (walking_ || changing_) return;
  lumo::Widget* box = find("box_role");
  if (!box || !leader_) return;
  walking_ = true;
  setShown("btn_gogo", false);
  leader_->playAction(HomeRole::ActionType::Move, false);
  // The leader walks off for half a second, stands still and the battle's panel opens; 0.1 seconds
  // later he is put back in no time. walking_ is cleared only at the very end, so the tower takes
  // no other action in between.
  box->runAction(act::sequence(slide(kWalk, fixedOffset({}), walkOffset()), act::call([this] {
                                 if (leader_) leader_->playAction(HomeRole::ActionType::Standby, false);
                                 ViewMgr::getInstance()->showPanel(PanelType::TowerStory);
                               }),
                               act::delay(0.1f), slide(0, walkOffset(), fixedOffset({})), act::call([this] {
                                 walking_ = false;
                                 playGoEffect(true);
                               })));
}

void TowerPanel::playEffect() {
  const unsigned floor = tower().getTowerVO()->getFloor();
  const unsigned beaten = shownFloor_;
  // Set after load() has filled the grid, so the beaten floor still had its monster to lose, and
  // before the ride, so that cells built on the way load as cleared.
  changing_ = true;
  playGoEffect(false);
  // The player must not scroll while the grid rides up; finishFloorChange() allows it again.
  grid_->setTouchEnabled(false);

  nextFloor_ = nullptr;
  for (const auto& [index, cell] : grid_->getCachedCells()) {
    auto* shown = dynamic_cast<TowerFloor*>(cell.get());
    if (!shown) continue;
    if (shown->getFloorID() == beaten) {
      // The cell was loaded with its own floor as the current one. Raising that by one makes it
      // cleared, which openFloor() requires.
      shown->setCurrentFloorID(beaten + 1);
      shown->monsterDie();
      shown->openFloor();
    } else if (shown->getFloorID() == beaten + 1) {
      // Remembered so that finishFloorChange() can unlock it; it stays null if the grid has not
      // built that floor.
      nextFloor_ = shown;
    }
  }

  lumo::Widget* box = find("box_role");
  if (box && leader_) {
    // Starts the leader where the walk to battle ended, turned round, so that he walks back to his
    // place on the lift.
    box->setPositionX(box->getPositionX() + walkOffset()({}).x);
    leader_->setFlippedX(true);
    leader_->playAction(HomeRole::ActionType::Move, true);
    box->runAction(act::sequence(slide(kWalk, walkOffset(), fixedOffset({})), act::call([this] {
                                   if (!leader_) return;
                                   leader_->setFlippedX(false);
                                   leader_->playAction(HomeRole::ActionType::Standby, false);
                                 })));
  }

  if (lumo::Widget* lift = find("box_lift")) {
    const auto shake = [] {
      return act::sequence(act::bounceIn(act::moveBy(kShake, {0, -2})), act::bounceIn(act::moveBy(kShake, {0, 2})));
    };
    engine::Action* ride = nullptr;
    if (floor == 1) {
      // Never reached: a floor change always comes from a floor above the first.
      ride = act::moveBy(kWalk, {0, kCellHeight});
      grid_->setIDX(1);
    } else {
      ride = act::call([this, floor] { grid_->loadEffect(floor); });
    }
    // The delay equals the leader's walk, so the lift moves once he is on it. Each shake goes down
    // and up by 2 and so leaves the height unchanged; it is built anew for each of its two places
    // in the sequence.
    lift->runAction(act::sequence(act::delay(kWalk), shake(), ride, shake()));
  }
  // Has to outlast the effects above: the walk's 0.5 seconds and two shakes of 0.16 make 0.82,
  // which leaves nearly a second of the 1.8 for the grid's ride.
  scheduleOnce(kChangeSchedule, kFloorChange, [this](float) { finishFloorChange(); });
}

void TowerPanel::finishFloorChange() {
  tower().changeFloor();
  ++shownFloor_;
  showFloorNumber();
  // Cleared before the grid is set to the new floor. With shownFloor_ now 8, a cell built while
  // changing_ still held would load floor 8 against 9 and show it as cleared.
  changing_ = false;
  playGoEffect(true);
  grid_->setIDX(shownFloor_ - 1);
  grid_->setTouchEnabled(true);
  // The cell was loaded as locked, so it is opened in place. The pointer is dropped afterwards,
  // because the grid may reuse the cell for another floor.
  if (nextFloor_) nextFloor_->updateChangeFloor();
  nextFloor_ = nullptr;
}

}  // namespace velmora
