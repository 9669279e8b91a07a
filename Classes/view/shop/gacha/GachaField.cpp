/*
 * Shows one pool and starts its single draw, free or paid. A load finds the pool's draws in the
 * table first, and then works out from the player's state whether the free one is ready, counting
 * down or used up. The buy button relies on that result, and a reply to a draw or the end of the
 * countdown works it out again.
 */
#include "Classes/view/shop/gacha/GachaField.h"

#include "Classes/app/guide/Guides.h"
#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/base/util/Numbers.h"
#include "Classes/comm/CommData.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/model/dataInfo/shop/GachaInfo.h"
#include "Classes/model/rules/GachaRules.h"
#include "Classes/view/common/QualityColors.h"
#include "Classes/view/common/widget/button/ArtFontBtn.h"
#include "Classes/view/common/widget/icon/IconStyle.h"
#include "Classes/view/common/widget/label/TimeLabel.h"
#include "lumo/util/TimeUtil.h"

namespace velmora {

bool GachaField::init() {
  if (!initWithLxml("gacha/gacha_field.xml")) return false;
  buyButton_ = find<ArtFontBtn>("btn_buy_one");
  auto* countdown = find<TimeLabel>("label_cutdown");
  if (!buyButton_ || !countdown) return false;
  countdown->setCallfuncOver([this](TimeLabel*) { updateFreeInfo(true); });
  bindClick(buyButton_, [this] { buyOne(); });
  onReply(eMessageRole_Gacha_C, [this](CommData&) {
    load(linkId_);
    // The pool is read when the timer fires, so a cell that has been given another pool by then
    // redraws the new one.
    scheduleOnce("Result", 1.5f, [this](float) { load(linkId_); });
  });
  onRefusal(eMessageRole_Gacha_C, [](CommData&) {});  // the draw screen shows it
  return true;
}

void GachaField::load(int linkId) {
  linkId_ = linkId;
  const auto* pool = cfgRow<GachaLinkCfg>(linkId);
  setImage("image_gacha", IconStyle::resPicture(pool ? pool->getResid() : ""));
  setText("label_title", pool ? pool->getName() : "");
  // The ids must be found before the free state is drawn, which looks up both the price and the
  // state by them.
  getGachaInfo();
  updateFreeInfo(false);
}

void GachaField::getGachaInfo() {
  oneId_ = freeId_ = 0;
  for (const GachaCfg* draw : cfgRows<GachaCfg>()) {
    // Only draws of one or ten count. Where several rows fit, the last one wins, for the free draw
    // as well as the single.
    if (draw->getLinkid() != linkId_ || (draw->getDroptimes() != 1 && draw->getDroptimes() != 10)) continue;
    if (draw->getDroptimes() == 1) oneId_ = draw->getId();
    if (rules::freeDrawsOf(*draw) != rules::FreeDraws::None) freeId_ = draw->getId();
  }
}

void GachaField::updateFreeInfo(bool fromTimer) {
  // Everything is reset first, so each early return below leaves a plain paid draw with no times
  // and no red tip.
  freeReady_ = false;
  setShown("hbox_times", false);
  setShown("hbox_cutdown", false);
  showDrawCost(*this, oneId_);
  buyButton_->setRedTips(false);
  const GachaInfoVO* state = freeId_ != 0 ? gacha().getGachaInfoByID(freeId_) : nullptr;
  if (!state) return;

  const auto now = static_cast<int64_t>(lumo::TimeUtil::getTimestamp());
  const int64_t freeTime = state->getTimestamp();
  // A time still ahead shows the countdown alone; the remaining times stay hidden until it ends.
  if (freeTime > now) {
    setShown("hbox_cutdown", true);
    if (!fromTimer) find<TimeLabel>("label_cutdown")->countDownTo(freeTime);
    return;
  }
  // `kNoFreeDraw` is not a moment that has passed but a mark that no free draw is left, so it must
  // not count as ready.
  freeReady_ = freeTime != rules::kNoFreeDraw;
  // The free draw may be the pool's draw of ten; the single draw's button then keeps its price.
  if (isSingleDrawFree()) {
    setText("label_cost", Lang::get("view", "gacha", "label", "freeLabel2"));
    setTextColor("label_cost", getColorWithBool(true));
    buyButton_->setRedTips(true);
  }
  updateTimes(*state);
}

void GachaField::updateTimes(const GachaInfoVO& state) {
  // The row exists: `freeId_` was taken from one, and the caller returns early when it is 0.
  const GachaCfg& draw = *cfgRow<GachaCfg>(freeId_);
  if (rules::freeDrawsOf(draw) != rules::FreeDraws::Counted) return;
  const int64_t left = rules::remaining(state.getTimes(), draw.getFreenum());
  setShown("hbox_times", true);
  setText("label_times", rules::leftOfTotal(state.getTimes(), draw.getFreenum()));
  setTextColor("label_times", getColorWithBool(left > 0));
}

void GachaField::buyOne() {
  const bool free = isSingleDrawFree();
  // A free draw skips the funds check, which would open the shortage dialog. The guide's step
  // completes only once the draw can go ahead.
  if (!(free || checkDrawFunds(oneId_)) || !onBuy_) return;
  guide::complete(guide::kRecruit, RecruitStep::kChoosePool);
  onBuy_(oneId_, free ? DrawMethod::Free : DrawMethod::Pay);
}

}  // namespace velmora
