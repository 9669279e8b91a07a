#pragma once

#include <cstdint>
#include <functional>
#include <string>

/// The numbers in a skill's description. A placeholder is two hash signs, a form digit, its comma-separated
/// arguments and two hash signs again: "##1,10001##" is the value of skill 10001 for the hero at the level shown.
namespace velmora::skilltext {

/// Where the numbers come from; the cell asks the battle rules for the hero it shows.
struct Numbers {
  /// A skill's effect value at a level.
  std::function<int(uint32_t skillId, uint32_t level)> skillEffect;
  /// Effect 1, 2 or 3 of a status at a level.
  std::function<int(uint32_t statusId, uint32_t level, uint32_t effect)> buffEffect;
};

/// Expands every placeholder, in text order, for a skill at `level`; the rest stays as it is.
std::string replaceDamage(std::string text, uint32_t level, const Numbers& numbers);

/// A value of a skill (or, from a status, of that status) as the description shows it: the kinds 4 to 27 but 9, 10
/// and 19 are hundredths of a percent, "12.34%"; the others whole numbers. The sign is not shown.
std::string covertFloat(uint32_t id, int value, bool fromStatus);
std::string formatByKind(int kind, int value);

/// The percentages that grow with a skill's level; 0 for a skill without a row.
float clacDoBuffPercent(uint32_t skillId, uint32_t level);
float clacDoSkillPercent(uint32_t skillId, uint32_t level);
float clacDoAtkPercent(uint32_t skillId, uint32_t level);

}  // namespace velmora::skilltext
