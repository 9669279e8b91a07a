#pragma once

#include <array>
#include <string_view>

#include "Classes/config/BaseCfg.h"
#include "Classes/model/vo/AttributeVO.h"

namespace velmora::rules {

struct StatColumn {
  std::string_view name;
  int value;
};

/// The stat columns of an attribute, equipment or treasure row, in the order of the attribute ids.
template <class Record>
std::array<StatColumn, AttributeVO::kCount> statColumns(const Record& row) {
#define VELMORA_STAT_ENTRY(Kind, name, Name) StatColumn{#name, row.get##Name()},
  return {VELMORA_STAT_COLUMNS(VELMORA_STAT_ENTRY)};
#undef VELMORA_STAT_ENTRY
}

}  // namespace velmora::rules
