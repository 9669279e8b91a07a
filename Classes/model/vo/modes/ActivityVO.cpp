/*
 * Splits the server's text at each bar and reads the parts by position, handing in the field's
 * present value as the fallback for a part that is not there.
 */
#include "Classes/model/vo/modes/ActivityVO.h"

#include <vector>

#include "Classes/config/CfgUtil.h"
#include "Classes/model/rules/Lists.h"
#include "lumo/util/StringUtil.h"

namespace velmora {
namespace {

std::vector<std::string> partsOf(std::string_view info) {
  std::vector<std::string> parts;
  lumo::StringUtil::split(info, "|", &parts);
  return parts;
}

int numberAt(const std::vector<std::string>& parts, size_t index, int fallback) {
  return index < parts.size() ? CfgUtil::readInt(parts[index]) : fallback;
}

}  // namespace

void ActivityVOCounted::parseInfo(std::string_view info) { enterCount_ = numberAt(partsOf(info), 0, enterCount_); }

void ActivityVOStory::parseInfo(std::string_view info) {
  // The base class takes part 0 and this class part 1, so "3|2" gives 3 entries and 2 purchases.
  ActivityVOCounted::parseInfo(info);
  buyCount_ = numberAt(partsOf(info), 1, buyCount_);
}

void ActivityVOAnswer::parseInfo(std::string_view info) {
  const auto parts = partsOf(info);
  // "0|3" gives 1 and "0|0" gives 0; a missing second part counts as 0. Without any parts the
  // former count stays.
  if (!parts.empty()) setEnterCount(numberAt(parts, 0, 0) != 0 || numberAt(parts, 1, 0) != 0 ? 1 : 0);
}

void ActivityVOWorldBoss::parseInfo(std::string_view info) {
  const auto parts = partsOf(info);
  beginTime_ = numberAt(parts, 0, beginTime_);
  bossHp_ = numberAt(parts, 1, bossHp_);
  killerName_ = rules::elementOr(parts, 2, killerName_);
  bossLevel_ = numberAt(parts, 3, bossLevel_);
}

}  // namespace velmora
