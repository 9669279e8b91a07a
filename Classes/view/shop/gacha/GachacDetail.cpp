/*
 * Turns an upward drag into a draw and shows what the server answers. load sets the pool and the
 * standby look; a touch then drives the drag movement, and a release after enough lift plays the
 * flight and sends the request by way of two timers. The answer is copied and handed to a display
 * added on top, whose closing runs the callback of the opener. A refusal brings back the forecast
 * and the standby look.
 */
#include "Classes/view/shop/gacha/GachacDetail.h"

#include <algorithm>

#include "Classes/app/armature/ArmatureCache.h"
#include "Classes/app/armature/ArmatureUtil.h"
#include "Classes/base/Lang.h"
#include "Classes/base/util/Guarded.h"
#include "Classes/comm/CommData.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/model/dataInfo/shop/GachaInfo.h"
#include "Classes/view/common/popup/IndicatorView.h"
#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/shop/gacha/GachaShowHero.h"
#include "Classes/view/shop/gacha/GachaShowResult.h"
#include "engine/core/Director.h"
#include "engine/core/Services.h"
#include "engine/event/EventListener.h"
#include "lumo/core/LumoMgr.h"
#include "lumo/widget/HBox.h"
#include "lumo/widget/Label.h"

namespace velmora {
namespace {

// These two timers have named keys because abandon looks them up again, one to cancel it and one
// to see whether it is waiting.
constexpr std::string_view kReleaseKey = "GetResult";
constexpr std::string_view kTenResultKey = "Result";

lumo::Label* createForecastLabel(Color color) {
  lumo::Label* label = lumo::Label::create("", "kangtingliu", 26);
  label->setTextColor(color);
  label->enableOutline(Color::kBlack, 1);
  return label;
}

/// Both drag movements are as long as this one.
int dragFrameCount() {
  const auto data =
      ArmatureCache::getInstance()->getArmData(lumo::LumoMgr::getInstance()->getAnimFullPath(kDrawArmature));
  return data ? ArmatureUtil::getMovementFrameNum(data->getName(), "GachaDragTen") : 0;
}

}  // namespace

bool GachacDetail::init() {
  if (!Widget::init()) return false;
  // The size comes first, since addArmature places each armature by it, and addForecast in turn
  // takes its place from the standby armature.
  setContentSize(engine::director().getWinSize());
  standby_ = addArmature();
  drag_ = addArmature();
  fly_ = addArmature();
  hint_ = addArmature();
  hint_->play("GachaGuide");
  addForecast();
  onReply<GachaResultVO>(eMessageRole_Gacha_S, [this](const GachaResultVO& reply) { showResult(reply); });
  onRefusal(eMessageRole_Gacha_C, [this](CommData& refusal) {
    toastIfRefused(&refusal);
    showForecast();
    // A full drag has hidden the standby armature, and onTouchBegan turns touches away while it is
    // hidden, so a refused draw could not be tried again without this.
    palyStandbyEffect();
  });
  return true;
}

Armature* GachacDetail::addArmature() {
  Armature* armature = Armature::create(kDrawArmature);
  armature->setPosition(getWidth() * 0.5f, (getHeight() - 90) * 0.5f);
  addChild(armature);
  return armature;
}

void GachacDetail::addForecast() {
  countLabel_ = createForecastLabel({147, 255, 31});
  predictionLabel_ = createForecastLabel(Color::kWhite);
  lumo::HBox* line = lumo::HBox::create();
  line->addWidget(countLabel_);
  line->addWidget(predictionLabel_);
  line->setPosition(standby_->getPosition() + Vec2(0, 240));
  addChild(line);
}

void GachacDetail::onEnter() {
  Replying::onEnter();
  setTouchEnabled(true);
  setSwallowTouch(true);
}

void GachacDetail::load(uint32_t gachaId, DrawMethod method) {
  gachaId_ = gachaId;
  method_ = method;
  showForecast();
  // This sets tenfold_, which palyStandbyEffect reads to choose the movement, so it must come
  // first.
  getGachaInfo();
  palyStandbyEffect();
}

void GachacDetail::showForecast() {
  const GachaInfoVO* state = gacha().getGachaInfoByID(gachaId_);
  // With 3 draws to wait the number stands before the text for the next one; with 0 the number is
  // hidden and the text says now; a negative value hides both.
  const int drawsToWait = state ? state->getgoodTimes() : GachaInfoVO::kNotReported;
  countLabel_->setText(std::to_string(drawsToWait));
  countLabel_->setVisible(drawsToWait > 0);
  predictionLabel_->setText(
      Lang::get("view", "gacha", "label", drawsToWait == 0 ? "prediction_now" : "prediction_next"));
  predictionLabel_->setVisible(drawsToWait >= 0);
}

void GachacDetail::getGachaInfo() {
  const auto* draw = cfgRow<GachaCfg>(gachaId_);
  // Only 1 and 10 decide the mode; an unknown draw or another number leaves tenfold_ as it was.
  if (draw && (draw->getDroptimes() == 1 || draw->getDroptimes() == 10)) tenfold_ = draw->getDroptimes() == 10;
}

void GachacDetail::palyStandbyEffect() {
  standby_->play(tenfold_ ? "GachaTenNormal" : "GachaOneNormal");
  standby_->setVisible(true);
  hint_->setVisible(true);
  fly_->setVisible(false);
  touchAllowed_ = true;
}

// Cancels a flight that has not yet led to a request. It returns false while a tenfold result
// waits for its display, and the panel then stays on this screen.
bool GachacDetail::abandon() {
  unschedule(kReleaseKey);
  return !isScheduled(kTenResultKey);
}

bool GachacDetail::isTouchIn(const engine::Touch& touch) const {
  // In a window of 1280 by 720 the area reaches from 540 to 740 across and from 140 to 450 up, in
  // this widget's own coordinates.
  const Rect area(getWidth() * 0.5f - 100, getHeight() * 0.5f - 220, 200, 310);
  return area.containsPoint(convertToNodeSpace(touch.getLocation()));
}

bool GachacDetail::onTouchBegan(engine::Touch* touch, engine::Event*) {
  if (!isVisible() || !standby_->isVisible() || !touchAllowed_ || !isTouchIn(*touch)) return false;
  touchAllowed_ = false;
  drag_->play(tenfold_ ? "GachaDragTen" : "GachaDragOne");
  // The movement is held at its first frame, because onTouchMoved picks the frames by the height
  // of the finger.
  drag_->gotoAndPause(0);
  drag_->setVisible(false);
  standby_->gotoAndPause(0);
  hint_->setVisible(false);
  touchStartY_ = touch->getLocation().y;
  return true;
}

void GachacDetail::onTouchMoved(engine::Touch* touch, engine::Event*) {
  const float lift = touch->getLocation().y - touchStartY_;
  // This is set anew on each move, so a player who lowers the finger again before letting go calls
  // the draw off.
  armed_ = lift >= kDrawLift;
  const float progress = std::clamp(lift / kDrawLift, 0.0f, 1.0f);
  drag_->setVisible(progress > 0);
  standby_->setVisible(progress == 0);
  // With 31 frames half the lift shows frame 15 and the full lift frame 30, the last, as frames
  // count from 0.
  if (progress > 0) drag_->gotoAndPause(static_cast<int>((dragFrameCount() - 1) * progress));
}

void GachacDetail::onTouchEnded(engine::Touch*, engine::Event*) {
  // The flag is cleared as it is read, since onTouchBegan does not reset it and a mere tap
  // afterwards would otherwise draw.
  if (std::exchange(armed_, false)) {
    fly_->setVisible(true);
    fly_->play(tenfold_ ? "GachaFlyTen" : "GachaFlyOne");
    scheduleOnce(kReleaseKey, 0.3f, [this](float) { getGacha(); });
  } else {
    palyStandbyEffect();
  }
  drag_->stop();
  drag_->setVisible(false);
}

void GachacDetail::getGacha() {
  touchAllowed_ = true;
  IndicatorView::ShowIndicator(Lang::get("view", "network", "label", "requestData"));
  // The request leaves 0.1 seconds after the indicator appears, 0.4 after the release. The id and
  // the method are read when the timer fires.
  scheduleOnce("GachacDetail::getGacha", 0.1f, [this](float) { requestDraw(gachaId_, method_); });
}

void GachacDetail::showResult(const GachaResultVO& reply) {
  // The tenfold display is made 0.3 seconds later, when the reply may be gone, so its contents are
  // kept in a handle of this screen.
  result_ = engine::makeHandle<GachaResultVO>();
  result_->setGachaID(reply.getGachaID());
  result_->rewardList = reply.rewardList;
  // The free draw is spent, and the screen stays if drawing again is refused.
  method_ = DrawMethod::Pay;
  countLabel_->setVisible(false);
  predictionLabel_->setVisible(false);
  if (tenfold_) return scheduleOnce(kTenResultKey, 0.3f, [this](float) { playShowResult(); });

  // A lone hero goes straight to its own reveal; an empty list or several prizes leave this null
  // and go to the result display.
  const GachaResource* prize = reply.rewardList.size() == 1 ? reply.rewardList.front().get() : nullptr;
  if (prize && prize->getType() == CommonResourceType::Hero) {
    present(GachaShowHero::create(GachaShowHero::NumType::SingleDraw, reply.getGachaID(), prize->getObject(),
                                  prize->getChipNum()),
            false);
  } else {
    present(GachaShowResult::create(GachaShowResult::NumType::One, result_), false);
  }
}

void GachacDetail::playShowResult() { present(GachaShowResult::create(GachaShowResult::NumType::Ten, result_), true); }

template <class Display>
void GachacDetail::present(Display* display, bool atOnce) {
  // Without a display nothing would ever report its closing, so the draw counts as finished at
  // once and the opener can take over.
  if (!display) return hideCallFunc();
  display->setCallFunc([this] { hideCallFunc(); });
  display->ignoreAnchorPointForPosition(true);
  addChild(display);
  if (atOnce) return display->playShowAnim();
  // A single draw starts its animation from the scheduler rather than within the handling of the
  // reply; the tenfold one already comes from a timer.
  scheduleOnce("Show", 0, guarded(display, [display](float) { display->playShowAnim(); }));
}

void GachacDetail::hideCallFunc() {
  if (onFinished_) onFinished_();
}

}  // namespace velmora
