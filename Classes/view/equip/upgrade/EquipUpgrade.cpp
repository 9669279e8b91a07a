/*
 * Shows one piece of gear in one of three states (empty, upgradable, top quality) and carries out
 * its upgrade. load() picks the state, and replies about role properties or bag changes run it
 * again, so counts and colours follow the player's stock. A click passes through upgrade(), which
 * checks material before gold and sends the request. The reply starts resultEffect(), which after
 * a short wait opens the result popup and reloads the tab. busy_ spans that wait: it holds back
 * further clicks and reloads, and load() clears it.
 */
#include "Classes/view/equip/upgrade/EquipUpgrade.h"

#include "Classes/app/Sound.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/base/Actions.h"
#include "Classes/base/Lang.h"
#include "Classes/base/util/Guarded.h"
#include "Classes/comm/CommData.h"
#include "Classes/comm/requests/Item.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ForgeRecords.h"
#include "Classes/config/records/ItemRecords.h"
#include "Classes/model/dataInfo/item/EquipInfo.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/rules/ForgePrices.h"
#include "Classes/view/common/popup/BuyMgr.h"
#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/common/widget/icon/ItemIcon.h"
#include "Classes/view/common/widget/label/ItemLabel.h"
#include "Classes/view/equip/common/Flash.h"
#include "Classes/view/equip/common/ForgeTexts.h"
#include "Classes/view/equip/panel/EquipLeft.h"
#include "Classes/view/equip/upgrade/EquipUpgradeResult.h"
#include "lumo/lxml/WidgetHelper.h"
#include "lumo/widget/Label.h"

namespace velmora {
namespace {

// Upper limit of lines in the tab: power takes the first, which leaves five for attributes.
// showProp() drops lines beyond that.
constexpr size_t kUpgradeRows = 6;
// Seconds between the server's reply and the result popup, during which busy_ is set.
constexpr float kEffectWait = 0.4f;
constexpr float kPropWidth = 440;
// An attribute row's id is series * 100 + quality, so series 12 at quality 3 is row 1203. The
// scheme has room for qualities below 100.
constexpr int kSeriesStride = 100;
constexpr Color kShortColor{0xff, 0x00, 0x00};
constexpr Color kEnoughColor{0xff, 0xff, 0xff};

/// The rows of this tab do not flash: no widget has the id "-".
const AttributeRowIds kRowIds{
    .title = "attr_name", .now = "attr_value", .arrow = "attr_arrow", .next = "prop_next_alue", .flash = "-"};

// A piece of top quality has no next row to look up, so callers test this before they compute
// anything for the next quality.
bool upgradable(const EquipmentItemVO& piece) { return piece.getQuality() < rules::kTopEquipQuality; }

// The sort id is what the qualities of one series have in common; the piece's own cid differs with
// quality. Gives 0 if the piece has no config row.
uint32_t seriesOf(const EquipmentItemVO& piece) {
  const auto* row = cfgRow<ItemEquipmentCfg>(static_cast<int>(piece.getCid()));
  return row ? static_cast<uint32_t>(row->getSortid()) : 0;
}

}  // namespace

bool EquipUpgrade::init() {
  if (!initWithLxml("equipment/equip_upgrade.xml")) return false;
  ignoreAnchorPointForPosition(true);
  // The handlers capture this and read entityId() when they run, so they act on the piece shown at
  // that moment and need no new registration after load().
  onClick("btn_upgrade", [this] { upgrade(); });
  onReply(eMessageItem_Upgrade_C, [this](CommData&) { resultEffect(); });
  const auto reload = [this](CommData&) {
    // While the effect runs its last step reloads; a reload now would cancel the result.
    if (entityId() != 0 && !busy_) load(entityId());
  };
  onReply(eMessageRole_PropChange_S, reload);
  onReply(eMessageItem_BagChangeList_S, reload);
  return true;
}

void EquipUpgrade::load(uint64_t entityId) {
  // The pending result is an action of this node, so loading another piece during the effect drops
  // its popup. busy_ has to be cleared along with it, since the step that would have done so no
  // longer runs.
  stopAllActions();  // also a result that has not opened yet
  busy_ = false;
  // A piece that has left the bag is stored as id 0. That shows the empty state and also makes the
  // reload handler skip until another piece is loaded.
  setEntityId(bag().getEquipment(entityId) ? entityId : 0);
  const EquipmentItemVO* piece = item();
  if (!piece) return showEmpty();
  if (upgradable(*piece)) {
    showProp(*piece);
    showItem(*piece);
  } else {
    showFullLvItem(*piece);
    showProp(*piece);
  }
}

// The three show functions share the same widgets and can follow one another in any order. Both
// boxes are therefore shown and moved back to 25 and 75 percent here, because showFullLvItem()
// hides the right one and centres the left.
void EquipUpgrade::showEmpty() {
  setShown("now_box", true);
  if (auto* box = find("now_box")) box->setPercentX(25);
  setShown("next_box", true);
  if (auto* box = find("next_box")) box->setPercentX(75);
  for (const char* id :
       {"now_item", "now_item_name", "next_item", "next_item_name", "prop_info", "not_max_panel", "full_level"}) {
    setShown(id, false);
  }
  for (const char* id : {"item_arrow", "tips_info", "no_item"}) setShown(id, true);
}

void EquipUpgrade::showItem(const EquipmentItemVO& piece) {
  if (auto* box = find("now_box")) box->setPercentX(25);
  if (auto* box = find("next_box")) box->setPercentX(75);
  for (const char* id : {"now_box", "now_item", "now_item_name", "item_arrow", "next_box", "next_item",
                         "next_item_name", "prop_info", "not_max_panel"}) {
    setShown(id, true);
  }
  setShown("tips_info", false);
  if (auto* icon = find<ItemIcon>("now_item")) icon->setData(&piece);
  if (auto* name = find<ItemLabel>("now_item_name")) name->setData(&piece);
  // The next item exists only as a config id, so its icon and name are set by cid, while the
  // current side is filled from the piece itself.
  const uint32_t next = equipRules().queryUpgradeCid(piece);
  if (auto* icon = find<ItemIcon>("next_item")) icon->setCid(static_cast<int>(next));
  if (auto* name = find<ItemLabel>("next_item_name")) name->setCid(next);
  // Has to come after the loop above, which shows "not_max_panel": this call hides the panel again
  // if the piece has no material row.
  getUpgradeMaterial(piece);
}

// Without a next quality the single box moves to the middle, and the arrow, the second box and the
// price panel disappear.
void EquipUpgrade::showFullLvItem(const EquipmentItemVO& piece) {
  setShown("now_box", true);
  if (auto* box = find("now_box")) box->setPercentX(50);
  for (const char* id : {"now_item", "now_item_name", "prop_info", "tips_info", "full_level"}) setShown(id, true);
  for (const char* id : {"item_arrow", "next_box", "not_max_panel", "no_item"}) setShown(id, false);
  if (auto* icon = find<ItemIcon>("now_item")) icon->setData(&piece);
  if (auto* name = find<ItemLabel>("now_item_name")) name->setData(&piece);
}

// Builds one line for power and one for each valid attribute, with the value now and at the next
// quality. The current attributes decide which lines there are; one that the next quality lacks
// gets 0 there. For a piece of top quality each next value is 0, and showProp() leaves that column
// out.
std::vector<EquipUpgrade::attributeEx> EquipUpgrade::getAttribute(const EquipmentItemVO& piece) {
  AttributeVO::Dict current;
  piece.getAttribute().getValidDict(current);
  const uint32_t quality = piece.getQuality();
  AttributeVO::Dict next;
  int nextPower = 0;
  if (upgradable(piece)) {
    // The next quality is read from config: series 12 at quality 3 uses row 12 * 100 + 3 + 1 =
    // 1204, at the piece's present level.
    const AttributeVO after = AttributeVO::create(seriesOf(piece) * kSeriesStride + quality + 1, piece.getLevel());
    after.getDict(next);
    // Power is worked out on a copy that also holds the extra and gem attributes, as these stay
    // with the piece. The lines themselves use the dictionary taken before the additions, so they
    // show the base values.
    AttributeVO total = after;
    total += piece.getAttributeExtra();
    total += piece.getAttributeGem();
    nextPower = total.calPower();
  }
  std::vector<attributeEx> rows{{AttributeLine::kPower, static_cast<int>(piece.getPower()), nextPower}};
  for (const auto& [id, value] : current) rows.push_back({id, value, next.contains(id) ? next.at(id) : 0});
  return rows;
}

void EquipUpgrade::showProp(const EquipmentItemVO& piece) {
  lumo::Widget* box = find("prop_info");
  makeAttributeRows(box, "equipment/equip_upgrade_prop.xml", kUpgradeRows, rows_);
  // Rows are kept between loads, so they are hidden first; otherwise a piece with fewer attributes
  // would show leftover lines of the one before.
  for (lumo::Widget* row : rows_) row->setVisible(false);
  const bool next = upgradable(piece);
  if (box) {
    if (next) {
      // With two columns the box has a fixed width; with one it gives the width up, so that the
      // narrower content is not laid out as if the second column were there.
      box->setContentSize({kPropWidth, box->getContentSize().height});
    } else {
      box->ignoreWidth();
    }
  }
  const std::vector<attributeEx> lines = getAttribute(piece);
  for (size_t i = 0; i < std::min(lines.size(), rows_.size()); ++i) {
    showAttributeLine(rows_[i], lines[i], next, false, kRowIds);
    if (auto* title = dynamic_cast<lumo::Label*>(lumo::WidgetHelper::findWidgetByID(rows_[i], "prop_next_name"))) {
      title->setText(forge::attrTitle(lines[i].id));
      title->setVisible(next);
    }
  }
}

void EquipUpgrade::getUpgradeMaterial(const EquipmentItemVO& piece) {
  // Without a material row there is no price to show, so the whole panel goes instead of keeping
  // the numbers of an earlier piece.
  const ItemUpgradeCfg* row = equipRules().queryUpgradeMaterials(piece);
  if (!row) return setShown("not_max_panel", false);
  const uint32_t have = bag().getItemNum(static_cast<uint32_t>(row->getMaterial()));
  if (auto* icon = find<ItemIcon>("material_item")) {
    icon->setCid(row->getMaterial());
    icon->setShowDetail(true);
    icon->setTipsType(TipsType::Origin);
  }
  setText("material_num", std::to_string(have) + "/" + std::to_string(row->getNum()));
  // Counts from the bag are unsigned and config numbers may be signed, hence the std::cmp
  // functions, which compare by value. Having 3 of 5 gives "3/5" in red; 5 of 5 is white, as equal
  // is enough.
  setTextColor("material_num", std::cmp_less(have, row->getNum()) ? kShortColor : kEnoughColor);
  setTextColor("labelCost", std::cmp_less(player().getGameCoin(), row->getGamecoin()) ? kShortColor : kEnoughColor);
  setText("labelCost", row->getGamecoin());
}

void EquipUpgrade::upgrade() {
  const EquipmentItemVO* piece = item();
  if (!piece || busy_) return;
  // Price and stock are read again at the click, not taken from the labels. Material comes first,
  // so a player short of both sees the material message and is not sent to buy gold.
  const ItemUpgradeCfg* row = equipRules().queryUpgradeMaterials(*piece);
  if (!row || !upgradable(*piece)) return;
  if (std::cmp_less(bag().getItemNum(static_cast<uint32_t>(row->getMaterial())), row->getNum())) {
    return forge::toast("upgrade", "noMaterial");
  }
  if (std::cmp_greater(row->getGamecoin(), player().getGameCoin())) {
    BuyMgr::getInstance()->Buy(BuyMgr::BuyType::CoinsShort, Lang::get("view", "buy", "label", "extra"), {}, nullptr);
    return;
  }
  requests::upgradeEquipment(entityId());
}

// Runs once the server has accepted the upgrade. The popup opens before load(), and load() clears
// busy_; the left side is refreshed last, when the tab already shows the new quality.
void EquipUpgrade::resultEffect() {
  Sound::getInstance()->playEffect(CfgMgr::getInstance()->getSoundOptionSound("gem"));
  forge::replay(find<Armature>("arma_update"), "UpgradeEquip");
  busy_ = true;
  runAction(act::sequence(act::delay(kEffectWait), act::call([this] {
                            openResultPanel();
                            load(entityId());
                            changeLeftPower();
                            freshLeft();
                          })));
}

// Searches the item table for a row of the same series whose quality is one lower: for quality 4
// in series 12, the row with sort id 12 and quality 3. Quality 1 or less has no predecessor and
// returns before the search.
uint32_t EquipUpgrade::getCidByQuality(const EquipmentItemVO& piece) {
  if (piece.getQuality() <= 1) return 0;
  const auto* row = cfgRow<ItemEquipmentCfg>(static_cast<int>(piece.getCid()));
  if (!row) return 0;
  const auto* previous = cfgRowIf<ItemEquipmentCfg>([&](const ItemEquipmentCfg& other) {
    return other.getSortid() == row->getSortid() && std::cmp_equal(other.getQuality(), piece.getQuality() - 1);
  });
  return previous ? static_cast<uint32_t>(previous->getId()) : 0;
}

void EquipUpgrade::openResultPanel() {
  const EquipmentItemVO* piece = item();
  if (!piece) return;
  // The bag already holds the upgraded piece, so the old state is derived backwards from the new
  // one. Level is the same on both sides, since the step changes quality alone.
  const EquipUpgradeResult::Data from{entityId(), getCidByQuality(*piece), piece->getLevel(), piece->getQuality() - 1};
  const EquipUpgradeResult::Data to{entityId(), piece->getCid(), piece->getLevel(), piece->getQuality()};
  EquipUpgradeResult* popup = EquipUpgradeResult::create();
  if (!popup) return;
  // The popup may outlive the workshop, and the tab with it.
  popup->load(entityId(), from, to, guarded(this, [this] {
                changeLeftPower();
                freshLeft();
              }));
  ViewMgr::getInstance()->showPanel(popup);
}

}  // namespace velmora
