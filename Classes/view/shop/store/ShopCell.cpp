/*
 * Draws one place of the selected shop's shelf. The cell keeps no article of its own: each update
 * reads the shop model by index, picks the row from the arena's or the common table, and brings
 * both into one set of fields for the widgets. An article without a row ends up as an empty place.
 */
#include "Classes/view/shop/store/ShopCell.h"

#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/base/util/Numbers.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/model/dataInfo/shop/ShopInfo.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/view/common/widget/icon/ItemIcon.h"
#include "Classes/view/common/widget/label/ItemLabel.h"
#include "Classes/view/shop/store/ShopCurrency.h"

namespace velmora {
namespace {

constexpr Color kSoldOutTint{80, 80, 80};

// The fields that both tables share. An itemId of 0 means that no row was found.
struct Article {
  int itemId = 0;
  int count = 0;
  int price = 0;
  int currency = 0;
};

}  // namespace

bool ShopCell::init() { return initWithLxml("shop/shopCell.xml"); }

void ShopCell::updateCell(unsigned index) {
  const ShopVO* shop = shops().getShopVO();
  // Null when no shop is selected or the index lies beyond the list; both are drawn as an empty
  // place.
  const GoodsVO* goods = shop ? rules::elementOr(shop->getGoodsList(), index).get() : nullptr;
  const bool arena = shops().getShopType() == ShopType::Arena;
  const bool empty = !goods || goods->isNoneGoods();
  // The sold-out look is left to the other shops, as arena articles show a purchase limit instead.
  const bool soldOut = !empty && !arena && goods->getState() == GoodsVO::kSoldOut;

  // Both outcomes are written each time, so a cell that is updated for another article does not
  // keep the old tint.
  if (auto* box = find("box_cell")) box->setColor(soldOut ? kSoldOutTint : Color::kWhite);
  setImage("img_bg", empty ? "shop/item_bg_0.png" : "shop/item_bg_1.png");
  setShown("box_info", !empty);
  setShown("img_sell_out", soldOut);
  if (empty) return;

  Article article;
  if (arena) {
    const auto* row = cfgRow<StoreArenastoreCfg>(static_cast<int>(goods->getId()));
    if (row) {
      article = {row->getItem_id(), row->getNum(), row->getPrice(), row->getCoin()};
      setImage("icon_grade", formatText("arena_2/icon_phase_%d.png", row->getGroups()));
      setText("text_phase", Lang::get("view", "arena", "phase", std::to_string(row->getGroups())));
      // The first number is the kind of limit, the second the total. With {1, 5} and 2 bought, the
      // cell shows 3 left and the daily caption.
      const auto& limit = row->getPurchase_times();
      showArenaLimits(rules::elementOr(limit, 0), rules::remaining(goods->getTimes(), rules::elementOr(limit, 1)));
    }
  } else if (const auto* row = cfgRow<StoreCfg>(static_cast<int>(goods->getId()))) {
    article = {row->getItem_id(), row->getNum(), row->getPrice(), row->getCoin()};
  }
  // An article that the tables do not know shows as an empty place.
  if (article.itemId == 0) return setShown("box_info", false);

  if (auto* name = find<ItemLabel>("text_item_name")) name->setCid(article.itemId);
  if (auto* icon = find<ItemIcon>("item_icon")) {
    icon->setCid(article.itemId);
    icon->setNum(article.count);
    icon->setTouchEnabled(false);
  }
  setText("text_item_price", article.price);
  setImage("img_cost_type", getCostType(article.currency));
  setShown("icon_grade", arena);
  setShown("box_arena", arena);
}

void ShopCell::showArenaLimits(int kind, int64_t left) {
  // Kind 0 has no limit and needs no count. Kind 1 is captioned as daily and kind 2 by the other
  // text; a further kind would show the count without a caption.
  setShown("text_no_limit", kind == 0);
  setShown("hbox_latest_num", kind != 0);
  if (kind == 0) return;
  setText("text_latest_num", left);
  setShown("text_times_day", kind == 1);
  setShown("text_times", kind == 2);
}

}  // namespace velmora
