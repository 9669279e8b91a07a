/*
 * Shows a piece of equipment with its values at the present and the next level, and enhances it
 * once or by one key. load() chooses the piece and redraws everything; a button press goes through
 * the checks in enhance() and sends a request. The reply starts a timed effect that counts the
 * rows to their new values and ends in another load(). busy_ is set for the length of that effect
 * and blocks both buttons and reloads caused by property changes.
 */
#include "Classes/view/equip/enhance/EquipEnhance.h"

#include "Classes/app/Sound.h"
#include "Classes/app/guide/Guides.h"
#include "Classes/base/Actions.h"
#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/comm/CommData.h"
#include "Classes/comm/requests/Item.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/model/dataInfo/item/EquipInfo.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/rules/ForgePrices.h"
#include "Classes/model/rules/ForgeRules.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/model/rules/VipRules.h"
#include "Classes/view/common/popup/BuyMgr.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/common/widget/icon/ItemIcon.h"
#include "Classes/view/common/widget/label/ItemLabel.h"
#include "Classes/view/equip/common/Flash.h"
#include "Classes/view/equip/common/ForgeTexts.h"
#include "Classes/view/equip/panel/EquipLeft.h"
#include "lumo/lxml/WidgetHelper.h"

namespace velmora {
namespace {

/// The power row, the level row and four attributes.
constexpr size_t kEnhanceRows = 6;
// In seconds, and used twice: the rows start to count after 0.4 and the tab is reloaded after 0.8.
constexpr float kEffectStep = 0.4f;
constexpr Color kShortColor{0xff, 0x00, 0x00};
constexpr Color kEnoughColor{0xff, 0xff, 0xff};

}  // namespace

bool EquipEnhance::init() {
  if (!initWithLxml("equipment/equip_enhance.xml")) return false;
  ignoreAnchorPointForPosition(true);
  onClick("btn_enhance", [this] { enhance(false); });
  onClick("btn_one_key_enhance", [this] { enhance(true); });

  onReply(eMessageItem_Enhance_C, [this](CommData&) {
    guide::complete(guide::kEnhance, 3);
    resultEffect();
  });
  onRefusal(eMessageItem_Enhance_C, [](CommData& refusal) {
    // After a refusal the guide's step is shown again, as enhance() had faded it out before
    // sending.
    toastIfRefused(&refusal);
    guide::show(guide::kEnhance, 3);
  });
  onReply(eMessageRole_PropChange_S, [this](CommData&) {
    // While the effect runs its last step redraws; a reload now would cut it short.
    if (entityId() != 0 && !busy_) load(entityId());
  });
  return true;
}

void EquipEnhance::load(uint64_t entityId) {
  // An id that is no equipment becomes 0, which the property change handler above takes for
  // nothing loaded.
  setEntityId(bag().getEquipment(entityId) ? entityId : 0);
  // Stopping the effect also drops its last step, the one that would have cleared busy_, so the
  // flag is reset by hand. Otherwise a piece chosen during the effect would leave the buttons
  // dead.
  stopAllActions();
  busy_ = false;
  freshLeft();
  if (const EquipmentItemVO* piece = item()) {
    showItem(*piece);
    showProp(*piece, false);
  } else {
    showEmpty();
  }
}

// Hides both the cost panel and the full level mark, since either may be left from the piece shown
// before.
void EquipEnhance::showEmpty() {
  for (const char* id : {"item_icon", "item_label", "prop_info", "not_max_panel", "full_level"}) setShown(id, false);
  setShown("tips_info", true);
  setShown("no_item", true);
}

void EquipEnhance::showItem(const EquipmentItemVO& piece) {
  for (const char* id : {"item_icon", "item_label", "prop_info"}) setShown(id, true);
  if (auto* icon = find<ItemIcon>("item_icon")) icon->setData(&piece);
  if (auto* name = find<ItemLabel>("item_label")) name->setData(&piece);

  const bool full = piece.getLevel() >= rules::kMaxEnhanceLevel;
  setShown("not_max_panel", !full);
  setShown("tips_info", full);
  setShown("full_level", full);
  setShown("no_item", false);
  // At the top level there is no next cost to ask for, and the panel that holds it is hidden.
  if (full) return;
  const uint32_t cost = equipRules().queryEnhanceCoin(piece);
  setText("labelCost", cost);
  setTextColor("labelCost", player().getGameCoin() < cost ? kShortColor : kEnoughColor);
}

// Gives the power line, the level line and then one line for each valid attribute of the piece. At
// level 30, below the maximum, the level line is {kEnhanceLevel, 30, 31}; at the maximum the
// values after are all 0.
std::vector<AttributeLine> EquipEnhance::getAttribute(const EquipmentItemVO& piece) const {
  AttributeVO::Dict current;
  piece.getAttribute().getValidDict(current);
  const uint32_t level = piece.getLevel();
  AttributeVO::Dict next;
  int nextPower = 0;
  if (level < rules::kMaxEnhanceLevel) {
    AttributeVO after = AttributeVO::create(piece.getCid(), level + 1);
    // Copied out before extras and gems are added: the attribute lines show what the level gives,
    // while the power below counts all three.
    after.getDict(next);
    after += piece.getAttributeExtra();
    after += piece.getAttributeGem();
    nextPower = static_cast<int>(after.calPower());
  }
  const bool top = level >= rules::kMaxEnhanceLevel;
  std::vector<AttributeLine> lines{
      {AttributeLine::kPower, static_cast<int>(piece.getPower()), nextPower},
      {AttributeLine::kEnhanceLevel, static_cast<int>(level), top ? 0 : static_cast<int>(level + 1)}};
  // An attribute that the next level lacks gets 0, as at() would throw for a missing key.
  for (const auto& [id, value] : current) lines.push_back({id, value, top || !next.contains(id) ? 0 : next.at(id)});
  return lines;
}

void EquipEnhance::showProp(const EquipmentItemVO& piece, bool counting) {
  makeAttributeRows(find("prop_info"), "equipment/equip_enhance_prop.xml", kEnhanceRows, rows_);
  // The piece shown before may have filled more rows than this one will.
  for (lumo::Widget* row : rows_) row->setVisible(false);
  const std::vector<AttributeLine> lines = getAttribute(piece);
  const bool next = piece.getLevel() < rules::kMaxEnhanceLevel;
  // Lines beyond the rows are dropped: six attributes make eight lines, and the last two find no
  // row among six.
  for (size_t i = 0; i < std::min(lines.size(), rows_.size()); ++i)
    showAttributeLine(rows_[i], lines[i], next, counting);
}

// Tells the player the reason for each refusal, so callers just stop on false.
bool EquipEnhance::canEnhance(const EquipmentItemVO& piece) const {
  const uint32_t level = piece.getLevel();
  // A piece may not pass the account's level: at account level 20 a piece of 19 can rise and one
  // of 20 cannot. A piece at the maximum skips this and gets the message below.
  if (level >= player().getLv() && level < rules::kMaxEnhanceLevel) {
    forge::toast("enhance", "lvLtAccountLv");
    return false;
  }
  if (level >= rules::kMaxEnhanceLevel) {
    forge::toast("enhance", "lvMax");
    return false;
  }
  // Coins that exactly match the cost are enough.
  if (equipRules().queryEnhanceCoin(piece) <= player().getGameCoin()) return true;
  BuyMgr::getInstance()->Buy(BuyMgr::BuyType::CoinsShort, Lang::get("view", "buy", "label", "enhance"), {}, nullptr);
  return false;
}

void EquipEnhance::enhance(bool oneKey) {
  const EquipmentItemVO* piece = item();
  if (!piece || busy_) return;
  if (oneKey) {
    constexpr auto kOneKey = &VipCfg::getFaststrengthen;
    // One-key enhancing is a VIP privilege, checked before level and coins. The refusal names the
    // first VIP level that grants it, both in the purchase offer and in the toast.
    if (!rules::vipGrants(player().getVipLv(), kOneKey, rules::VipSwitch::NotZero)) {
      const std::string text = formatText(forge::text("enhance", "oneKeyEnhanceOpen"),
                                          rules::firstVipLevelWith(kOneKey, rules::VipSwitch::NotZero));
      BuyMgr::getInstance()->Buy(BuyMgr::BuyType::MoneyShort, Lang::get("view", "buy", "label", "enhance"), text,
                                 nullptr);
      ToastView::Toast(text);
      return;
    }
  }
  if (!canEnhance(*piece)) return;
  // Comes after the checks, so a press that is refused here leaves the guide on the screen.
  if (!oneKey && isGuideRunning(guide::kEnhance)) NewbieMgr::getInstance()->fadeOutNewbie();
  const auto operate = oneKey ? rules::EnhanceOperate::OneKey : rules::EnhanceOperate::Once;
  requests::enhance(entityId(), static_cast<uint32_t>(operate));
}

void EquipEnhance::resultEffect() {
  Sound::getInstance()->playEffect(CfgMgr::getInstance()->getSoundOptionSound("strengthen"));
  // Set before the sequence starts and cleared by the load() in its last step.
  busy_ = true;
  stopAllActions();
  runAction(act::sequence({act::call([this] { forge::replay(find<Armature>("arm_enhance"), "EnhanceEquip"); }),
                           act::delay(kEffectStep), act::call([this] {
                             // The piece is looked up anew, since it may have left the bag during
                             // the delay.
                             if (const EquipmentItemVO* piece = item()) showProp(*piece, true);
                           }),
                           act::delay(kEffectStep), act::call([this] {
                             // Redraws level, cost and rows without counting, and frees the
                             // buttons before the guide moves on to step 4.
                             load(entityId());
                             freshLeft();
                             guide::show(guide::kEnhance, 4);
                           })}));
}

}  // namespace velmora
