/*
 * Shows one of three dialogs: a purchase to confirm, an offer to pay or an offer to exchange.
 * `Buy` stores the action and whether the money suffices, fills the shared dialog body and opens
 * the alert. A confirmed purchase comes back later through `handlerFunc`, which reads that stored
 * state, so a newer `Buy` replaces what an earlier one left there.
 */
#include "Classes/view/common/popup/BuyMgr.h"

#include <algorithm>

#include "Classes/app/TaskMgr.h"
#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/view/common/QualityColors.h"
#include "Classes/view/common/popup/AlertView.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/widget/rich/RichLabel.h"

namespace velmora {
namespace {

constexpr int kShortAfterBuyTag = 0;
constexpr int kShortageTag = 1;
constexpr int kBuyTag = 2;

std::string buyLabel(const char* key) { return Lang::get("view", "buy", "label", key); }
std::string buyTip(const char* key) { return Lang::get("view", "buy", "tips", key); }

void surePay(int) { ToastView::Toast(buyTip("notOpenPay")); }
void sureExchange(int) { TaskMgr::showExchangePanel(); }

// An empty message falls back to the default text for lacking money; `handlerFunc` relies on this
// when it passes none.
void offerToPay(const std::string& message, int tag) {
  AlertView::Alert(buyLabel("money_title"), message.empty() ? buyTip("money_not_enough") : message, tag, true, surePay);
}

void offerToExchange(const std::string& message) {
  AlertView::Alert(buyLabel("coin_title"), message.empty() ? buyTip("coin_not_enough") : message, kShortageTag, true,
                   sureExchange);
}

}  // namespace

BuyMgr::BuyMgr() : body_("widget/buy_mgr.xml") {}

void BuyMgr::Buy(BuyType type, const std::string& title, const std::string& description,
                 std::function<void()> onConfirm, uint32_t price, TimesType timesType, uint32_t used, uint32_t total) {
  onConfirm_ = std::move(onConfirm);
  // Settled when the dialog opens and not worked out again on confirm. Money equal to the price is
  // enough; the two shortage types give false.
  canAfford_ = type == BuyType::Buy && player().getMoney() >= price;
  showDescription(description);
  showTimes(timesType, used, total);

  switch (type) {
    case BuyType::Buy:
      // The callback looks the manager up again instead of capturing it, and does nothing when
      // there is none.
      return AlertView::Alert(title, body_.getRoot(), kBuyTag, true, [](int) {
        if (BuyMgr* manager = existing()) manager->handlerFunc();
      });
    case BuyType::MoneyShort: return offerToPay(description, kShortageTag);
    case BuyType::CoinsShort: return offerToExchange(description);
  }
}

void BuyMgr::showDescription(const std::string& description) {
  constexpr float kMaxWidth = 370;
  auto* label = body_.find<RichLabel>("desc_text");
  // The same text as last time is already laid out in the kept body, so the work is skipped.
  if (!label || description == lastDescription_) return;

  lastDescription_ = description;
  label->ignoreWidth();
  label->setText(description);
  // The width is read after the text is set: a label 200 wide stays at 200, one 500 wide is held
  // to 370 and wraps.
  label->setWidth(std::min(label->getWidth(), kMaxWidth));
  label->drawRenderer(true);  // a new width alone would leave it one line high
}

void BuyMgr::showTimes(TimesType timesType, uint32_t used, uint32_t total) {
  body_.setShown("hbox_times", timesType != TimesType::None);
  if (timesType == TimesType::None) return;

  if (lumo::Widget* description = body_.find("desc_text")) {
    description->setPercentX(50);
    description->setTop(66);
  }

  std::string caption;
  std::string value;
  Color color{0xff, 0xe0, 0xb0};
  if (timesType == TimesType::Used) {
    caption = buyLabel("used");
    value = std::to_string(used);
  } else if (timesType == TimesType::Residue) {
    caption = buyLabel("residue");
    // `std::min` keeps the unsigned subtraction from wrapping below zero: 3 used of 5 shows "2/5",
    // and 7 of 5 shows "0/5".
    value = formatText("%d/%d", total - std::min(used, total), total);
    if (used >= total) color = getColorWithBool(false);
  }
  body_.setText("times_desc", caption);
  body_.setText("label_times", value);
  body_.setTextColor("label_times", color);
}

void BuyMgr::handlerFunc() {
  // With too little money the stored action does not run; the offer to pay takes its place.
  if (!canAfford_) return offerToPay({}, kShortAfterBuyTag);
  if (const std::function<void()> action = onConfirm_) action();  // a copy: it may start the next purchase
}

}  // namespace velmora
