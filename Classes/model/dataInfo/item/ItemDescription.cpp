/*
 * Replaces placeholders such as "##num##" in item descriptions by numbers from the config tables.
 * replaceDesc makes one pass for each kind of placeholder, and fillPlaceholders scans the text and
 * asks that kind's function for the value of each key. Such a function returns the key itself when
 * it finds no row or column, and the placeholder then stays in the text. Equipment and treasure
 * keys both end up in statValue.
 */
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "Classes/base/util/Numbers.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ItemRecords.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/model/rules/StatColumns.h"
#include "lumo/util/StringUtil.h"

namespace velmora {

// The part of ItemInfo that fills the placeholders of item descriptions.

namespace {

constexpr std::string_view kMark = "##";

/// The stat columns that a description shows as they are; all others are hundredths.
constexpr std::array<std::string_view, 6> kWholeStats = {
    "hp", "attack", "defence", "damageup_percent", "damagedown_percent", "sp"};

std::string twoDecimals(double number) { return lumo::StringUtil::format("%.2f", number); }

template <class Row>
std::string statValue(const std::string& key, const Row& row) {
  for (const rules::StatColumn& column : rules::statColumns(row)) {
    if (column.name != key) continue;
    // A value of 1250 reads "12.50" unless the column is listed in kWholeStats.
    return rules::contains(kWholeStats, column.name) ? std::to_string(column.value) : twoDecimals(column.value / 100.0);
  }
  return key;
}

/// Replaces each `opening` + key + "##" on one line by the key's value, unless that is the key itself.
void fillPlaceholders(std::string& text, std::string_view opening, uint32_t cid,
                      std::string (*valueOf)(const std::string&, uint32_t)) {
  size_t start = 0;
  while ((start = text.find(opening, start)) != std::string::npos) {
    const size_t keyStart = start + opening.size();
    const size_t keyEnd = text.find(kMark, keyStart);
    // With no closing mark ahead, nothing further on can be a complete placeholder either.
    if (keyEnd == std::string::npos) return;

    const std::string key = text.substr(keyStart, keyEnd - keyStart);
    const size_t end = keyEnd + kMark.size();
    if (key.find('\n') != std::string::npos) {
      // Moves on by one character only, because the mark that ended this key may open a real
      // placeholder: in "##a", a line break, "b##num##", the second mark starts "num".
      ++start;
    } else if (const std::string value = valueOf(key, cid); value != key) {
      // `start` stays put, so the search resumes at the inserted value. The values are plain
      // numbers without "##", so they cannot match again.
      text.replace(start, end - start, value);
    } else {
      // Skips the unfilled placeholder with its closing mark; otherwise the same one would be
      // found forever.
      start = end;
    }
  }
}

}  // namespace

void ItemInfo::replaceDesc(std::string& text, uint32_t cid) {
  // The Item opening "##" also matches the two longer ones. What the first passes leave unfilled
  // reaches the Item pass as a key like "equipment,hp", which no item column has, so it stays.
  for (const DescType type : {DescType::Equipment, DescType::Treasure, DescType::Item}) replaceRegexp(text, cid, type);
}

void ItemInfo::replaceRegexp(std::string& text, uint32_t cid, DescType type) {
  switch (type) {
    case DescType::Item: return fillPlaceholders(text, kMark, cid, getItemValue);
    case DescType::Equipment: return fillPlaceholders(text, "##equipment,", cid, getEquipValue);
    case DescType::Treasure: return fillPlaceholders(text, "##treasure,", cid, getTreasureValue);
  }
}

std::string ItemInfo::getItemValue(const std::string& key, uint32_t cid) {
  static const std::map<std::string_view, int (ItemCfg::*)() const> kColumns = {
      {"userlv", &ItemCfg::getUserlv},       {"quality", &ItemCfg::getQuality}, {"num", &ItemCfg::getNum},
      {"pack_id", &ItemCfg::getPack_id},     {"timebar", &ItemCfg::getTimebar}, {"use_times", &ItemCfg::getUse_times},
      {"inten_exp", &ItemCfg::getInten_exp}, {"price", &ItemCfg::getPrice},     {"spec1", &ItemCfg::getSpec1},
      {"spec2", &ItemCfg::getSpec2}};

  const auto* row = cfgRow<ItemCfg>(cid);
  if (!row) return key;
  // spec3 is a float and cannot join the table of int getters. A value of 3.0 reads "3", and 2.5
  // reads "2.50".
  if (key == "spec3") {
    const float value = row->getSpec3();
    return std::trunc(value) == value ? std::to_string(rules::truncate<int>(value)) : twoDecimals(value);
  }
  const auto* column = rules::entryAt(kColumns, key);
  // `column` points to a map value that is itself a member pointer, hence the two stars.
  return column ? std::to_string((row->**column)()) : key;
}

std::string ItemInfo::getEquipValue(const std::string& key, uint32_t cid) {
  const auto* row = cfgRow<ItemEquipmentCfg>(cid);
  return row ? getCustomValue(key, *row) : key;
}

std::string ItemInfo::getTreasureValue(const std::string& key, uint32_t cid) {
  const auto* row = cfgRow<ItemTreasureCfg>(cid);
  return row ? getCustomValue(key, *row) : key;
}

std::string ItemInfo::getCustomValue(const std::string& key, const ItemEquipmentCfg& row) {
  return statValue(key, row);
}

std::string ItemInfo::getCustomValue(const std::string& key, const ItemTreasureCfg& row) { return statValue(key, row); }

}  // namespace velmora
