#pragma once

#include <cstdint>
#include <functional>
#include <string>

/// What the layers beneath the screens (the network layer, the models, the battles) may show the player, without
/// knowing the views that show it. The common views install the real prompts when the library loads; until then each
/// does nothing.
namespace velmora::prompts {

/// Told the alert's tag when, and only when, the player confirms.
using AlertCallback = std::function<void(int tag)>;

/// The terms of a purchase that the player is asked to confirm, with the day's counter.
struct Purchase {
  std::string title;
  std::string text;
  uint32_t price = 0;
  uint32_t used = 0;   ///< purchases made today
  uint32_t limit = 0;  ///< purchases allowed a day
  std::function<void()> onConfirm;
};

struct Prompter {
  std::function<void(const std::string& text)> showBusy;
  std::function<void()> hideBusy;
  std::function<void(const std::string& text, float seconds)> toast;
  std::function<void(const std::string& text, int tag, bool showCancel, AlertCallback callback)> alert;
  std::function<void(const Purchase& purchase)> confirmPurchase;
};

/// Replaces the prompts; the views do this once.
void install(Prompter prompter);

/// The busy indicator, which swallows every touch while it shows. An empty text gives the default one.
void showBusy(const std::string& text = {});
void hideBusy();
void toast(const std::string& text, float seconds = 1.0f);
void alert(const std::string& text, int tag = -1, bool showCancel = false, AlertCallback callback = nullptr);
/// Runs `onConfirm` once the player has confirmed and the money covers the price.
void confirmPurchase(const Purchase& purchase);

}  // namespace velmora::prompts
