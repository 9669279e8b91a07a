// The steps of a turn on the dice board and the effects of the events that a walk reaches.
#include "Classes/view/minigame/rich/RichEvents.h"

#include "Classes/app/Sound.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/base/util/Guarded.h"
#include "Classes/comm/requests/Rich.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/CfgUtil.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/model/dataInfo/minigame/RichInfo.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/view/common/popup/BubbleView.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/screen/WealthLayer.h"
#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/minigame/rich/RichFSM.h"
#include "Classes/view/minigame/rich/RichMapLayer.h"
#include "Classes/view/minigame/rich/RichPanel.h"
#include "Classes/view/minigame/rich/RichPopups.h"
#include "Classes/view/shop/store/ShopPanel.h"
#include "engine/base/Handle.h"

namespace velmora {
namespace {

constexpr float kBubbleSeconds = 2.0f;
/// The walker vanishes into the whirlwind, and comes out of the next one, this long after it begins.
constexpr float kTeleportTurn = 1.2f;

const FindEventCfg* eventRow(uint32_t eventId) { return cfgRow<FindEventCfg>(static_cast<int>(eventId)); }

// An event missing from the tables gives 0 instead of stopping the step, so the turn can still go
// on to its next one.
int valueOf(uint32_t eventId) {
  const FindEventCfg* row = eventRow(eventId);
  return row ? CfgUtil::readInt(row->getValue()) : 0;
}

void bubble(PropertyTypeEnum property, int count) {
  BubbleView::bubble(BubbleInfo::Type::Property, static_cast<uint32_t>(property), count, 0, kBubbleSeconds, {});
}

}  // namespace

// Destroys the previous step, then runs the new one. The new step may call back in here before its
// execute returns, as eventDice does at once, and is then destroyed while still running. So an
// execute must not touch its own members after calling the panel.
void RichFSM::changeState(std::unique_ptr<RichState> state) {
  const engine::Handle<RichFSM> keep(this);  // a step may close the board
  current_ = std::move(state);
  RichState* running = current_.get();
  if (running) running->execute(panel_);
}

// The resting step of the turn: it gives the buttons back, and the event effects below return to
// it when they have nothing further to show. A path that forgot to would leave the board waiting.
void RichThrowDice::execute(RichPanel* panel) { panel->lockButton(false, true); }
void RichPlayThrowDice::execute(RichPanel* panel) { panel->playThrowDice(); }
void RichPointTalk::execute(RichPanel* panel) { panel->playPointDialog(); }
void RichEventMove::execute(RichPanel* panel) { panel->eventMove(); }
void RichPlayMove::execute(RichPanel* panel) { panel->eventMove(); }
void RichEventTalk::execute(RichPanel* panel) { panel->playEventDialog(); }
void RichCheckEvent::execute(RichPanel* panel) {
  // Looks up the event of the slot at the head of the path; a slot that is not on the board counts
  // as event 0.
  const RichInfo::Slot* slot = diceBoard().getSlotData(diceBoard().getSlotPath());
  panel->checkEvent(slot ? static_cast<int>(slot->eventId) : 0);
}
// Each hands its id over before the effect may replace this step.
void RichEventCoin::execute(RichPanel* panel) { panel->eventCoin(eventId); }
void RichEventScore::execute(RichPanel* panel) { panel->eventScore(eventId); }
void RichEventDrop::execute(RichPanel* panel) { panel->eventDrop(eventId); }
void RichEventBomb::execute(RichPanel* panel) { panel->eventBomb(eventId); }
void RichEventShop::execute(RichPanel* panel) { panel->eventShop(eventId); }
void RichEventDice::execute(RichPanel* panel) { panel->eventDice(eventId); }
void RichEventUFO::execute(RichPanel* panel) { panel->eventUFO(); }
void RichEventThrough::execute(RichPanel* panel) { panel->eventThrough(); }
void RichEventTerminal::execute(RichPanel* panel) { panel->eventTerminal(); }

// Plays a movement at the walker's place and runs `done` once it completes. The steps rely on
// `done` to move the turn on.
void RichPanel::playEventEffect(const std::string& movement, std::function<void()> done) {
  effect_->setPosition(walker_->getPosition());
  effect_->setVisible(true);
  effect_->setMovementEventCallfunc(
      [this, done = std::move(done)](Armature*, Armature::MovementEventType type, const std::string&) {
        if (type != Armature::MovementEventType::Complete) return;
        // Hidden before `done` runs, because `done` may show the same effect again, as the second
        // whirlwind of eventUFO does.
        effect_->setVisible(false);
        const auto then = done;  // the callback may be replaced while it runs
        then();
      });
  effect_->play(movement);
}

void RichPanel::eventCoin(uint32_t eventId) {
  const int value = valueOf(eventId);
  RichEventCoinPanel* popup = RichEventCoinPanel::create(value);
  // Leaves before the wealth bar is held back, so a popup that cannot be made does not leave the
  // bar frozen.
  if (!popup) return fsm_->change<RichThrowDice>();
  // Cleared before the popup opens: afterCoinThrow reads it when the popup hides, to tell a throw
  // from a plain close, and a value left from an earlier throw would mislead it.
  coinThrown_ = false;
  if (wealth_) wealth_->setManualSyncCoin(true);
  popup->setHideCallback(guarded(this, [this, value] { afterCoinThrow(value); }));
  ViewMgr::getInstance()->showPanel(popup);
}

// Runs when the coin popup hides. After a throw it shows the die, waits a second on the result,
// then updates the bar and plays the gain or loss.
void RichPanel::afterCoinThrow(int value) {
  if (wealth_) wealth_->setManualSyncCoin(false);
  if (!coinThrown_) {
    // Closed after a refusal: no throw, no prize.
    if (wealth_) wealth_->syncRichCoin(false);
    return fsm_->change<RichThrowDice>();
  }
  const int step = static_cast<int>(diceBoard().getStep());
  dice_->setVisible(true);
  dice_->setMovementEventCallfunc([this, step, value](Armature*, Armature::MovementEventType type, const std::string&) {
    if (type == Armature::MovementEventType::Start) {
      Sound::getInstance()->playEffect(CfgMgr::getInstance()->getSoundOptionSound("dice"), 1.0f, 0.0f);
      return;
    }
    if (type != Armature::MovementEventType::Complete) return;
    showPoint(step);
    scheduleOnce("dice_delay", 1.0f, [this, step, value](float) {
      // The bar catches up only now; any sooner, it would give the result away before the die has
      // shown it.
      if (wealth_) wealth_->syncRichCoin(true);
      dice_->setVisible(false);
      showPoint(-1);
      playEventEffect(value > 0 ? "Rich_get_coin" : "Rich_loss_score", [this, step, value] {
        // The change is the die's points times the event's value: a 4 with a value of 50 shows
        // 200, and with -50 shows -200 after the loss effect.
        bubble(PropertyTypeEnum::GameCoin, step * value);
        fsm_->change<RichThrowDice>();
      });
    });
  });
  // The movement is chosen by the points, so a 4 plays "CoinDice_point_4". The callback is set
  // before this call so that it also gets the start event, which plays the sound.
  dice_->play(formatText("CoinDice_point_%d", step));
}

void RichPanel::eventScore(uint32_t eventId) {
  const FindEventCfg* row = eventRow(eventId);
  // Here the value is a list and the score is its first entry; a missing row or an empty list
  // gives 0.
  const int score = row ? rules::elementOr(CfgUtil::readIntList(row->getValue()), 0) : 0;
  playEventEffect("Rich_get_score", [this, score] {
    if (wealth_) wealth_->syncRichScore(true);
    bubble(PropertyTypeEnum::RichScore, score);
    fsm_->change<RichThrowDice>();
  });
}

void RichPanel::eventDrop(uint32_t eventId) {
  RichEventDropPanel* popup = RichEventDropPanel::create(eventId);
  if (!popup) return fsm_->change<RichThrowDice>();
  popup->setHideCallback(guarded(this, [this] {
    // The slot is read before the step changes, so clearReached gets the one this event belongs
    // to, whatever the next step does to the path.
    const uint32_t reached = diceBoard().getSlotPath();
    fsm_->change<RichThrowDice>();
    clearReached(reached, true);
  }));
  ViewMgr::getInstance()->showPanel(popup);
}

void RichPanel::eventBomb(uint32_t eventId) {
  const int value = valueOf(eventId);
  // The value only fills the toast here; this step changes no dice count itself.
  playEventEffect("Rich_loss_dice", [this, value] {
    ToastView::Toast(formatText(richText("tips", "bomb_n"), value), kRichToastSeconds);
    fsm_->change<RichThrowDice>();
  });
}

void RichPanel::eventShop(uint32_t eventId) {
  // For this event the value is the kind of shop to open.
  ShopPanel* shop = ShopPanel::create(static_cast<ShopType>(valueOf(eventId)));
  if (!shop) return fsm_->change<RichThrowDice>();
  // The stall spends the points: the bar follows them while it is open, as for the exchange button, and holds them
  // back again once the board has the focus.
  if (wealth_) wealth_->setManualSyncRichScore(false);
  shop->setHideCallback(guarded(this, [this] {
    // The floor is brought up to date before the turn goes on, since the visit may have changed
    // what the player holds.
    updateFloor();
    fsm_->change<RichThrowDice>();
  }));
  ViewMgr::getInstance()->showPanel(shop);
}

// Plays the whirlwind twice: first at the walker, who vanishes partway through, then at the
// target, where the walker comes out. After that the turn goes on from the new slot.
void RichPanel::eventUFO() {
  playEventEffect("Rich_random_convey", [this] {
    // The head is now where the whirlwind lands; without a further leg it puts the walker back where it was.
    if (diceBoard().getSlotPathNum() > 1) diceBoard().popSlotPath();
    const uint32_t target = diceBoard().getSlotPath();
    effect_->setPosition(diceBoard().getPositionWithTileID(target));
    effect_->setVisible(true);
    effect_->scheduleOnce("teleport_show", kTeleportTurn, [this, target](float) {
      walker_->setVisible(true);
      walker_->gotoTarget(target, 0, false);
    });
    // This replaces the callback that is running at this moment, the one set by playEventEffect,
    // which is why that one works from a copy of `done`.
    effect_->setMovementEventCallfunc([this, target](Armature*, Armature::MovementEventType type, const std::string&) {
      if (type != Armature::MovementEventType::Complete) return;
      effect_->setVisible(false);
      // Repeats what the timer does, so the walker is visible and in place even if the movement
      // ends before the timer fires.
      walker_->setVisible(true);
      walker_->gotoTarget(target, 0, false);
      const RichInfo::Slot* slot = diceBoard().getSlotData(target);
      // Read before clearReached, which may change the slot's state. A slot missing or already
      // executed has no event left, so the turn ends; any other goes on to its event's talk.
      const bool cleared = !slot || slot->executed;
      clearReached(target, false);
      if (cleared) {
        fsm_->change<RichThrowDice>();
      } else {
        fsm_->change<RichEventTalk>();
      }
    });
    effect_->play("Rich_random_convey");
  });
  // Set after the first whirlwind has started, on the same delay as the reappearance. The second
  // delay only begins once the first movement is complete, so the walker is hidden before it is
  // shown.
  effect_->scheduleOnce("teleport_hide", kTeleportTurn, [this](float) { walker_->setVisible(false); });
}

// This event has no effect of its own to play, so the turn goes straight on.
void RichPanel::eventDice(uint32_t /*eventId*/) { fsm_->change<RichThrowDice>(); }

void RichPanel::eventThrough() {
  RichConveyPanel* notice = RichConveyPanel::create();
  if (!notice) {
    // The board is asked for even when the notice cannot be made; otherwise the walk would stop
    // here, as this method changes no step itself.
    askForBoard();
    return;
  }
  notice->setHideCallback(guarded(this, [this] { askForBoard(); }));
  ViewMgr::getInstance()->showPanel(notice);
}

void RichPanel::eventTerminal() {
  // The turn does not wait for the chest to close, unlike the coin, drop and shop popups, which go
  // on only from their hide callbacks.
  if (RichTerminalBoxPanel* chest = RichTerminalBoxPanel::create()) ViewMgr::getInstance()->showPanel(chest);
  fsm_->change<RichThrowDice>();
}

}  // namespace velmora
