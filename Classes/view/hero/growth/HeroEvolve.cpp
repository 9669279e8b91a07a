/*
 * Shows what a hero gains and pays by rising one quality, asks the server for the rise and
 * presents the outcome in a popup. The page keeps only the hero's id and looks the hero up again
 * for a redraw, so a reply or a change in the bag shows the model's present state. evolve() sends
 * the request without touching the hero; the reply then redraws the page, plays the effect and
 * opens the popup after a pause. There the hero counts as risen, so the old side is rebuilt as a
 * preview one step down.
 */
#include "Classes/view/hero/growth/HeroEvolve.h"

#include "Classes/app/ViewMgr.h"
#include "Classes/app/guide/NewbieMgr.h"
#include "Classes/base/util/Format.h"
#include "Classes/comm/CommData.h"
#include "Classes/comm/requests/Hero.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/CfgUtil.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/config/records/SkillRecords.h"
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/view/common/QualityColors.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/common/widget/button/ArtFontBtn.h"
#include "Classes/view/common/widget/icon/ItemIcon.h"
#include "Classes/view/common/widget/label/HeroLabel.h"
#include "Classes/view/hero/growth/GrowthViews.h"
#include "Classes/view/hero/operate/HeroOperatePanel.h"
#include "lumo/widget/Box.h"

namespace velmora {
namespace {

/// Quality runs to 15.
constexpr int kQualityCap = 14;
constexpr float kEvolvePopupDelay = 0.8f;
// Root and box both grow by 110 when a skill is shown, and the box stays 10 taller than its body:
// 388 to 378, 278 to 268.
constexpr float kRootWithSkill = 378;
constexpr float kRootWithoutSkill = 268;
constexpr float kBoxWithSkill = 388;
constexpr float kBoxWithoutSkill = 278;

// Quality 14 may still rise to 15; only from 15 on is a hero capped.
bool capped(const HeroVO& hero) { return static_cast<int>(hero.getQuality()) > kQualityCap; }

// The sum is not checked against the range, so a step up must follow a check with capped().
HeroQualityEnum stepped(HeroQualityEnum quality, int by) {
  return static_cast<HeroQualityEnum>(static_cast<int>(quality) + by);
}

void showName(const LayoutAccess& layout, std::string_view id, const HeroVO& hero) {
  if (auto* name = layout.find<HeroLabel>(id)) name->setData(&hero);
}

}  // namespace

bool HeroEvolve::init() {
  if (!initPage("hero/hero_evolve.xml")) return false;
  onClick("btn_evolve", [this] { evolve(); });
  onReply(eMessageHero_Evolve_C, [this](CommData&) {
    onResult();
    guide::complete(guide::kEvolve, 4);
  });
  // The owned counts beside the materials come from the bag, so a change there makes the page out
  // of date.
  onReply(eMessageItem_BagChangeList_S, [this](CommData&) {
    if (const HeroVO* hero = heroes().findHeroByID(heroId_)) refresh(*hero);
  });
  return true;
}

void HeroEvolve::load(uint32_t heroId) {
  const HeroVO* hero = heroes().findHeroByID(heroId);
  // An unknown id returns before heroId_ changes, so the page keeps the hero it showed.
  if (!hero) return;
  heroId_ = heroId;
  refresh(*hero);
}

void HeroEvolve::refresh(const HeroVO& hero) {
  updateBaseInfo(hero);
  updateAttrs(hero);
  updateMaterials(hero);
}

void HeroEvolve::updateBaseInfo(const HeroVO& hero) {
  growth::showAvatar(*this, "avatar_icon_form", hero.getHeroId(), hero.getQuality());
  showName(*this, "name_from", hero);
  const bool atCap = capped(hero);
  setShown("box_arrow", !atCap);
  setShown("box_to", !atCap);
  setShown("attr_arrow", !atCap);
  setUsable("btn_evolve", !atCap);
  if (atCap) return;
  const Handle<HeroVO> next = growth::previewOf(hero, stepped(hero.getQuality(), 1), 0);
  growth::showAvatar(*this, "avatar_icon_to", hero.getHeroId(), next->getQuality());
  showName(*this, "name_to", *next);
}

void HeroEvolve::updateAttrs(const HeroVO& hero) {
  // At the cap no preview is built, and the null hides the column of next values.
  const Handle<HeroVO> next = capped(hero) ? nullptr : growth::previewOf(hero, stepped(hero.getQuality(), 1), 0);
  growth::showAttributes(*this, hero, next.get());
}

void HeroEvolve::updateMaterials(const HeroVO& hero) {
  auto* list = find("hbox_material");
  setShown("hbox_full", false);
  if (!list) return;
  list->setVisible(false);
  // Emptied before each fill, since refresh() runs repeatedly on the same list and would otherwise
  // add the cells a second time.
  list->removeAllWidget();
  const RoleCfg* row = hero.getCfg();
  if (capped(hero) || !row) {
    setShown("hbox_full", true);
    return;
  }
  const std::string materials = HeroInfo::getEvolveMaterialByQuality(row->getStuffid(), hero.getQuality());
  for (const std::vector<int>& pair : CfgUtil::readIntList2(materials)) {
    if (pair.size() < 2) continue;  // a short entry names no material
    // Each pair holds an item id and the count needed: with 12 owned of 20 the text reads 12/20
    // and the colour is the one for false.
    const int itemId = pair[0];
    const auto count = static_cast<uint32_t>(pair[1]);
    const uint32_t owned = bag().getItemNum(itemId);
    Layout cell("hero/hero_evolve_cell.xml");
    if (!cell.getRoot()) continue;
    if (auto* icon = cell.find<ItemIcon>("item_icon")) {
      icon->setCid(itemId);
      icon->setTipsType(TipsType::Origin);
      icon->setShowDetail(true);
    }
    cell.setText("label_desc", formatText("%d/%d", owned, count));
    cell.setTextColor("label_desc", getColorWithBool(owned >= count));
    list->addWidget(cell.getRoot());
  }
  list->setVisible(true);
}

void HeroEvolve::evolve() {
  std::string reason;
  if (!heroes().canEvolve(heroId_, reason)) {
    ToastView::Toast(reason);
    return;
  }
  requests::evolveHero(heroId_);
  NewbieMgr::getInstance()->fadeOutNewbie();
}

void HeroEvolve::onEnter() {
  HeroPage::onEnter();
  guide::advance(guide::kEvolve, 4);
}

void HeroEvolve::onResult() {
  if (const HeroVO* hero = heroes().findHeroByID(heroId_)) refresh(*hero);
  if (auto* effect = find<Armature>("evolve_anim")) {
    effect->setVisible(true);
    effect->play("RoleEvolve", -1, -1);
  }
  // The id is copied so that the popup shows the hero who evolved, even if the page is loaded with
  // another during the 0.8 s.
  const uint32_t heroId = heroId_;
  playResult(kEvolvePopupDelay, [heroId] {
    if (HeroEvolveResult* result = HeroEvolveResult::create(heroId)) result->show();
  });
}

// Returns the first skill of the hero's list whose quality equals the hero's present one exactly:
// at quality 5 a skill of 5 matches, those of 4 or 6 do not. Null means that this quality opens no
// skill, or that the hero has no config row.
const SkillCfg* HeroEvolveResult::openSkillID(const HeroVO& hero) {
  const RoleCfg* row = hero.getCfg();
  if (!row) return nullptr;
  for (const int skillId : row->getSpelllist()) {
    const SkillCfg* skill = cfgRow<SkillCfg>(skillId);
    if (skill && skill->getQuality() == static_cast<int>(hero.getQuality())) return skill;
  }
  return nullptr;
}

bool HeroEvolveResult::init(uint32_t heroId) {
  const HeroVO* hero = heroes().findHeroByID(heroId);
  if (!hero) return false;
  heroId_ = heroId;
  // The body is loaded before the base init, because showData() places it there and the skill
  // decides both heights; load() follows, as it uses the base's positive button.
  body_ = Layout("hero/hero_evolve_result.xml");
  if (!body_.getRoot()) return false;
  const bool opensSkill = openSkillID(*hero) != nullptr;
  body_.getRoot()->setHeight(opensSkill ? kRootWithSkill : kRootWithoutSkill);
  if (!CommonResult::init("hero_new/second/title_evolve_resutl.png", opensSkill ? kBoxWithSkill : kBoxWithoutSkill,
                          1.0f, ExitType::Button, 0, true)) {
    return false;
  }
  load();
  return true;
}

void HeroEvolveResult::load() {
  const HeroVO* hero = heroes().findHeroByID(heroId_);
  if (!hero) return;
  // The popup is given no earlier values, so they are computed: a hero now at quality 6 is
  // previewed at 5.
  const Handle<HeroVO> before = growth::previewOf(*hero, stepped(hero->getQuality(), -1), 0);
  if (const SkillCfg* skill = openSkillID(*hero)) {
    body_.setShown("box_skill", true);
    body_.setImage("icon_skill", "res/" + skill->getIco());
    body_.setText("skill_name", skill->getName());
  } else {
    body_.setShown("box_skill", false);
  }
  runAction(growth::attributeRoll(body_, growth::shownAttributes(*before), growth::shownAttributes(*hero),
                                  guide::kEvolve, getPositiveButton()));

  growth::showAvatar(body_, "avatar_icon_form", hero->getHeroId(), before->getQuality());
  showName(body_, "name_from", *before);
  body_.setShown("box_arrow", true);
  body_.setShown("box_to", true);
  growth::showAvatar(body_, "avatar_icon_to", hero->getHeroId(), hero->getQuality());
  showName(body_, "name_to", *hero);
}

void HeroEvolveResult::showData(lumo::Box* box) { growth::placeBody(body_, box); }

void HeroEvolveResult::onHideComplete() {
  CommonResult::onHideComplete();
  guide::complete(guide::kEvolve, 5);
  // The next guide step is tried only if onOpenView() agrees; when the hero's page is not open,
  // showAt() gets a null node along with the reason.
  if (!NewbieMgr::getInstance()->onOpenView(ViewFunc::Hero)) return;
  auto* page = dynamic_cast<HeroOperatePanel*>(ViewMgr::getInstance()->getPanel(PanelType::HeroOperate));
  guide::showAt(guide::kSkill, 1, page ? page->pageButton(HeroOperatePanel::Page::Skills) : nullptr,
                "the hero's page with its Skills button is not open");
}

}  // namespace velmora
