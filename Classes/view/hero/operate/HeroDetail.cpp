/*
 * Fills the detail page from the player's own hero object. `load` finds the hero by id and hands
 * it to two steps, one for the leader skills and one for the attributes. The labels are reused
 * from hero to hero, so both steps go through their whole range of labels and not only the entries
 * that the hero has.
 */
#include "Classes/view/hero/operate/HeroDetail.h"

#include <string>
#include <vector>

#include "Classes/base/util/Format.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/view/hero/common/HeroLooks.h"
#include "lumo/widget/Label.h"

namespace velmora {
namespace {

constexpr int kLeaderSkillLabels = 3;
constexpr int kAttributeLabels = 10;

}  // namespace

void HeroDetail::load(uint32_t heroId) {
  const HeroVO* hero = heroes().findHeroByID(heroId);
  // An unknown id returns before `heroId_` is set, so the id and the labels still agree.
  if (!hero) return;
  heroId_ = heroId;
  showLeaderSkills(*hero);
  showAttributes(*hero);
}

void HeroDetail::showLeaderSkills(const HeroVO& hero) {
  const std::vector<std::string> notes = hero::leaderSkillNotes();
  const RoleCfg* row = hero.getCfg();
  const bool leads = row && row->getLeader() != 0;
  setShown("vbox_leader_skill", leads);
  const std::vector<int> none;
  const std::vector<int>& skills = leads ? row->getLeaderskill() : none;
  // With two skills, `skill_1` and `skill_2` take entries 0 and 1 and `skill_3` hides. A hero that
  // does not lead gets the empty list, which hides all three.
  for (int j = 0; j < kLeaderSkillLabels; ++j) {
    auto* label = find<lumo::Label>(formatText("skill_%d", j + 1));
    if (!label) continue;
    // A label beyond the hero's list would otherwise keep the hero before's text.
    const auto* skill = j < static_cast<int>(skills.size()) ? cfgRow<RoleLeaderskillCfg>(skills[j]) : nullptr;
    label->setVisible(skill != nullptr);
    if (!skill) continue;
    const hero::LeaderSkillLine line = hero::leaderSkillLine(*skill, hero.getStars(), notes);
    label->setText(line.text);
    label->setTextColor(line.colour);
  }
}

void HeroDetail::showAttributes(const HeroVO& hero) {
  AttributeVO::Dict values;
  hero.totalAttribute.getDict(values);
  // The label's number is also the attribute's key; a key that the hero lacks is written as 0.
  for (int i = 1; i <= kAttributeLabels; ++i) {
    auto* label = findOptional<lumo::Label>(formatText("label_attr_%d", i));
    if (!label) continue;
    const auto value = values.find(i);
    label->setText(AttributeVO::getAttrDesc(i, value == values.end() ? 0 : static_cast<int>(value->second)));
  }
}

}  // namespace velmora
