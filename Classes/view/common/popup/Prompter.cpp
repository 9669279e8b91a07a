/*
 * Connects the prompt functions that lower layers call to the popups that carry them out. Those
 * layers depend only on the prompts interface, and each entry forwards its arguments to one popup.
 */
#include "Classes/base/Prompts.h"
#include "Classes/view/common/popup/AlertView.h"
#include "Classes/view/common/popup/BuyMgr.h"
#include "Classes/view/common/popup/IndicatorView.h"
#include "Classes/view/common/popup/ToastView.h"

namespace velmora {
namespace {

// Uses the `Residue` counter, so 2 used of a limit of 5 shows as "3/5".
void askToBuy(const prompts::Purchase& purchase) {
  BuyMgr::getInstance()->Buy(BuyMgr::BuyType::Buy, purchase.title, purchase.text, purchase.onConfirm, purchase.price,
                             BuyMgr::TimesType::Residue, purchase.used, purchase.limit);
}

// The popups answer for the layers below the screens from the moment the library is loaded.
[[maybe_unused]] const bool popupsInstalled = [] {
  // Runs while the constant is initialised, so no other code has to call it; the returned true
  // only gives the constant a value.
  prompts::install({.showBusy = [](const std::string& text) { IndicatorView::ShowIndicator(text); },
                    .hideBusy = [] { IndicatorView::HideIndicator(); },
                    .toast = [](const std::string& text, float seconds) { ToastView::Toast(text, seconds); },
                    .alert = [](const std::string& text, int tag, bool showCancel,
                                prompts::AlertCallback callback) { AlertView::Alert(text, tag, showCancel, callback); },
                    .confirmPurchase = askToBuy});
  return true;
}();

}  // namespace
}  // namespace velmora
