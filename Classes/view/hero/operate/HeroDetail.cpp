#include "Classes/view/hero/operate/HeroDetail.h"

#include <string>
#include <vector>

#include "Classes/app/Lang.h"
#include "Classes/app/util/Format.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/model/rules/Lists.h"
#include "lumo/util/StringUtil.h"
#include "lumo/widget/Label.h"

namespace velmora {
namespace {

constexpr int kLeaderSkillLabels = 3;
constexpr int kAttributeLabels = 10;
constexpr Color kLockedSkill{0xb8, 0xa5, 0x73};
constexpr Color kWorkingSkill{0x89, 0xf1, 0x2d};

}  // namespace

void HeroDetail::load(uint32_t heroId) {
  const HeroVO* hero = heroes().findHeroByID(heroId);
  if (!hero) return;
  heroId_ = heroId;
  showLeaderSkills(*hero);
  showAttributes(*hero);
}

void HeroDetail::showLeaderSkills(const HeroVO& hero) {
  // Entry n says what n stars open.
  std::vector<std::string> notes;
  lumo::StringUtil::split(Lang::get("view", "formation", "label", "activity_desc"), ",", &notes);

  const RoleCfg* row = hero.getCfg();
  const bool leads = row && row->getLeader() != 0;
  setShown("vbox_leader_skill", leads);
  const std::vector<int> none;
  const std::vector<int>& skills = leads ? row->getLeaderskill() : none;
  for (int j = 0; j < kLeaderSkillLabels; ++j) {
    auto* label = find<lumo::Label>(formatText("skill_%d", j + 1));
    if (!label) continue;
    // A label beyond the hero's list would otherwise keep the hero before's text.
    const auto* skill = j < static_cast<int>(skills.size()) ? cfgRow<RoleLeaderskillCfg>(skills[j]) : nullptr;
    label->setVisible(skill != nullptr);
    if (!skill) continue;
    const bool locked = hero.getStars() < static_cast<uint32_t>(skill->getStars());
    std::string text = skill->getDescription();
    const std::string note = locked ? rules::elementOr(notes, skill->getStars() - 1) : std::string();
    if (!note.empty()) text += " (" + note + ")";
    label->setText(text);
    label->setTextColor(locked ? kLockedSkill : kWorkingSkill);
  }
}

void HeroDetail::showAttributes(const HeroVO& hero) {
  AttributeVO::Dict values;
  hero.totalAttribute.getDict(values);
  for (int i = 1; i <= kAttributeLabels; ++i) {
    auto* label = findOptional<lumo::Label>(formatText("label_attr_%d", i));
    if (!label) continue;
    const auto value = values.find(i);
    label->setText(AttributeVO::getAttrDesc(i, value == values.end() ? 0 : static_cast<int>(value->second)));
  }
}

}  // namespace velmora
