/*
 * Replaces the placeholders in a skill description with numbers for a given level. replaceDamage()
 * finds a placeholder, expand() tells its form from the regex group that matched, and the value
 * comes either from the caller's functions in Numbers or from two config columns of the skill.
 * Effect values are formatted by their kind; the level-based values are always percentages.
 */
#include "Classes/view/hero/skill/SkillTexts.h"

#include <cmath>
#include <cstdlib>
#include <regex>

#include "Classes/base/util/Format.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/SkillRecords.h"

namespace velmora::skilltext {
namespace {

// Groups: form 1 at 2-3, form 2 at 5-7, form 3 at 9-12, form 4 at 14-15, form 5 at 17-19, form 6 at 21-22, form 7 at
// 24-25. The first group of each form is the whole of it.
const std::regex& placeholder() {
  // Compiled once and kept. In "##3,20005,10002,1##" group 8 is the whole, group 10 is 20005,
  // group 11 is 10002 and group 12 is 1. Adding a group shifts the numbers that expand() relies
  // on.
  static const std::regex pattern(
      R"((##(1),(\d+)##)|(##(2),(\d+),(\d+)##)|(##(3),(\d+),(\d+),(\d)##)|(##(4),(\d+)##)|(##(5),(\d+),(\d+)##))"
      R"(|(##(6),(\d+)##)|(##(7),(\d+)##))");
  return pattern;
}

uint32_t number(const std::smatch& match, int group) {
  return static_cast<uint32_t>(std::strtoul(match[group].str().c_str(), nullptr, 10));
}

std::string percent(float value) { return formatText("%.2f%%", std::fabs(value)); }

bool isPercentKind(int kind) { return kind >= 4 && kind <= 27 && kind != 9 && kind != 10 && kind != 19; }

// The columns hold hundredths of a percent: 50 per level with a base of 200 gives (50 * 3 + 200) /
// 100 = 3.5 at level 3, shown as "3.50%".
float levelled(int perLevel, int base, uint32_t level) {
  return static_cast<float>(perLevel * static_cast<int>(level) + base) / 100;
}

// Needs a successful match, because the last line takes form 7 for granted once the others are
// ruled out. Forms 1 and 2 give the same value, as do 4 and 5; the second argument of forms 2, 3
// and 5 does not affect the result. A number source that is not set counts as 0.
std::string expand(const std::smatch& match, uint32_t level, const Numbers& numbers) {
  if (match[1].matched || match[4].matched) {
    const uint32_t skill = number(match, match[1].matched ? 3 : 6);
    return covertFloat(skill, numbers.skillEffect ? numbers.skillEffect(skill, level) : 0, false);
  }
  if (match[8].matched) {
    const uint32_t status = number(match, 10);
    const uint32_t effect = number(match, 12);
    return covertFloat(status, numbers.buffEffect ? numbers.buffEffect(status, level, effect) : 0, true);
  }
  if (match[13].matched) return percent(clacDoBuffPercent(number(match, 15), level));
  if (match[16].matched) return percent(clacDoBuffPercent(number(match, 18), level));
  if (match[20].matched) return percent(clacDoSkillPercent(number(match, 22), level));
  return percent(clacDoAtkPercent(number(match, 25), level));
}

}  // namespace

std::string replaceDamage(std::string text, uint32_t level, const Numbers& numbers) {
  std::smatch match;
  // Each expansion starts the search again from the beginning: a number never forms a new placeholder.
  while (std::regex_search(text, match, placeholder())) {
    // Expanded before `text` is changed, since the match refers into that string and is no longer
    // valid after the replacement.
    const std::string replacement = expand(match, level, numbers);
    text.replace(static_cast<size_t>(match.position(0)), static_cast<size_t>(match.length(0)), replacement);
  }
  return text;
}

// Kind 4 with -1234 gives "12.34%"; kind 9 with -50 gives "50".
std::string formatByKind(int kind, int value) {
  if (isPercentKind(kind)) return percent(static_cast<float>(value) / 100);
  return formatText("%d", std::abs(value));
}

// The kind comes from the status's first effect or from the skill's class. Without a row it stays
// 0, so the value is shown as a whole number.
std::string covertFloat(uint32_t id, int value, bool fromStatus) {
  int kind = 0;
  if (fromStatus) {
    if (const auto* status = cfgRow<SkillStatusCfg>(static_cast<int>(id))) kind = status->getEffect1();
  } else if (const auto* skill = cfgRow<SkillCfg>(static_cast<int>(id))) {
    kind = skill->getClassify();
  }
  return formatByKind(kind, value);
}

// This and the next two differ only in the pair of columns they read: buff, trigger or follow. The
// first column of a pair is multiplied by the level, the second is added.
float clacDoBuffPercent(uint32_t skillId, uint32_t level) {
  const auto* skill = cfgRow<SkillCfg>(static_cast<int>(skillId));
  return skill ? levelled(skill->getBuff_param1(), skill->getBuff_param2(), level) : 0;
}

float clacDoSkillPercent(uint32_t skillId, uint32_t level) {
  const auto* skill = cfgRow<SkillCfg>(static_cast<int>(skillId));
  return skill ? levelled(skill->getTrigger_param1(), skill->getTrigger_param2(), level) : 0;
}

float clacDoAtkPercent(uint32_t skillId, uint32_t level) {
  const auto* skill = cfgRow<SkillCfg>(static_cast<int>(skillId));
  return skill ? levelled(skill->getFollow_param1(), skill->getFollow_param2(), level) : 0;
}

}  // namespace velmora::skilltext
