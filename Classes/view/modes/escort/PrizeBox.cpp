/*
 * Plays the opening of a reward chest while the reward is requested, and shows the prize once both
 * are done. The animation's timer and the server's reply can finish in either order; both call
 * showPrizeWhenReady(), which acts when opening_, opened_ and paid_ are all set. load() returns
 * the chest to its closed state, at the start and after a refusal.
 */
#include "Classes/view/modes/escort/PrizeBox.h"

#include "Classes/app/ViewMgr.h"
#include "Classes/base/Actions.h"
#include "Classes/comm/requests/Escort.h"
#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/modes/escort/EscortPrize.h"
#include "engine/core/Services.h"
#include "escort.pb.h"

namespace velmora {
namespace {

/// The chest is open this long after the click.
constexpr float kOpenedSeconds = 1.45f;
// The chest stays this long after the prize popup has been called up, then it hides.
constexpr float kHideSeconds = 0.2f;

}  // namespace

bool PrizeBox::init() {
  if (!initWithLxml("escort/prize_box.xml")) return false;
  setContentSize(engine::director().getWinSize());
  onClick("open_box", [this] { open(); });
  if (auto* glow = find<Armature>("anim_flar")) glow->play("ItemUpgrade");
  onReply(eMessageEscort_GetReward_C, [this](CommData&) {
    paid_ = true;
    showPrizeWhenReady();
  });
  onRefusal(eMessageEscort_GetReward_C, [this](CommData& data) {
    toastIfRefused(&data);
    load();
  });
  load();
  return true;
}

void PrizeBox::load() {
  // Stops the timer of an earlier opening first, as it would otherwise set opened_ after the
  // reset. The widgets run their own actions and are stopped one by one below; a shake or fade cut
  // short leaves a tilt or a low opacity, hence the resets.
  stopAllActions();
  opening_ = paid_ = opened_ = false;
  for (const char* id : {"img_close", "img_open", "anim_open"}) {
    if (lumo::Widget* widget = find(id)) {
      widget->stopAllActions();
      widget->setOpacity(255);
      widget->setRotation(0);
    }
  }
  setShown("img_close", true);
  setShown("img_open", false);
  setShown("anim_open", false);
}

void PrizeBox::open() {
  if (opening_) return;  // one opening at a time
  // If no request was sent, opening_ stays false and the next click can try again.
  if (!requests::takeEscortReward()) return;
  opening_ = true;
  openBoxEffect();
}

void PrizeBox::openBoxEffect() {
  if (lumo::Widget* closed = find("img_close")) {
    // The shake takes 0.5 s and the pause 0.2 s, so the closed chest is gone at 0.8 s. The open
    // one starts to fade in at 0.75 s, which leaves no gap between them.
    closed->runAction(act::sequence(act::rotateTo(0.05f, 23), act::rotateTo(0.09f, -11), act::rotateTo(0.09f, 18),
                                    act::rotateTo(0.12f, -25), act::rotateTo(0.1f, 19), act::rotateTo(0.05f, 0),
                                    act::delay(0.2f), act::fadeOut(0.1f), act::hide()));
  }
  if (lumo::Widget* chest = find("img_open")) {
    // Made transparent before it is shown, because load() left it at full opacity and it would
    // flash up.
    chest->runAction(act::sequence(act::delay(0.75f), act::fadeTo(0, 0), act::show(), act::fadeIn(0.1f)));
  }
  if (auto* burst = find<Armature>("anim_open")) {
    burst->runAction(act::sequence(act::delay(0.85f), act::show(), act::call([burst] {
                                     burst->setVisible(true);
                                     burst->play("Box_open");
                                   })));
  }
  runAction(act::sequence(act::delay(kOpenedSeconds), act::call([this] {
                            opened_ = true;
                            showPrizeWhenReady();
                          })));
}

void PrizeBox::showPrizeWhenReady() {
  // A reply after 0.3 s returns here and the timer shows the prize at 1.45 s; a reply after 2 s
  // shows it itself. Clearing opening_ keeps a further call from showing it twice.
  if (!opening_ || !opened_ || !paid_) return;
  opening_ = false;
  if (EscortPrize* prize = EscortPrize::create()) ViewMgr::getInstance()->showPanel(prize);
  runAction(act::sequence(act::delay(kHideSeconds), act::call([this] {
                            setVisible(false);
                            if (finished_) finished_();
                          })));
}

}  // namespace velmora
