/*
 * Runs a shop: its grid of articles, its balance, its restock countdown and its purchases. Opening
 * selects the shop in the shared model, and the later steps, from the request to the cells, read
 * it from there. Entering hides the panel and asks for the articles; their arrival shows it and
 * fills the grid. When the countdown ends, the articles are asked for again, and that reply starts
 * the next countdown.
 */
#include "Classes/view/shop/store/ShopPanel.h"

#include "Classes/app/ViewMgr.h"
#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/base/util/Guarded.h"
#include "Classes/comm/requests/Arena.h"
#include "Classes/comm/requests/Item.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ItemRecords.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/dataInfo/shop/ShopInfo.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/view/common/popup/AlertView.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/screen/Funds.h"
#include "Classes/view/common/screen/WealthLayer.h"
#include "Classes/view/common/widget/label/TimeLabel.h"
#include "Classes/view/shop/store/GoodsDetail.h"
#include "Classes/view/shop/store/ShopCell.h"
#include "Classes/view/shop/store/ShopCurrency.h"
#include "lumo/util/TimeUtil.h"

namespace velmora {
namespace {

constexpr int kRefreshAlertTag = 101;
/// The quick sale is offered once the shop has settled.
constexpr float kQuickSellDelay = 0.5f;
constexpr unsigned kArrowSteps = 3;

/// The currency of the shop's own balance, for the shops that show one.
PropertyTypeEnum ownCurrencyOf(ShopType type) {
  // Shops without a balance of their own get the enum's zero value, which the callers test for
  // before they show a currency.
  switch (type) {
    case ShopType::Arena: return PropertyTypeEnum::Honor;
    case ShopType::Gacha: return PropertyTypeEnum::EquipTicket;
    case ShopType::DiceBoard: return PropertyTypeEnum::RichScore;
    default: return PropertyTypeEnum{};
  }
}

bool requestArticles(ShopType type) {
  // The arena has its own request, and its reply comes under another message than that of the
  // other shops, so listen registers handlers for both.
  return type == ShopType::Arena ? requests::getArenaArticles() : requests::getShopInfo(static_cast<uint32_t>(type));
}

}  // namespace

bool ShopPanel::init(ShopType type) {
  if (!initFramed({}, "shop/shop.xml")) return false;
  setHeaderOrder(-1);                  // under the layout, whose title is the shop's
  getBackButton()->setLocalZOrder(1);  // but the way out stays above it, where a touch can reach it
  hideCallback_ = nullptr;

  // The selection has to come first: the grid's count, the request in onEnter and the quick-sale
  // test below all look at the model.
  shops().doOpenShop(type);
  // A shop without a row in the table keeps the title and picture of the layout.
  if (const auto* shop = cfgRow<StoreTotalCfg>(static_cast<int>(type))) {
    setText("text_shop_title", shop->getName());
    setShown("img_npc", true);
    setImage("img_npc", "res/" + shop->getStorepic());
  }
  bindGrid();
  WealthLayer::addTo(this);
  listen();

  if (shops().isNeedQuickSell()) {
    scheduleOnce("delay_quick_sell", kQuickSellDelay,
                 [](float) { ViewMgr::getInstance()->showPanel(PanelType::ShopQuickSell); });
  }
  return true;
}

void ShopPanel::bindGrid() {
  grid_ = GridBinder(*this, "grid_view");
  if (lumo::GridView* grid = grid_.get()) grid->setSorptionMode(true);
  // Asked of the model on each call rather than stored, so a restock with another number of
  // articles is counted correctly. No shop counts as 0.
  const auto goodsCount = [] {
    const ShopVO* shop = shops().getShopVO();
    return shop ? shop->getGoodsList().size() : 0;
  };
  grid_.cells<ShopCell>(goodsCount, [](ShopCell& cell, unsigned i) { cell.updateCell(i); })
      .onClick([this](unsigned i) { buy(i); })
      .arrows("btn_arrow_l", "btn_arrow_r", kArrowSteps);
}

void ShopPanel::listen() {
  const auto listed = [this](CommData&) {
    setVisible(true);
    loadList();
  };
  onReply(eMessageItem_GetShopInfo_C, listed);
  onReply(eMessageArena_ArenaArticleInfo_C, listed);
  // A shop without its articles cannot show.
  const auto unlisted = [this](CommData& refusal) {
    // The panel is still hidden if this was its first request, so it closes and leaves the reason
    // in a toast.
    hide();
    toastIfRefused(&refusal);
  };
  onRefusal(eMessageItem_GetShopInfo_C, unlisted);
  onRefusal(eMessageArena_ArenaArticleInfo_C, unlisted);
  onReply(eMessageItem_RefreshShop_C, [this](CommData&) { grid_.load(); });
  onReply(eMessageItem_BuyArticle_C, [this](CommData&) { toastBought(); });
  onReply(eMessageArena_BuyArticle_C, [this](CommData&) { toastBought(); });
  // Purchases and other changes to the player's properties reach the balance this way, without a
  // reload of the grid.
  onReply(eMessageRole_PropChange_S, [this](CommData&) { updateCoin(); });
  onRefusal(eMessageItem_Sell_C);  // from the quick sale above
}

void ShopPanel::onEnter() {
  BasePanel::onEnter();
  // Stays hidden until the articles arrive, when the handler in listen shows it again.
  setVisible(false);
  ask([] { return requestArticles(shops().getShopType()); });
}

void ShopPanel::onExit() {
  // The copy keeps the callback alive while it runs, even if it replaces hideCallback_. It runs
  // before the base class leaves the scene.
  if (const std::function<void()> callback = hideCallback_) callback();
  BasePanel::onExit();
}

void ShopPanel::onCrossDay() {
  // A shop that is no longer valid on the new day closes; the others fetch their articles again.
  if (!shops().isValid()) return hide();
  pullShopInfo();
}

void ShopPanel::pullShopInfo() { requestArticles(shops().getShopType()); }

void ShopPanel::loadList() {
  grid_.load();
  showDiff();
}

void ShopPanel::showDiff() {
  const ShopType type = shops().getShopType();
  const PropertyTypeEnum own = ownCurrencyOf(type);
  setShown("hbox_coin", own != PropertyTypeEnum{});
  if (own != PropertyTypeEnum{}) setImage("img_coin_type", getCostType(static_cast<int>(own)));
  updateCoin();

  // The arena has no restock, so the refresh button and the countdown are left alone for it.
  const bool restocks = type != ShopType::Arena;
  setShown("box_time", restocks);
  if (!restocks) return;
  onClick("btn_flush", [this] { askToRefresh(); });
  if (auto* countdown = find<TimeLabel>("text_time")) {
    // Set before the countdown starts, so that its end finds the handler in place.
    countdown->setCallfuncOver([this](TimeLabel*) { onRestockTime(); });
    countdown->countDownTo(shops().getFlushTimePoint());
  }
}

void ShopPanel::updateCoin() {
  const PropertyTypeEnum own = ownCurrencyOf(shops().getShopType());
  // Property changes arrive in every kind of shop, also in those without a balance to write.
  if (own != PropertyTypeEnum{}) setText("text_coin", player().getProperty(own));
}

void ShopPanel::buy(unsigned index) {
  const ShopVO* shop = shops().getShopVO();
  const GoodsVO* goods = shop ? rules::elementOr(shop->getGoodsList(), index).get() : nullptr;
  // Touches on an empty or sold-out place are ignored, and so is an index beyond the list.
  if (!goods || goods->isNoneGoods() || goods->getState() == GoodsVO::kSoldOut) return;
  // The model learns the choice before the popup is made, because an arena purchase is later
  // judged by the model.
  shops().doSltGoods(static_cast<int>(goods->getId()), static_cast<int>(goods->getIndex()));
  const ShopType type = shops().getShopType();
  // Null when the article or its item has no row; then nothing opens.
  if (GoodsDetail* detail =
          GoodsDetail::create(type, static_cast<int>(goods->getId()), static_cast<uint32_t>(goods->getIndex()))) {
    ViewMgr::getInstance()->showPanel(detail);
  }
}

void ShopPanel::askToRefresh() {
  const ShopVO* shop = shops().getShopVO();
  const auto* row = cfgRow<StoreTotalCfg>(static_cast<int>(shops().getShopType()));
  if (!shop || !row) return;
  const uint32_t price = shop->getPrice();
  const int currency = row->getCoin();
  const std::string question =
      formatText(Lang::get("view", "shop", "label", "flushtips"), price, getCoinType(currency));
  // Price and currency are captured as they were asked, so the funds are checked against the
  // amount that the player agreed to. The shop's type is read again when the answer comes.
  AlertView::Alert(question, kRefreshAlertTag, true, guarded(this, [price, currency](int) {
                     if (!checkFunds(static_cast<PropertyTypeEnum>(currency), price)) return;
                     requests::refreshShop(static_cast<uint32_t>(shops().getShopType()));
                   }));
}

void ShopPanel::onRestockTime() {
  for (ViewPanel* panel : ViewPanel::getPanels()) {
    // A purchase popup still refers to a shelf of the old stock, so it is closed before the new
    // articles are fetched. One that is already hiding needs neither the toast nor another hide.
    if (auto* detail = dynamic_cast<GoodsDetail*>(panel); detail && !detail->isHiding()) {
      ToastView::Toast(Lang::get("view", "shop", "msg", "time_refresh"));
      detail->hide();
      // Leaves the loop straight after hide, so the list of panels is not walked further once it
      // may have changed.
      break;
    }
  }
  pullShopInfo();
}

void ShopPanel::toastBought() {
  if (const GoodsVO* bought = shops().getBoughtGoodsVO()) {
    int itemId = 0;
    int count = 0;
    // The bought article carries just its row id here, and the table to look it up in depends on
    // the shop.
    if (shops().getShopType() == ShopType::Arena) {
      if (const auto* article = cfgRow<StoreArenastoreCfg>(static_cast<int>(bought->getId()))) {
        itemId = article->getItem_id();
        count = article->getNum();
      }
    } else if (const auto* article = cfgRow<StoreCfg>(static_cast<int>(bought->getId()))) {
      itemId = article->getItem_id();
      count = article->getNum();
    }
    if (const auto* item = cfgRow<ItemCfg>(itemId)) {
      ToastView::Toast(Lang::get("view", "shop", "label", "get") + " " + countedName(item->getName(), count));
    }
  }
  // Runs even when there was nothing to toast, so that the cells take up the article's new state.
  grid_.fresh();
}

}  // namespace velmora
