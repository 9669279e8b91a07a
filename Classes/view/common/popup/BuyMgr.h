#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Classes/base/util/Singleton.h"
#include "Classes/view/common/Layout.h"

namespace velmora {

/// Asks the player to confirm a purchase, or offers a way to get the coins or money that are lacking.
class BuyMgr : public Singleton<BuyMgr> {
 public:
  enum class BuyType { CoinsShort = 1, Buy = 2, MoneyShort = 3 };
  /// How the day's purchases are counted in the dialog.
  enum class TimesType { None = 0, Residue = 1, Used = 2 };

  /// Only a `Buy` shows the title and the counter and runs `onConfirm`, provided that the money covers the price now.
  void Buy(BuyType type, const std::string& title, const std::string& description, std::function<void()> onConfirm,
           uint32_t price = 0, TimesType timesType = TimesType::None, uint32_t used = 0, uint32_t total = 0);

 private:
  friend Singleton;
  BuyMgr();

  void showDescription(const std::string& description);
  void showTimes(TimesType timesType, uint32_t used, uint32_t total);
  void handlerFunc();

  Layout body_;
  std::string lastDescription_;
  bool canAfford_ = true;
  std::function<void()> onConfirm_;
};

}  // namespace velmora
