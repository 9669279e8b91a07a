#pragma once

#include <functional>

#include "Classes/model/vo/shop/ShopVO.h"
#include "Classes/view/common/BasePanel.h"
#include "Classes/view/common/screen/GridBinder.h"

namespace velmora {

/// One shop: its articles in a grid that scrolls sideways, the shop's own currency, and the time until the articles
/// change by themselves, with a paid refresh. It stays invisible until the server has listed the articles, and asks
/// again when the connection comes back before that.
class ShopPanel : public BasePanel {
 public:
  /// The shop of that type: `views.open<ShopPanel>(ShopType::Arena)`. By type, the shop type as a number; null is the
  /// general store.
  static ShopPanel* create(ShopType type = ShopType::General) { return engine::make<ShopPanel>(type); }
  using BasePanel::init;
  bool init(ShopType type);

  /// Runs whenever the panel leaves the screen.
  void setHideCallback(std::function<void()> callback) { hideCallback_ = std::move(callback); }

  void loadList();
  /// What differs between the shops: the own currency and the refresh.
  void showDiff();
  void updateCoin();
  /// Asks for the articles again.
  void pullShopInfo();

  void onEnter() override;
  void onExit() override;
  void onCrossDay() override;

 private:
  void listen();
  void bindGrid();
  void buy(unsigned index);
  void askToRefresh();
  /// The articles change by themselves now.
  void onRestockTime();
  void toastBought();

  std::function<void()> hideCallback_;
  GridBinder grid_;
};

}  // namespace velmora
