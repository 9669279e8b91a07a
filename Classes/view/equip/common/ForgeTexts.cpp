/*
 * Composes the wording of the forging screens from language texts and configuration rows. Most
 * functions look up a row by id and fall back to an empty text, 0 or a plain attribute title when
 * there is none. The gem texts build on each other: gemLine() uses gemBonusText(), which passes
 * through extraText().
 */
#include "Classes/view/equip/common/ForgeTexts.h"

#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ForgeRecords.h"
#include "Classes/config/records/ItemRecords.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/model/vo/AttributeVO.h"
#include "Classes/model/vo/ItemTypeEnum.h"
#include "Classes/view/common/popup/ToastView.h"

namespace velmora::forge {
namespace {

constexpr std::string_view kWideColon = "\xef\xbc\x9a";

/// The first VIP level that opens the hole; 0 when none does.
int vipLevelOpening(uint32_t hole) {
  for (const VipCfg* row : cfgRows<VipCfg>()) {
    // The first match in the order of the table wins, and rows after it are not looked at.
    if (rules::elementOr(row->getHolesopen(), hole) == 1) return row->getLevel();
  }
  return 0;
}

}  // namespace

std::string text(std::string_view section, std::string_view key) {
  return Lang::get("view", "equipment", section, key);
}

void toast(std::string_view section, std::string_view key) { ToastView::Toast(text(section, key)); }

std::string attrTitle(uint32_t id) { return Lang::get("view", "equip", "attrTitle", std::to_string(id)); }

// The two checks run one after the other, so a title that ends in a narrow colon followed by a
// wide one loses both.
std::string withoutColon(std::string_view title) {
  if (title.ends_with(kWideColon)) title.remove_suffix(kWideColon.size());
  if (title.ends_with(':')) title.remove_suffix(1);
  return std::string(title);
}

std::string extraText(uint32_t extraId, int value) {
  const auto* row = cfgRow<ItemExtravalueCfg>(static_cast<int>(extraId));
  // Extra ids are attribute ids shifted by kExtraIdBase; an id not above the base gives attribute
  // 0 instead of wrapping round.
  const uint32_t attribute = extraId > kExtraIdBase ? extraId - kExtraIdBase : 0;
  return (row ? row->getDesc() : attrTitle(attribute)) + "+" + AttributeVO::getAttrDesc(attribute, value);
}

std::string gemBonusText(uint32_t gemCid) {
  const auto* gem = cfgRow<ItemGemCfg>(static_cast<int>(gemCid));
  if (!gem) return {};
  const auto& attributes = gem->getAttributes();
  // The gem's first attribute row holds the id and then the value: {3, 25} becomes extra id
  // kExtraIdBase + 3 with value 25.
  const int attribute = rules::cellAt(attributes, 0, 0);
  return extraText(static_cast<uint32_t>(attribute) + kExtraIdBase, rules::cellAt(attributes, 0, 1));
}

int gemLevel(uint32_t gemCid) {
  const auto* gem = cfgRow<ItemGemCfg>(static_cast<int>(gemCid));
  return gem ? gem->getLevel() : 0;
}

std::string gemLine(uint32_t gemCid) { return "LV " + std::to_string(gemLevel(gemCid)) + ": " + gemBonusText(gemCid); }

std::string gemHoleCondition(uint32_t hole) {
  // The hole number itself is the row index into the option's list.
  const int level = rules::cellAt(CfgMgr::getInstance()->getGameOptionIntList2("slotUnlock"), hole, 0);
  const int vip = vipLevelOpening(hole);
  std::string condition;
  if (level > 0) condition = formatText(text("inset", "enhanceLevel"), level);
  if (vip > 0) {
    // The joined text is formatted a second time, so the level must already be filled in: for
    // level 20 and VIP 3 the first call puts in 20 and this one 3.
    condition = level > 0 ? formatText(condition + text("inset", "vipLevel"), vip)
                          : formatText(text("inset", "vipLevel2"), vip);
  }
  return condition + text("inset", "openLabel");
}

std::string gemTypePicture(int gemType) {
  const auto* slot = cfgRow<ItemSlotCfg>(gemType);
  return slot && !slot->getIcon().empty() ? "res/" + slot->getIcon() : "";
}

std::string itemDescription(uint32_t cid) {
  const auto* item = cfgRow<ItemCfg>(static_cast<int>(cid));
  if (!item) return {};
  std::string description = item->getDesc();
  // The placeholders are filled in a copy, so the configuration row keeps them.
  ItemInfo::replaceDesc(description, cid);
  return description;
}

}  // namespace velmora::forge
