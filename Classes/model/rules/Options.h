#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Classes/config/CfgMgr.h"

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

}  // namespace velmora::rules
