/*
 * Runs the dice board's screen: it fetches the board, shows floor, dice and costs, and plays each
 * turn as a chain of steps held by the state machine. A throw goes out as a request; its reply
 * starts the die's animation, then come a dialogue, the walk, and the event of the cell reached.
 * The methods that play a stage end by changing to the next step, at once or from a callback.
 * `locked_` keeps the buttons from acting during a turn, while the model holds the path and the
 * used-up cells that the methods read afresh.
 */
#include "Classes/view/minigame/rich/RichPanel.h"

#include "Classes/app/PanelType.h"
#include "Classes/app/Sound.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/app/guide/DialogueMgr.h"
#include "Classes/app/guide/Guides.h"
#include "Classes/base/Actions.h"
#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/base/util/Guarded.h"
#include "Classes/comm/requests/Rich.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/model/dataInfo/minigame/RichInfo.h"
#include "Classes/view/common/Placement.h"
#include "Classes/view/common/popup/BuyMgr.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/screen/WealthLayer.h"
#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/minigame/rich/RichEvents.h"
#include "Classes/view/minigame/rich/RichFSM.h"
#include "Classes/view/minigame/rich/RichMapLayer.h"
#include "Classes/view/minigame/rich/RichPopups.h"
#include "Classes/view/shop/store/ShopPanel.h"
#include "engine/core/Director.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/Label.h"

namespace velmora {
namespace {

constexpr const char* kLayout = "rich/richMain.xml";
constexpr const char* kDiceArmature = "ui_effect/dice/data.xml";
constexpr const char* kEffectArmature = "ui_effect/rich/data.xml";
constexpr const char* kArrowPicture = "rich_2/tips_arrow.png";
constexpr const char* kRandomPrefix = "Dice_point_";
constexpr const char* kDiceDelayKey = "dice_delay";
constexpr float kPointsShown = 1.0f;
/// The board hangs 55 below the middle.
constexpr float kBoardDrop = 55;
constexpr Vec2 kArrowAbove{0, 40};
constexpr float kArrowJump = 30;
constexpr float kArrowBeat = 0.5f;
/// The marks of a throw that may be made: the ring turns and the die hops.
constexpr float kReadyBeat = 2;
constexpr float kRollY = 105.5f;
constexpr float kRollHop = 15;
constexpr int kRollHops = 4;

const Color kWhite{255, 255, 255, 255};
const Color kRed{255, 36, 36, 255};

}  // namespace

RichPanel::~RichPanel() = default;

bool RichPanel::init() {
  if (!initPopup(kLayout, {.effect = Effect::None})) return false;
  // The buttons start locked, as no board has arrived yet; only the back button works until then.
  locked_ = true;
  bindButtons();
  listen();

  if (auto* box = find("box_map")) {
    map_ = RichMapLayer::create();
    box->addChild(map_);
    walker_ = RichPlayer::create();
    walker_->setVisible(false);
    box->addChild(walker_);
    effect_ = Armature::create(kEffectArmature, false);
    effect_->setVisible(false);
    box->addChild(effect_);
    arrow_ = lumo::Image::create(kArrowPicture);
    arrow_->ignoreAnchorPointForPosition(false);
    arrow_->setAnchorPoint({0.5f, 0.5f});
    arrow_->setVisible(false);
    box->addChild(arrow_);
    fsm_ = RichFSM::create(this);
    box->addChild(fsm_);
  }
  // The message handlers use the state machine, map and walker without a test, so a layout without
  // `box_map` must fail here.
  if (!fsm_) return false;
  setText("text_jump_num", diceBoard().getJumpCostCashNum());

  const Size window = engine::director().getWinSize();
  dice_ = Armature::create(kDiceArmature, false);
  dice_->setVisible(false);
  dice_->setPosition({window.width * 0.5f, window.height * 0.5f});
  // The die hangs in the panel and not in the map's box, so centring the board does not move it.
  addChild(dice_);

  wealth_ = WealthLayer::addTo(this, WealthLayer::kCoin | WealthLayer::kCash | WealthLayer::kRichScore, 0,
                               WealthLayer::Place::Middle);
  return true;
}

void RichPanel::bindButtons() {
  onClick("btn_back", [this] {
    // Before the first load `locked_` is true but `mapLoaded_` is false, so the player can still
    // leave. After that a running turn keeps the panel open.
    if (!locked_ || !mapLoaded_) hide();
  });
  onClick("btn_exchange", [this] {
    if (locked_) return;
    // Switched off while the shop is open; onFocus switches it on again.
    if (wealth_) wealth_->setManualSyncRichScore(false);
    ViewMgr::getInstance()->open<ShopPanel>(static_cast<ShopType>(kRichShopType));
  });
  onClick("btn_rand_dice", [this] {
    if (!locked_) throwClicked();
  });
  onClick("btn_jump_dice", [this] {
    if (!locked_) jumpClicked();
  });
  onClick("btn_cheat_dice", [this] {
    if (!locked_) ViewMgr::getInstance()->showPanel(RichCtrlDicePanel::create());
  });
}

void RichPanel::throwClicked() {
  RichInfo& board = diceBoard();
  // A die in hand is enough, whatever the coins; without one the coins must cover the throw, or
  // the purchase prompt opens instead. The guide step below completes in both cases.
  if (board.getDiceCount() != 0 || board.isEnoughCoinForThrow()) {
    sendThrowDice(0);
  } else {
    BuyMgr::getInstance()->Buy(BuyMgr::BuyType::CoinsShort, Lang::get("view", "buy", "label", "rich"),
                               formatText(Lang::get("view", "buy", "tips", "coin_not_enough"), 0), nullptr, 0,
                               BuyMgr::TimesType::None, 0, 0);
  }
  guide::complete(guide::kTreasureTrail, 4);
}

void RichPanel::jumpClicked() {
  RichInfo& board = diceBoard();
  if (!board.isCanJumpFloor()) {
    ToastView::Toast(board.getCommonTips(), kRichToastSeconds);
    return;
  }
  // Read once, so that the prompt names the same cost that is handed to the purchase. The jump
  // itself is requested only from the purchase's callback.
  const int cost = board.getJumpCostCashNum();
  const std::string prompt = formatText(richText("tips", "jump_floor"), cost, kCoinMarkup,
                                        floorName(static_cast<uint32_t>(board.getJumpFloor())));
  BuyMgr::getInstance()->Buy(
      BuyMgr::BuyType::Buy, Lang::get("view", "buy", "label", "rich"), prompt, [] { requests::jumpFloor(); }, cost,
      BuyMgr::TimesType::None, 0, 0);
}

// The handlers take nothing from the message itself: they read the board from the model, or just
// move the turn on.
void RichPanel::listen() {
  onReply(eMessageRich_RichInfo_C, [this](CommData&) {
    updateCtrlDice();
    if (diceBoard().isNeedPullRichInfo()) {
      askForBoard();
    } else {
      loadMap();
    }
  });
  onNotice(eMessageRich_DiceChange_S, [this](CommData&) {
    updateFloor();
    updateCtrlDice();
  });
  onReply(eMessageRich_Dice_C, [this](CommData&) {
    // The head was the cell the walker stands on; a throw without a leg leaves it there.
    if (diceBoard().getStep() != 0 && diceBoard().getSlotPathNum() > 1) diceBoard().popSlotPath();
    fsm_->change<RichPlayThrowDice>();
  });
  onRefusal(eMessageRich_Dice_C);
  onNotice(eMessageRich_ThrowDice_S, [this](CommData&) { coinThrown_ = true; });
  // A refused jump says why, and the board stays as it is.
  onRefusal(eMessageRich_JumpFloor_C);
  onNotice(eMessageRich_JumpFloor_S, [this](CommData&) {
    RichConveyPanel* notice = RichConveyPanel::create();
    if (!notice) return;
    // The new floor is loaded only once the notice is closed, so the old one stays behind it until
    // then. The callback runs later, hence the guard on this panel.
    notice->setHideCallback(guarded(this, [this] {
      if (diceBoard().isNeedPullRichInfo()) {
        askForBoard();
      } else {
        loadMap();
      }
    }));
    ViewMgr::getInstance()->showPanel(notice);
  });
}

void RichPanel::onEnter() {
  ViewPanel::onEnter();
  guide::complete(guide::kTreasureTrail, 2);
  askForBoard();
}

void RichPanel::onExit() { ViewPanel::onExit(); }

void RichPanel::askForBoard() {
  ask([] { return requests::getDiceBoard(); });
}

void RichPanel::onFocus() {
  if (wealth_) wealth_->setManualSyncRichScore(true);
}

void RichPanel::onCrossDay() {
  updateFloor();
  updateCtrlDice();
  // A finished trail starts again with the new day: the board fetches it as a reopened one would.
  if (diceBoard().getRichState() == RichInfo::State::End) requests::getDiceBoard();
}

// Asks for the board when forced or when the model calls for it; otherwise it rebuilds the view
// from what the model already holds.
void RichPanel::defaultOperate(bool force) {
  if (force || diceBoard().isNeedPullRichInfo()) {
    askForBoard();
  } else {
    loadMap();
  }
}

void RichPanel::loadMap() {
  RichInfo& board = diceBoard();
  const RichInfo::Slot* standing = board.getSlotData(board.getSlotPath());
  // Picks up the turn where it stands. A used-up cell or a board waiting for a throw leads to the
  // throw; otherwise the event of the current cell is still due, and its dialogue comes first. The
  // chosen step executes before `change` returns, that is, before the tiles below are rebuilt.
  if ((standing && standing->executed) || board.getRichState() == RichInfo::State::Throw) {
    fsm_->change<RichThrowDice>();
  } else {
    fsm_->change<RichEventTalk>();
  }
  map_->loadMap();
  walker_->setVisible(true);
  // Without a walk the figure is just placed, and the callback of a finished walk is not called.
  walker_->gotoTarget(board.getSlotPath(), 0, false);
  updateFloor();
  updateCtrlDice();
  // Has to follow the map's own loadMap, which works out the rectangle read here.
  centreBoard();
  mapLoaded_ = true;
  guide::advance(guide::kTreasureTrail, 3);
}

void RichPanel::onWindowResized(Size before) {
  ViewPanel::onWindowResized(before);
  // Before the first load there is no rectangle to centre.
  if (mapLoaded_) centreBoard();
}

void RichPanel::centreBoard() {
  auto* box = find("box_map");
  if (!box) return;
  const Size window = engine::director().getWinSize();
  const engine::Rect tiles = map_->getMapRect();
  const float minX = tiles.origin.x, maxX = tiles.origin.x + tiles.size.width;
  const float minY = tiles.origin.y, maxY = tiles.origin.y + tiles.size.height;
  // Moves the box so that the middle of the tiles meets the middle of the window, less the drop.
  // For a window 1000 wide and tiles from 200 to 600, x is (1000 - 800) / 2 = 100, which brings
  // the tiles' middle from 400 to 500.
  box->setPosition({(window.width - (maxX + minX)) * 0.5f, (window.height - (maxY + minY)) * 0.5f - kBoardDrop});
}

void RichPanel::updateFloor() {
  RichInfo& board = diceBoard();
  const uint32_t floor = board.getMapID();
  setText("floor_name", floorName(floor));
  auto* arrow = find("img_floor_arrow");
  // A floor without a tip node in the layout leaves the arrow as it was.
  if (auto* tip = findOptional<engine::Node>(formatText("floor_tips_%d", floor)); tip && arrow) {
    arrow->setPosition(tip->getPosition());
    arrow->setVisible(true);
  }
  const uint32_t dice = board.getDiceCount();
  setShown("box_rand_num", dice < 1);
  setShown("box_rand_count", dice >= 1);
  if (dice < 1) {
    setText("text_rand_num", board.getDiceCost());
    // Refreshes only the look of the button: `locked_` belongs to the turn and must not change
    // because the coins did.
    lockButton(!board.isEnoughCoinForThrow(), false);
  } else {
    setText("text_rand_count", dice);
  }
}

void RichPanel::updateCtrlDice() { setText("text_cheat_num", diceBoard().getFreeCtrlDice()); }

// Keeps two things apart: `locked_`, which the click handlers test and which changes only with
// `remember`, and the ready marks, which also need a die or enough coins. Unlocked with no dice
// and too few coins, the marks are hidden but a click still gets through, and throwClicked offers
// the purchase.
void RichPanel::lockButton(bool lock, bool remember) {
  RichInfo& board = diceBoard();
  if (remember) locked_ = lock;
  bool effective = lock;
  if (board.getDiceCount() < 1) {
    effective = lock || !board.isEnoughCoinForThrow();
    setTextColor("text_rand_num", board.isEnoughCoinForThrow() ? kWhite : kRed);
  }
  auto* circle = find("img_circle");
  auto* roll = find("img_roll");
  if (!circle || !roll) return;
  for (auto* mark : {circle, roll}) {
    mark->setVisible(!effective);
    // Stopped even when the marks stay visible, or each call would add another endless turn and
    // hop to those already running.
    mark->stopAllActions();
  }
  if (effective) return;
  // A hop may have been stopped in mid-air, so the die goes back to its resting height before the
  // new hops start from there.
  roll->setPositionY(kRollY);
  circle->runAction(act::repeatForever(act::rotateBy(kReadyBeat, -360)));
  roll->runAction(act::repeatForever(act::jumpBy(kReadyBeat, {0, 0}, kRollHop, kRollHops)));
}

// A negative number hides the box, while 0 is shown as a result like the others.
void RichPanel::showPoint(int points) {
  setShown("box_point", points >= 0);
  if (points >= 0) setText("text_point", points);
}

void RichPanel::showTipsArrow(bool show) {
  arrow_->stopAllActions();
  if (show) {
    // The arrow shares the box with the map, so a cell's position can be used as it is. The target
    // is the head of the path, so the path must have moved on before this call.
    arrow_->setPosition(diceBoard().getPositionWithTileID(diceBoard().getSlotPath()) + kArrowAbove);
    arrow_->runAction(act::repeatForever(act::jumpBy(kArrowBeat, {0, 0}, kArrowJump, 1)));
  }
  arrow_->setVisible(show);
}

void RichPanel::sendThrowDice(uint32_t value) {
  RichInfo& board = diceBoard();
  if (board.getRichState() == RichInfo::State::End) {
    ToastView::Toast(richText("tips", "end"), kRichToastSeconds);
    return;
  }
  // The prefix is kept in the model until the reply arrives; playThrowDice then adds the step to
  // it, so a 4 plays `Dice_point_4`.
  board.setDiceMovementName(kRandomPrefix);
  requests::throwDie(value);
}

// Locks the buttons for the turn and plays the throw. When the animation completes, the points
// stay for a second, then the die and the number go and the turn moves on.
void RichPanel::playThrowDice() {
  lockButton(true, true);
  // Read once and captured, so that the number shown later is the one whose animation played.
  const int step = static_cast<int>(diceBoard().getStep());
  dice_->setVisible(true);
  dice_->setMovementEventCallfunc([this, step](Armature*, Armature::MovementEventType type, const std::string&) {
    if (type == Armature::MovementEventType::Start) {
      Sound::getInstance()->playEffect(CfgMgr::getInstance()->getSoundOptionSound("dice"), 1.0f, 0.0f);
    } else if (type == Armature::MovementEventType::Complete) {
      showPoint(step);
      scheduleOnce(kDiceDelayKey, kPointsShown, [this](float) {
        dice_->setVisible(false);
        showPoint(-1);
        fsm_->change<RichPointTalk>();
      });
    }
  });
  dice_->play(formatText("%s%d", diceBoard().getDiceMovementName().c_str(), step));
}

void RichPanel::playPointDialog() {
  // An id of 0 means no dialogue. The turn moves on either from the dialogue's callback or
  // directly, so one path or the other has to reach the next step.
  const int id = diceBoard().getRandDialog(static_cast<int>(diceBoard().getStep()));
  const auto next = guarded(this, [this](int) { fsm_->change<RichEventMove>(); });
  // A dialogue that cannot be shown never calls back: the walk goes on without it.
  if (id == 0 || !DialogueMgr::getInstance()->showDialogue(static_cast<uint32_t>(id), -1, next, -1, false, false)) {
    fsm_->change<RichEventMove>();
  }
}

void RichPanel::eventMove() {
  // The callback and the arrow come before the walk, because a walk to the cell already stood on
  // ends inside gotoTarget. Set afterwards, the callback would be missed, and the arrow would be
  // shown again after arrived had hidden it.
  walker_->setCallfuncWalkComplete([this] { arrived(); });
  showTipsArrow(true);
  walker_->gotoTarget(diceBoard().getSlotPath(), diceBoard().getSlotStep(), true);
}

void RichPanel::arrived() {
  RichInfo& board = diceBoard();
  const uint32_t reached = board.getSlotPath();
  const RichInfo::Slot* slot = board.getSlotData(reached);
  // Has to be decided before clearReached, which may mark this very cell as used up. Read after
  // it, a fresh coin cell would count as spent and its event would be skipped.
  const bool quiet = !slot || slot->executed || board.getStep() == 0;
  // The cell just reached is used up before its event runs: a path event moves the head of the path on.
  clearReached(reached, false);
  if (quiet) {
    fsm_->change<RichThrowDice>();
  } else {
    fsm_->change<RichEventTalk>();
  }
}

void RichPanel::clearReached(uint32_t slotId, bool evenDrops) {
  RichInfo& board = diceBoard();
  RichInfo::Slot* slot = board.getSlotData(slotId);
  // A drop keeps its mark on arrival, as arrived passes false; only a call with `evenDrops` clears
  // it. Cells whose event has an `isclean` of 0 are not used up, so their event can run again.
  const bool drop = slot && slot->eventCfg && slot->eventCfg->getEventtype() == kDropKind;
  if (slot && slot->eventCfg && (evenDrops || !drop) && slot->eventCfg->getIsclean() != 0) {
    // The flag comes first, as cleanEvent hides only the marks of slots that already carry it.
    slot->executed = true;
    map_->cleanEvent(slotId);
  }
  arrow_->stopAllActions();
  arrow_->setVisible(false);
}

void RichPanel::playEventDialog() {
  const int id = diceBoard().getEventDialog(diceBoard().getSlotPath());
  const auto next = guarded(this, [this](int) { fsm_->change<RichCheckEvent>(); });
  if (id == 0 || !DialogueMgr::getInstance()->showDialogue(static_cast<uint32_t>(id), -1, next, -1, false, false)) {
    fsm_->change<RichCheckEvent>();
  }
}

// Turns the event of the cell into the next step. Each change is followed by a return, so one call
// starts just one step. An event without a row in the config, or a mystery without a usable
// result, ends the turn with the next throw.
void RichPanel::checkEvent(int eventId) {
  RichInfo& board = diceBoard();
  const FindEventCfg* event = cfgRow<FindEventCfg>(eventId);
  if (event && event->getEventtype() == kRandomKind) {
    // A mystery stands for the event that the server rolled for it; one that leads to another mystery has none.
    const RichInfo::Slot* slot = board.getSlotData(board.getSlotPath());
    // If the cell's event is a mystery and the rolled event is of the coin kind, the switch below
    // sees the coin event and hands on its id, not the mystery's.
    const FindEventCfg* rolled = slot ? cfgRow<FindEventCfg>(static_cast<int>(slot->pendingEventId)) : nullptr;
    event = rolled && rolled->getEventtype() != kRandomKind ? rolled : nullptr;
  }
  if (!event) return fsm_->change<RichThrowDice>();
  const auto id = static_cast<uint32_t>(event->getEventid());
  switch (event->getEventtype()) {
    case kCoinKind: return fsm_->change<RichEventCoin>(id);
    case kScoreKind: return fsm_->change<RichEventScore>(id);
    case kDropKind: return fsm_->change<RichEventDrop>(id);
    case kPathKind:
      if (board.getSlotPathNum() < 2) return fsm_->change<RichThrowDice>();  // no further leg came: the walk ends
      // With a path of 8, 12 the pop makes 12 the head, and the walk goes on from 8. Arriving
      // there comes back through arrived, so several path events can follow one another in a turn.
      board.popSlotPath();
      return fsm_->change<RichEventMove>();
    case kBombKind: return fsm_->change<RichEventBomb>(id);
    case kShopKind: return fsm_->change<RichEventShop>(id);
    case kTeleportKind: return fsm_->change<RichEventUFO>();
    case kSpareDieKind: return fsm_->change<RichEventDice>(id);
    case kGatewayKind: return fsm_->change<RichEventThrough>();
    case kTerminalKind: return fsm_->change<RichEventTerminal>();
    default: return fsm_->change<RichThrowDice>();  // the start, plain cells and kinds without an effect
  }
}

}  // namespace velmora
