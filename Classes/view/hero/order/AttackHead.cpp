/*
 * A button that shows a hero's head, or an empty place when the id is 0, and while focused a card
 * with the hero's name and skill texts. `load` stores the id and sets the look. The card's texts
 * are worked out from that id at each focus, through the role and skill tables, and the card is
 * placed by where the head then stands in the window.
 */
#include "Classes/view/hero/order/AttackHead.h"

#include <vector>

#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/config/records/SkillRecords.h"
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/view/common/QualityColors.h"
#include "Classes/view/common/widget/Armature.h"
#include "engine/core/Services.h"
#include "lumo/lxml/WidgetReader.h"
#include "lumo/util/StringUtil.h"
#include "lumo/widget/Label.h"

namespace velmora {
namespace {

constexpr float kHalfTips = AttackHead::kTipsWidth / 2;
constexpr float kArrowY = 8;

// Both ends belong to the range.
struct SkillRange {
  int first;
  int last;
};
constexpr SkillRange kSpSkills{10001, 19999};
constexpr SkillRange kChaseSkills{20001, 29999};

std::string formationLabel(const char* key) { return Lang::get("view", "formation", "label", key); }

/// Entry `index` of a text list, empty beyond its end.
std::string listEntry(const char* key, int index) {
  std::vector<std::string> entries;
  lumo::StringUtil::split(formationLabel(key), ",", &entries);
  return rules::elementOr(entries, index);
}

}  // namespace

bool AttackHead::init(uint32_t heroId, bool first) {
  if (!Button::init()) return false;
  reader_ = lumo::WidgetReader::create("formation/avatar_head.xml");
  lumo::Widget* root = reader_->getRootWidget();
  if (!root) return false;
  setUpState(root);
  load(heroId, first);
  return true;
}

void AttackHead::load(uint32_t heroId, bool first) {
  heroId_ = heroId;
  // Everything is hidden first, so nothing of the former look remains. An empty place then shows
  // "empty" and "arrow2", the first hero "frame_start" without an arrow, and the others
  // "frame_normal" with "arrow1".
  for (const char* id : {"frame_normal", "frame_start", "head_icon", "empty", "arrow1", "arrow2"}) setShown(id, false);
  if (heroId == 0) {
    setShown("empty", true);
    setShown("arrow2", true);
    return;
  }
  setShown(first ? "frame_start" : "frame_normal", true);
  if (!first) setShown("arrow1", true);
  const RoleCfg* row = cfgRow<RoleCfg>(static_cast<int>(heroId));
  setImage("head_icon", row ? "res/" + row->getRole_anger_icon() : std::string());
  setShown("head_icon", true);
}

void AttackHead::playAnimation() {
  auto* effect = find<Armature>("arm_change");
  if (!effect) return;
  effect->setVisible(true);
  effect->stop();
  effect->play("AtkChain", -1, -1);
}

void AttackHead::stopAnimation() {
  auto* effect = find<Armature>("arm_change");
  if (!effect) return;
  effect->setVisible(false);
  effect->stop();
}

void AttackHead::setGlobalZorderEx(int z) {
  if (auto* effect = find<Armature>("arm_change")) effect->setGlobalZOrder(static_cast<float>(z));
}

// The kind of a skill is told by its id alone, and the first match in the list wins. A list of
// 20003, 10007, 10009 gives 10007 for `Sp` and 20003 for `Chase`; no match gives 0.
uint32_t AttackHead::getSkill(SkillType type) const {
  const RoleCfg* row = cfgRow<RoleCfg>(static_cast<int>(heroId_));
  if (!row || (type != SkillType::Sp && type != SkillType::Chase)) return 0;
  const SkillRange range = type == SkillType::Sp ? kSpSkills : kChaseSkills;
  for (const int skillId : row->getSpelllist()) {
    if (skillId >= range.first && skillId <= range.last) return static_cast<uint32_t>(skillId);
  }
  return 0;
}

std::string AttackHead::getSpText() const {
  const SkillCfg* skill = cfgRow<SkillCfg>(static_cast<int>(getSkill(SkillType::Sp)));
  // The row's own type must agree with the range that its id came from, otherwise the text stays
  // empty.
  if (!skill || skill->getType() != 1) return {};
  return formatText(formationLabel("sp_desc"), listEntry("sp_skill_list", skill->getFollow_type()));
}

std::string AttackHead::getChaseText() const {
  const SkillCfg* skill = cfgRow<SkillCfg>(static_cast<int>(getSkill(SkillType::Chase)));
  if (!skill || skill->getType() != 2) return {};
  std::string text =
      formatText(formationLabel("chase_desc"), listEntry("chase_skill_list", skill->getFollow_condition()));
  // The first sentence names what the chase follows on, from `getFollow_condition`. The second is
  // added only for a follow type above 0, and takes its words from the same list.
  if (skill->getFollow_type() > 0) {
    text += formatText(formationLabel("chase_desc2"), listEntry("chase_skill_list", skill->getFollow_type()));
  }
  return text;
}

// The name comes from the role table, so a hero that the player does not own has one too, but its
// colour is then that of quality `None`. With id 0 the label keeps its old text.
void AttackHead::setHeroName(lumo::Label* label) const {
  if (!label || heroId_ == 0) return;
  const RoleCfg* row = cfgRow<RoleCfg>(static_cast<int>(heroId_));
  label->setText(row ? row->getName() : std::string());
  const HeroVO* hero = heroes().findHeroByID(heroId_);
  label->setTextColor(getColorWithHeroQuality(hero ? hero->getQuality() : HeroQualityEnum::None));
}

// The card stands centred on top of the head unless exactly one side lacks room for half of it;
// then it lines up with the head's edge on that side. A head from 900 to 1000 in a width of 1136
// has its centre at 950 and 186 of room: if half a card is wider than that, the card ends at 1000.
// With too little room on both sides it stays centred.
AttackHead::TipsPlace AttackHead::getDetailPos(const Rect& head, float width) {
  const float centre = head.getMinX() + head.size.width / 2;
  const float room = width - centre;
  TipsPlace place{{centre, head.getMaxY() + kTipsHeight / 2}, {kHalfTips, kArrowY}};
  if (centre >= kHalfTips && room < kHalfTips) {
    place.tips.x = head.getMaxX() - kHalfTips;
    place.arrow.x = 216;
  } else if (centre < kHalfTips && room >= kHalfTips) {
    place.tips.x = head.getMinX() + kHalfTips;
    place.arrow.x = 40;
  }
  return place;
}

void AttackHead::onFocus() {
  Button::onFocus();
  if (heroId_ == 0) return;
  Layout& tips = tips_.hold();
  lumo::Widget* card = tips.getRoot();
  if (!card) return;
  // `getDetailPos` gives the centre of the card, so the card must be placed by its anchor point.
  card->ignoreAnchorPointForPosition(false);
  setHeroName(tips.find<lumo::Label>("label_name"));
  tips.setText("sp_desc", getSpText());
  tips.setText("chase_desc", getChaseText());

  const TipsPlace place = getDetailPos(worldRectOf(*this), engine::director().getWinSize().width);
  if (lumo::Widget* arrow = tips.find("arrow")) arrow->setPosition(place.arrow);
  tips_.show(place.tips);
}

void AttackHead::onBlur() {
  Button::onBlur();
  setScale(1.0f);
  // This also runs for an empty place, where `onFocus` showed no card.
  tips_.hide();
}

}  // namespace velmora
