/*
 * Forwards each prompt to the handler held in one shared `Prompter`, and does nothing while that
 * handler is empty.
 */
#include "Classes/base/Prompts.h"

#include <utility>

namespace velmora::prompts {
namespace {

// Built on first use, so an install during static initialization finds it ready.
Prompter& installed() {
  static Prompter prompter;
  return prompter;
}

}  // namespace

void install(Prompter prompter) { installed() = std::move(prompter); }

void showBusy(const std::string& text) {
  if (installed().showBusy) installed().showBusy(text);
}

void hideBusy() {
  if (installed().hideBusy) installed().hideBusy();
}

void toast(const std::string& text, float seconds) {
  if (installed().toast) installed().toast(text, seconds);
}

// With no handler installed, `callback` is dropped without being called.
void alert(const std::string& text, int tag, bool showCancel, AlertCallback callback) {
  if (installed().alert) installed().alert(text, tag, showCancel, std::move(callback));
}

void confirmPurchase(const Purchase& purchase) {
  if (installed().confirmPurchase) installed().confirmPurchase(purchase);
}

}  // namespace velmora::prompts
