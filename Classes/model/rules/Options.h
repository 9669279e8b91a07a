#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Classes/config/CfgMgr.h"
#include "Classes/config/CfgUtil.h"
#include "Classes/config/records/SystemRecords.h"

namespace velmora::rules {

// The game options in short. One that is missing reads as 0 or empty.

inline const std::string& optionText(std::string_view name) { return CfgMgr::getInstance()->getGameOption(name); }
inline int optionInt(std::string_view name) { return CfgMgr::getInstance()->getGameOptionInt(name); }
inline float optionFloat(std::string_view name) { return CfgMgr::getInstance()->getGameOptionFloat(name); }
inline std::vector<int> optionList(std::string_view name) { return CfgMgr::getInstance()->getGameOptionIntList(name); }
/// An option that counts or prices something: never below 0.
inline uint32_t optionCount(std::string_view name) { return static_cast<uint32_t>(std::max(0, optionInt(name))); }
inline std::vector<std::vector<int>> optionRows(std::string_view name) {
  return CfgMgr::getInstance()->getGameOptionIntList2(name);
}

/// The options that are found by their row's id, whatever the row is named.
enum class OptionRow : int {
  BaseStrength = 16,      ///< the strength limit before the levels add to it
  QuizSteps = 36,         ///< [right answers, pack] of each step of the quiz's prizes
  BossRevivePrices = 50,  ///< the money of the first, second ... revive at the world boss
};

inline const std::string& optionText(OptionRow id) {
  static const std::string kAbsent;
  const auto* row = cfgRow<GameoptionCfg>(static_cast<int>(id));
  return row ? row->getValue() : kAbsent;
}
inline int optionInt(OptionRow id) { return CfgUtil::readInt(optionText(id)); }
inline std::vector<int> optionList(OptionRow id) { return CfgUtil::readIntList(optionText(id)); }
inline std::vector<std::vector<int>> optionRows(OptionRow id) { return CfgUtil::readIntList2(optionText(id)); }

}  // namespace velmora::rules
