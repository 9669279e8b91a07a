/*
 * Shows a treasure's current awake level beside the next one, with the materials and price of the
 * step, and lets the player take the step or give the last one back. All display goes through
 * load, which picks between the empty, the below-maximum and the fully awakened arrangement.
 * Clicks only send requests; the view changes when the replies arrive, each of which loads the
 * treasure again before it shows its result. Bag and property changes reload it too.
 */
#include "Classes/view/equip/treasure/ForgeTreasureAwake.h"

#include <algorithm>

#include "Classes/app/Sound.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/base/util/Guarded.h"
#include "Classes/comm/CommData.h"
#include "Classes/comm/requests/Item.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ForgeRecords.h"
#include "Classes/config/records/ItemRecords.h"
#include "Classes/model/dataInfo/item/DressInfo.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/rules/ForgeRules.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/model/vo/item/TreasureItemVO.h"
#include "Classes/view/common/popup/AlertView.h"
#include "Classes/view/common/popup/BubbleView.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/widget/icon/ItemIcon.h"
#include "Classes/view/common/widget/label/ItemLabel.h"
#include "Classes/view/equip/treasure/AwakeLines.h"
#include "Classes/view/equip/treasure/ForgeAwakeResult.h"

namespace velmora {
namespace {

constexpr int kPaidInCoins = 1;
constexpr int kPaidInMoney = 2;
constexpr float kCurrentIconLeft = 70;
constexpr float kCurrentListLeft = 60;
constexpr float kCentredIcon = 50;
constexpr float kCentredList = 48;

std::string equipTip(const char* key) { return Lang::get("view", "equip", "tips", key); }

/// The last awake level of the treasure kind; 0 for a kind without rows.
uint32_t maximumOf(uint32_t cid) {
  uint32_t maximum = 0;
  for (const ItemWakeCfg* row : cfgRows<ItemWakeCfg>()) {
    // A later matching row replaces an earlier one, so the result is the highest level only if the
    // table lists a kind's rows in rising order. A negative level counts as 0.
    if (std::cmp_equal(row->getId(), cid)) maximum = static_cast<uint32_t>(std::max(row->getLevel(), 0));
  }
  return maximum;
}

void showStars(ItemIcon* icon, uint32_t cid, uint32_t stars) {
  if (!icon) return;
  icon->setCid(static_cast<int>(cid));
  icon->setShowStar(true);
  icon->setStar(static_cast<int>(stars));
  icon->setTouchEnabled(false);
}

}  // namespace

bool ForgeTreasureAwake::init() {
  if (!initWithLxml("equipment/treasure_awake.xml")) return false;
  ignoreAnchorPointForPosition(true);
  onClick("btn_awake", [this] { onAwakeClicked(); });
  onClick("btn_return", [this] { onAwakeReturnClicked(); });
  onClick("btn_top_return", [this] { onAwakeReturnClicked(); });

  onReply(eMessageItem_TrumpAwake_C, [this](CommData&) { showAwoken(); });
  // The click has disabled the button, and a refusal brings no reload, so it is enabled again here
  // for another try.
  onRefusal(eMessageItem_TrumpAwake_C, [this](CommData& refusal) {
    setUsable("btn_awake", true);
    toastIfRefused(&refusal);
  });
  onReply(eMessageItem_TrumpAwakeReturn_C, [this](CommData&) { showReturned(); });
  const auto reload = [this](CommData&) {
    if (entityId() != 0) load(entityId());
  };
  onReply(eMessageRole_PropChange_S, reload);
  onReply(eMessageItem_BagChangeList_S, reload);
  return true;
}

void ForgeTreasureAwake::load(uint64_t entityId) {
  setEntityId(entityId);
  const TreasureItemVO* shown = treasure();
  if (!shown) return showEmpty();
  const uint32_t awake = shown->getAwakeLevel();
  const uint32_t cid = shown->getCid();
  // A treasure not yet awakened has no row of its own to show, so it borrows row 1; the unlocked
  // count of 0 then greys the whole list.
  const uint32_t current = std::max(awake, 1u);
  const uint32_t maximum = maximumOf(cid);
  const ItemWakeCfg* currentRow = rules::awakeRow(cid, current);
  const ItemWakeCfg* nextRow = rules::awakeRow(cid, awake + 1);
  // A kind with its rows missing shows as fully awakened.
  const bool below = current < maximum && nextRow;

  for (const char* id : {"img_arrow_up", "box_next_icon", "img_arrow_down", "box_next", "box_stuff_op"}) {
    setShown(id, below);
  }
  setShown("box_stuff_top", !below);
  setShown("box_current_icon", true);
  // The same two boxes serve both arrangements: at a fixed left edge beside the next level, or
  // centred by percentage when there is none. The anchor setting has to change with the way of
  // positioning, so both are set on each load.
  if (auto* box = find("box_current_icon")) box->ignoreAnchorPointForPosition(below);
  if (auto* box = find("box_current")) box->ignoreAnchorPointForPosition(below);
  if (below) {
    if (auto* box = find("box_current_icon")) box->setLeft(kCurrentIconLeft);
    if (auto* box = find("box_current")) box->setLeft(kCurrentListLeft);
    showBelowMaximum(*shown, *nextRow);
  } else {
    if (auto* box = find("box_current_icon")) box->setPercentX(kCentredIcon);
    if (auto* box = find("box_current")) box->setPercentX(kCentredList);
  }
  if (auto* name = find<ItemLabel>("item_current_name")) name->setCid(cid);
  showStars(find<ItemIcon>("item_current_icon"), cid, awake);
  forge::fillAwakeLines(find("box_current"), currentRow ? currentRow->getAttributes() : std::vector<std::vector<int>>{},
                        awake, false);
  // Usable again after each load as long as a next level exists, which also ends the lock set by a
  // click.
  setUsable("btn_awake", below);
}

void ForgeTreasureAwake::showEmpty() {
  // Nothing of a treasure shown before may stay.
  for (const char* id : {"img_arrow_up", "box_next_icon", "img_arrow_down", "box_next", "box_stuff_op", "box_stuff_top",
                         "box_current_icon"}) {
    setShown(id, false);
  }
  if (auto* box = find("box_current")) box->removeAllWidget();
  if (auto* box = find("box_next")) box->removeAllWidget();
  setUsable("btn_awake", false);
}

// Fills the half of the tab for the next level. Called only when its row exists and the maximum
// has not been reached.
void ForgeTreasureAwake::showBelowMaximum(const TreasureItemVO& shown, const ItemWakeCfg& next) {
  const uint32_t awake = shown.getAwakeLevel();
  const uint32_t cid = shown.getCid();
  if (auto* name = find<ItemLabel>("item_next_name")) name->setCid(cid);
  showStars(find<ItemIcon>("item_next_icon"), cid, awake + 1);

  for (size_t i = 0; i < 2; ++i) {
    // Each entry is an item id and the number needed. A row may list fewer than two; the missing
    // place then gives an entry too short to use, and its icon and number are hidden.
    const std::vector<int> material = rules::elementOr(next.getMaterial(), i);
    const std::string number = std::to_string(i + 1);
    const bool listed = material.size() >= 2;
    setShown("stuff_icon_" + number, listed);
    setShown("stuff_num_" + number, listed);
    if (!listed) continue;
    if (auto* icon = find<ItemIcon>("stuff_icon_" + number)) {
      icon->setCid(material[0]);
      icon->setShowDetail(true);
      icon->setTipsType(TipsType::Origin);
    }
    const uint32_t owned = bag().getItemNum(static_cast<uint32_t>(material[0]));
    setText("stuff_num_" + number, formatText("%d/%d", owned, material[1]));
    // With 3 owned and 5 needed the label reads 3/5 in red. The owned count is unsigned and the
    // needed one signed, hence the comparison that respects the sign.
    setTextColor("stuff_num_" + number,
                 std::cmp_greater_equal(owned, material[1]) ? engine::Color::kWhite : engine::Color::kRed);
  }
  // The price holds the kind of currency first and the amount second.
  const std::vector<int>& price = next.getWakecost();
  setText("text_cost", rules::elementOr(price, 1));
  setTextColor("text_cost", isEnoughCoin(next) ? engine::Color::kWhite : engine::Color::kRed);
  setImage("img_cost", rules::elementOr(price, 0) == kPaidInCoins ? "comm1/icon_coin.png" : "comm1/icon_soul.png");
  // At awake level 0 there is no step to give back.
  setUsable("btn_return", awake != 0);
  forge::fillAwakeLines(find("box_next"), next.getAttributes(), awake + 1, false);
}

// A price of an unknown kind counts as one the player can't pay, so its cost is shown in red.
bool ForgeTreasureAwake::isEnoughCoin(const ItemWakeCfg& row) {
  const std::vector<int>& price = row.getWakecost();
  const int amount = rules::elementOr(price, 1);
  switch (rules::elementOr(price, 0)) {
    case kPaidInCoins: return std::cmp_greater_equal(player().getGameCoin(), amount);
    case kPaidInMoney: return std::cmp_greater_equal(player().getMoney(), amount);
    default: return false;
  }
}

std::string ForgeTreasureAwake::getCoinRichText(const ItemWakeCfg& row) {
  const std::vector<int>& price = row.getReturncost();
  // The amount comes first and the currency kind picks the picture: a cost of {1, 500} gives 500
  // followed by coin_m_1.png.
  return formatText("%d<img src='comm1/coin_m_%d.png' />", rules::elementOr(price, 1), rules::elementOr(price, 0));
}

std::string ForgeTreasureAwake::getReturnStuffRichText(const ItemWakeCfg& row) {
  std::string text;
  for (const std::vector<int>& entry : row.getReturnmaterial()) {
    if (entry.size() < 2) continue;
    const auto* item = cfgRow<ItemCfg>(entry[0]);
    // The comma stands outside the font element, so dropping the last character leaves the markup
    // whole.
    text +=
        formatText("<font color='#2a9dff' size='24'>%s</font>,", countedName(item ? item->getName() : "", entry[1]));
  }
  if (!text.empty()) text.pop_back();  // the comma after the last material
  return text;
}

void ForgeTreasureAwake::onAwakeClicked() {
  const TreasureItemVO* shown = treasure();
  if (!shown) return;
  // Materials are checked for the level to be reached, one above the current, to match what the
  // tab lists.
  if (!dressRules().isEnoughAwakeStuff(shown->getCid(), shown->getAwakeLevel() + 1)) {
    return ToastView::Toast(equipTip("not_enough_stuff"));
  }
  // The price is the server's to refuse; the tab shows it in red.
  if (requests::awakeTreasure(entityId())) setUsable("btn_awake", false);
}

void ForgeTreasureAwake::onAwakeReturnClicked() {
  const TreasureItemVO* shown = treasure();
  if (!shown) return;
  // The row of the level held now, because giving back undoes the latest step: at level 3 the
  // alert names the costs and materials of row 3.
  const ItemWakeCfg* row = rules::awakeRow(shown->getCid(), shown->getAwakeLevel());
  if (!row) return;
  const std::string message = formatText(equipTip("awake_return"), getCoinRichText(*row), getReturnStuffRichText(*row));
  // The alert can be answered after this tab has gone, so the callback is guarded by the tab's
  // lifetime.
  AlertView::Alert(message, -1, true, guarded(this, [this](int) { requests::unawakeTreasure(entityId()); }));
}

void ForgeTreasureAwake::showAwoken() {
  // Loading first puts the new stars and lists in place behind the popup. The popup gets the id
  // and looks the treasure up by itself.
  load(entityId());
  changeLeftPower();
  freshLeft();
  if (auto* popup = ForgeAwakeResult::create(entityId())) ViewMgr::getInstance()->showPanel(popup);
  Sound::getInstance()->playEffect(CfgMgr::getInstance()->getSoundOptionSound("fusion"));
}

void ForgeTreasureAwake::showReturned() {
  load(entityId());
  changeLeftPower();
  freshLeft();
  const TreasureItemVO* shown = treasure();
  if (!shown) return;
  // The row of the level that has been given back.
  const ItemWakeCfg* row = rules::awakeRow(shown->getCid(), shown->getAwakeLevel() + 1);
  if (!row) return;
  for (const std::vector<int>& entry : row->getReturnmaterial()) {
    // Entries without a count are passed over here just as in the alert's text, so both name the
    // same items.
    if (entry.size() < 2) continue;
    BubbleView::bubble(BubbleInfo::Type::Item, static_cast<uint32_t>(entry[0]), entry[1], 0, 2.0f);
  }
}

}  // namespace velmora
