/*
 * Holds small display helpers for hero screens: tinting a widget's children, and wording a leader
 * skill with its colour. A caller fetches the notes with leaderSkillNotes() and passes them to
 * leaderSkillLine().
 */
#include "Classes/view/hero/common/HeroLooks.h"

#include "Classes/base/Lang.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/model/rules/Lists.h"
#include "lumo/util/StringUtil.h"
#include "lumo/widget/Widget.h"

namespace velmora::hero {
namespace {

constexpr Color kWorkingSkill{0x89, 0xf1, 0x2d};
constexpr Color kLockedSkill{0xb8, 0xa5, 0x73};

}  // namespace

void tintChildren(lumo::Widget* parent, Color colour, std::string_view except) {
  if (!parent) return;
  for (lumo::Widget* child : parent->getWidgetChildren()) {
    if (except.empty() || child->getId() != except) child->setColor(colour);
  }
}

std::vector<std::string> leaderSkillNotes() {
  std::vector<std::string> notes;
  // The notes come as one text split at commas, so no single note can contain a comma.
  lumo::StringUtil::split(Lang::get("view", "formation", "label", "activity_desc"), ",", &notes);
  return notes;
}

LeaderSkillLine leaderSkillLine(const RoleLeaderskillCfg& skill, uint32_t stars,
                                const std::vector<std::string>& notes) {
  // Compares by value even if the two counts differ in signedness.
  if (std::cmp_greater_equal(stars, skill.getStars())) return {skill.getDescription(), kWorkingSkill};
  std::string text = skill.getDescription();
  // A star count that the notes do not cover shows the skill without its note.
  const std::string note = rules::elementOr(notes, skill.getStars() - 1);
  // A locked skill that needs 3 stars takes notes[2], the third note.
  if (!note.empty()) text += "(" + note + ")";
  return {text, kLockedSkill};
}

}  // namespace velmora::hero
