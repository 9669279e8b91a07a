/*
 * Fills one cell of a hero's skill page and reacts to its upgrade button and to the resting
 * finger. load() stores the two ids, and the other methods read the skill's config row and the
 * hero's learned level anew from them. A learned skill goes through updateOpen() and an unlearned
 * one through updateUnOpened(); both touch the same widgets, so a reloaded cell must have each of
 * these set again. The button sends a request or explains a refusal, but does not redraw the cell.
 * The floating card is shared with other cells, so onFocus() fills it before showing it.
 */
#include "Classes/view/hero/skill/HeroSkillCell.h"

#include "Classes/app/guide/NewbieMgr.h"
#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/battle/rules/BattleUtil.h"
#include "Classes/battle/rules/SkillUtil.h"
#include "Classes/comm/requests/Hero.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/SkillRecords.h"
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/view/common/QualityColors.h"
#include "Classes/view/common/popup/BuyMgr.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/common/widget/rich/RichLabel.h"
#include "Classes/view/hero/skill/SkillPoints.h"
#include "Classes/view/hero/skill/SkillTexts.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/ScaleImage.h"

namespace velmora {
namespace {

constexpr Rect kBackgroundInsets{16, 42, 2, 2};
// The highest index that fillStatus() turns into an icon.
constexpr int kStatusKinds = 5;

// `quality` is compared with the skill row, `key` picks the word among the view/hero labels, and
// `colour` goes to getColorWithItemQuality(). The two numbers differ: quality 7 reads the label
// "purple" and takes colour 4.
struct QualityName {
  int quality;
  const char* key;
  int colour;
};
/// The hero quality at which a skill opens, by the word of its colour.
constexpr QualityName kOpenQualities[] = {
    {1, "write", 1}, {2, "green", 2}, {4, "blue", 3}, {7, "purple", 4}, {11, "orange", 5}};

// Appends an icon and removes nothing, so callers empty the row first. "atk" with index 3 loads
// hero_new/skill/atk_3.png; an index of 0 or 6 adds nothing, which is how a skill without such a
// state leaves no gap.
void fillStatus(lumo::Widget* box, const char* kind, int index) {
  if (!box || index < 1 || index > kStatusKinds) return;
  lumo::Image* icon = lumo::Image::create(formatText("hero_new/skill/%s_%d.png", kind, index));
  icon->ignoreAnchorPointForPosition(true);
  box->addWidget(icon);
}

}  // namespace

bool HeroSkillCell::init() {
  if (!initWithLxml("hero/hero_skill_cell.xml")) return false;
  // The handler reads the ids when the button is pressed, so loading another skill into the cell
  // needs no new handler.
  onClick("btn_upgrade", [this] { handlerCallFunc(); });
  return true;
}

// 0 means that the hero has not learned the skill. describe() raises that to 1, while the card
// shows the 0 as it is.
uint32_t HeroSkillCell::learnedLevel() const {
  const SkillVO* skill = heroes().getHeroSkillByID(heroId_, skillId_);
  return skill ? skill->getLevel() : 0;
}

// The ids must be stored before the branch, since both update methods take no arguments and read
// them from the cell. Without a config row the name and the icon are set to empty strings, so
// nothing of the previous skill stays.
void HeroSkillCell::load(uint32_t heroId, uint32_t skillId) {
  heroId_ = heroId;
  skillId_ = skillId;
  const SkillCfg* skill = cfgRow<SkillCfg>(static_cast<int>(skillId));
  setText("skill_name", skill ? skill->getName() : std::string());
  setImage("icon_skill", skill ? "res/" + skill->getIco() : std::string());
  if (heroes().getHeroSkillByID(heroId, skillId)) {
    updateOpen();
  } else {
    updateUnOpened();
  }
}

void HeroSkillCell::updateOpen() {
  // Undoes the grey filter that updateUnOpened() may have left on this icon.
  if (auto* icon = find<lumo::Image>("icon_skill")) icon->setFilter(lumo::Image::FilterType::None);
  if (auto* background = find<lumo::ScaleImage>("scaleimg_bg"))
    background->setSource("hero_new/second/skill_open.png", kBackgroundInsets);
  setShown("box_open", true);
  setShown("box_full", false);
  setShown("label_unopend", false);
  setShown("skill_level", true);
  setShown("skill_level_title", true);
  setText("skill_level", learnedLevel());
  // The two status calls below only append; without this, each reload would add the same icons
  // again. Their order puts the "atk" icon before the "make" icon.
  if (lumo::Widget* row = find("hbox_skill_status")) row->removeAllWidget();
  setAtkStatus(1);
  setMakeStatus();

  // At the cap there is no next level to pay for, so the method leaves before asking for a cost.
  if (learnedLevel() >= HeroInfo::getSkillLevel(skillId_, heroId_)) {
    setShown("box_open", false);
    setShown("box_full", true);
    return;
  }
  // at() needs both keys in the answer, unlike the lookup in handlerCallFunc(), which takes a
  // missing key as false.
  const engine::ValueMap terms = heroes().querySkillUpgradedInfo(heroId_, skillId_);
  setText("skill_cost", terms.at("coinNum").asInt());
  setTextColor("skill_cost", getColorWithBool(!terms.at("coinNotEnough").asBool()));
}

void HeroSkillCell::updateUnOpened() {
  setShown("skill_level", false);
  setShown("skill_level_title", false);
  if (auto* icon = find<lumo::Image>("icon_skill")) {
    icon->setFilter(lumo::Image::FilterType::Gray);
    icon->setGrayPercent(100);
  }
  if (auto* background = find<lumo::ScaleImage>("scaleimg_bg"))
    background->setSource("hero_new/second/skill_unopened.png", kBackgroundInsets);
  setShown("box_open", false);
  setShown("box_full", false);
  setShown("label_unopend", true);
  if (lumo::Widget* row = find("hbox_skill_status")) row->removeAllWidget();

  const SkillCfg* skill = cfgRow<SkillCfg>(static_cast<int>(skillId_));
  std::string colourName;
  int colour = 0;
  // The table's qualities are distinct, so at most one entry matches. A quality between them, such
  // as 3, or a missing row leaves the word empty and the colour 0.
  for (const QualityName& entry : kOpenQualities) {
    if (skill && skill->getQuality() == entry.quality) {
      colourName = Lang::get("view", "hero", "label", entry.key);
      colour = entry.colour;
    }
  }
  setText("label_unopend", formatText(Lang::get("view", "hero", "label", "skillOpenLv"), colourName));
  setTextColor("label_unopend", getColorWithItemQuality(colour));
}

// 1 fills the cell's own row; another value fills the row on the shared card, taking hold of the
// card if need be. The caller has to empty the row beforehand.
void HeroSkillCell::setAtkStatus(int target) {
  const SkillCfg* skill = cfgRow<SkillCfg>(static_cast<int>(skillId_));
  lumo::Widget* box = target == 1 ? find("hbox_skill_status") : tips_.hold().find("hbox_skill_status");
  if (skill) fillStatus(box, "atk", skill->getFollow_condition());
}

void HeroSkillCell::setMakeStatus() {
  const SkillCfg* skill = cfgRow<SkillCfg>(static_cast<int>(skillId_));
  if (skill) fillStatus(find("hbox_skill_status"), "make", skill->getFollow_type());
}

void HeroSkillCell::playUpgradeEffect() {
  auto* effect = find<Armature>("upgrade_anim");
  if (!effect) return;
  effect->setVisible(true);
  effect->play("RoleSkillUpgrade", -1, -1);
}

// The answer is a set of flags, and the first one that is true in the order below decides; with
// none set, nothing happens. "status" means that the upgrade may go ahead: the request is sent and
// the guide fades out, while the new level is drawn only when the page handles the reply.
void HeroSkillCell::handlerCallFunc() {
  const engine::ValueMap terms = heroes().querySkillUpgradedInfo(heroId_, skillId_);
  const auto flag = [&terms](const char* key) {
    const auto found = terms.find(key);
    return found != terms.end() && found->second.asBool();
  };
  if (flag("status")) {
    requests::upgradeSkill(heroId_, skillId_);
    NewbieMgr::getInstance()->fadeOutNewbie();
    return;
  }
  const auto tip = [](const char* key) { return Lang::get("view", "hero", "skill_tips", key); };
  if (flag("skillNotExist")) {
    ToastView::Toast(tip("skillNotExist"));
  } else if (flag("skillIsFull")) {
    ToastView::Toast(tip("skillIsFull"));
  } else if (flag("skillCfgNotExist")) {
    ToastView::Toast(tip("skillCfgNotExist"));
  } else if (flag("skillNotUpgrade")) {
    ToastView::Toast(tip("skillNotUpgrade"));
  } else if (flag("skillHeroLvNotEnough")) {
    // Only this message carries a number, the hero level needed, so "needLV" must come with its
    // flag.
    ToastView::Toast(formatText(tip("skillHeroLvNotEnough"), terms.at("needLV").asInt()));
  } else if (flag("skillPointNotEnough")) {
    // Passing true makes the shortage of points be announced before the offer.
    offerSkillPoints(true);
  } else if (flag("coinNotEnough")) {
    BuyMgr::getInstance()->Buy(BuyMgr::BuyType::CoinsShort, Lang::get("view", "buy", "label", "skill_point"), "",
                               nullptr, 0, BuyMgr::TimesType::None, 0, 0);
  }
}

// The number sources capture the hero id by value and look the hero up when a placeholder asks. If
// the hero is not found, the buff effect is computed with null attributes. An unlearned skill has
// level 0 and is described at level 1.
std::string HeroSkillCell::describe() const {
  const SkillCfg* skill = cfgRow<SkillCfg>(static_cast<int>(skillId_));
  if (!skill) return {};
  const uint32_t heroId = heroId_;
  skilltext::Numbers numbers{.skillEffect =
                                 [heroId](uint32_t skillId, uint32_t level) {
                                   return BattleUtil::getSkillEffect(heroId, skillId, static_cast<uint16_t>(level));
                                 },
                             .buffEffect =
                                 [heroId](uint32_t statusId, uint32_t level, uint32_t effect) {
                                   const HeroVO* hero = heroes().findHeroByID(heroId);
                                   return SkillUtil::getBuffEffect(heroId, statusId, static_cast<uint8_t>(level),
                                                                   hero ? &hero->totalAttribute : nullptr,
                                                                   static_cast<uint8_t>(effect));
                                 }};
  return skilltext::replaceDamage(skill->getDescription(), std::max(1u, learnedLevel()), numbers);
}

// A cell without a skill shows no card. Otherwise the card is held first, then filled, and shown
// last, so that it never appears with the texts of the cell that used it before.
void HeroSkillCell::onFocus() {
  ViewCell::onFocus();
  if (skillId_ == 0) return;
  Layout& tips = tips_.hold();
  lumo::Widget* card = tips.getRoot();
  if (!card) return;
  card->ignoreAnchorPointForPosition(true);

  const SkillCfg* skill = cfgRow<SkillCfg>(static_cast<int>(skillId_));
  tips.setImage("skill_icon", skill ? "res/" + skill->getIco() : std::string());
  tips.setText("skill_name", skill ? skill->getName() : std::string());
  tips.setText("skill_level", learnedLevel());
  tips.setText("rlabel_desc", describe());
  // The card may still carry the icons of another cell's skill.
  if (lumo::Widget* row = tips.find("hbox_skill_status")) row->removeAllWidget();
  setAtkStatus(2);
  tips_.show(getDetailPos());
}

void HeroSkillCell::onBlur() {
  ViewCell::onBlur();
  setScale(1.0f);
  tips_.hide();
}

// With a cell whose left edge is at 600, x is 600 + 10 - 464 = 146. The card, placed by its
// corner, then ends at 610 and overlaps the cell by 10.
Vec2 HeroSkillCell::getDetailPos() const {
  const Rect cell = worldRectOf(*this);
  return {cell.getMinX() + 10 - kTipsWidth, cell.getMinY()};
}

}  // namespace velmora
