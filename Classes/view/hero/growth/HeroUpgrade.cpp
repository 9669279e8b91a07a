/*
 * Shows a hero's stars, attributes and fragment cost, sends the request for one more star, and
 * presents the outcome. load() fixes the hero and feeds the update methods; a change of the bag
 * runs it again with the same hero. The button only sends the request: the page changes when the
 * reply arrives, and onResult() then reloads, plays the effect and opens the popup. By then the
 * model holds the new star count, so the popup works out the old state by going one star back.
 */
#include "Classes/view/hero/growth/HeroUpgrade.h"

#include "Classes/app/ViewMgr.h"
#include "Classes/base/util/Format.h"
#include "Classes/comm/CommData.h"
#include "Classes/comm/requests/Hero.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/view/common/QualityColors.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/common/widget/button/ArtFontBtn.h"
#include "Classes/view/common/widget/icon/ItemIcon.h"
#include "Classes/view/common/widget/label/ItemLabel.h"
#include "Classes/view/hero/growth/GrowthViews.h"
#include "lumo/widget/Box.h"
#include "lumo/widget/ProgressTimer.h"

namespace velmora {
namespace {

/// A hero has at most five stars.
constexpr uint32_t kStarCap = 4;
constexpr float kStarPopupDelay = 0.6f;

}  // namespace

bool HeroUpgrade::init() {
  if (!initPage("hero/hero_upgrade.xml")) return false;
  onClick("btn_upgrade", [this] { upgrade(); });
  onClick("btn_add", [this] {
    if (const RoleCfg* row = cfgRow<RoleCfg>(heroId_))
      ViewMgr::getInstance()->showPanel(PanelType::ItemOrigin, row->getDebris_id());
  });
  // The guide step is completed before the result is played, and the popup moves the same guide on
  // to step 6 when it closes.
  onReply(eMessageHero_Upgrade_C, [this](CommData&) {
    guide::complete(guide::kStarUp, 4);
    onResult();
  });
  onReply(eMessageItem_BagChangeList_S, [this](CommData&) { load(heroId_); });
  return true;
}

// An id that the player does not own returns before anything is stored, so the page keeps its
// former hero.
void HeroUpgrade::load(uint32_t heroId) {
  const HeroVO* hero = heroes().findHeroByID(heroId);
  if (!hero) return;
  heroId_ = heroId;
  // Must be set before updateBaseInfo(), which decides from it whether a next star is drawn.
  starsAtLoad_ = hero->getStars();
  updateBaseInfo(*hero);
  updateAttrs(*hero);
  updateMaterials(*hero);
}

void HeroUpgrade::updateBaseInfo(const HeroVO& hero) {
  growth::showAvatar(*this, "avatar_icon_form", hero.getHeroId(), hero.getQuality());
  growth::showStars(*this, "star_form_%d", hero.getStars());
  // Capped means more than 4: a hero with 4 stars still gets the arrow and a preview of 5, while
  // one with 5 has the target side hidden and the button disabled.
  const bool capped = starsAtLoad_ > kStarCap;
  setShown("box_arrow", !capped);
  setShown("box_to", !capped);
  setShown("attr_arrow", !capped);
  setUsable("btn_upgrade", !capped);
  if (capped) return;
  growth::showAvatar(*this, "avatar_icon_to", hero.getHeroId(), hero.getQuality());
  growth::showStars(*this, "star_to_%d", hero.getStars() + 1);
}

void HeroUpgrade::updateAttrs(const HeroVO& hero) {
  const bool capped = hero.getStars() > kStarCap;
  // A capped hero has no next state, so showAttributes() gets null in place of a preview.
  const Handle<HeroVO> next = capped ? nullptr : growth::previewOf(hero, HeroQualityEnum::None, hero.getStars() + 1);
  growth::showAttributes(*this, hero, next.get());
}

void HeroUpgrade::updateMaterials(const HeroVO& hero) {
  // Both boxes are hidden first, so that a reload after the last star cannot leave the cost
  // showing beside the full notice.
  setShown("hbox_material", false);
  setShown("hbox_full", false);
  const RoleCfg* row = hero.getCfg();
  // The cost is looked up by the stars held now: a hero with 2 stars reads row 2 for the price of
  // the third.
  const RoleStarCfg* star = cfgRow<RoleStarCfg>(static_cast<int>(hero.getStars()));
  // Without a row for the next star the hero shows as capped.
  if (hero.getStars() > kStarCap || !row || !star) {
    setShown("hbox_full", true);
    return;
  }
  setShown("hbox_material", true);
  const int debris = row->getDebris_id();
  const uint32_t owned = bag().getItemNum(debris);
  const auto needed = static_cast<uint32_t>(star->getRoledebris());
  if (auto* bar = find<lumo::ProgressTimer>("process_debris")) {
    // A cost of zero counts as full, which also keeps the division from a zero divisor; 15
    // fragments of 20 give 75.
    bar->setPercentage(needed == 0 ? 100 : static_cast<float>(owned) * 100 / static_cast<float>(needed), 0);
  }
  setText("debris_num", formatText("%d/%d", owned, needed));
  setTextColor("debris_num", getColorWithBool(owned >= needed));
  if (auto* icon = find<ItemIcon>("item_debris")) icon->setCid(debris);
  if (auto* name = find<ItemLabel>("label_material")) name->setCid(debris);
}

// Checks against the model first, so a refusal shows its reason as a toast and sends nothing.
void HeroUpgrade::upgrade() {
  std::string reason;
  if (!heroes().canUpgraded(heroId_, reason)) {
    ToastView::Toast(reason);
    return;
  }
  requests::upgradeHero(heroId_);
}

void HeroUpgrade::onEnter() {
  HeroPage::onEnter();
  // The step asks for a star that this hero's fragments may not buy, as when the player has spent them or chose
  // another hero. The hero comes after the page enters.
  scheduleOnce("HeroUpgrade_guide", 0, [this](float) {
    lumo::Widget* upgrade = heroes().canUpgraded(heroId_) ? find("btn_upgrade") : nullptr;
    guide::advanceTo(guide::kStarUp, 4, upgrade, "the hero cannot take a star now");
  });
}

void HeroUpgrade::onResult() {
  const HeroVO* hero = heroes().findHeroByID(heroId_);
  if (!hero) return;
  // Reloading first puts the new stars and the remaining fragments on the page before the effect
  // plays over them.
  load(heroId_);
  if (auto* effect = find<Armature>("upgrade_anim")) {
    // The effect moves 23 units for each star, to sit at the newest one: x is 2 for the first star
    // and 48 for the third.
    effect->setX(23.0f * static_cast<float>(hero->getStars()) - 21);
    effect->setVisible(true);
    effect->play("RoleUpgrade", -1, -1);
  }
  // The callback holds a copy of the id and not the page, so the popup shows the hero that was
  // upgraded even if the page has loaded another by then.
  const uint32_t heroId = heroId_;
  playResult(kStarPopupDelay, [heroId] {
    HeroUpgradeResult* result = HeroUpgradeResult::create();
    if (!result) return;
    result->load(heroId);
    result->show();
  });
}

bool HeroUpgradeResult::init() {
  if (!CommonResult::init("hero_new/second/title_upgrade_resutl.png", 276, 1.0f, ExitType::Button, 0, true))
    return false;
  body_ = Layout("hero/hero_upgrade_result.xml");
  return body_.getRoot() != nullptr;
}

// Has to run after the model has taken the new star. A star leaves the quality alone, so both
// avatars are the same.
void HeroUpgradeResult::load(uint32_t heroId) {
  const HeroVO* hero = heroes().findHeroByID(heroId);
  if (!hero) return;
  growth::showAvatar(body_, "avatar_icon_form", hero->getHeroId(), hero->getQuality());
  growth::showAvatar(body_, "avatar_icon_to", hero->getHeroId(), hero->getQuality());
  body_.setShown("box_arrow", true);
  body_.setShown("box_to", true);
  // The old count is the present one less one, 3 for a hero now at 4, so the hero must have at
  // least one star here.
  growth::showStars(body_, "star_form_%d", hero->getStars() - 1);
  growth::showStars(body_, "star_to_%d", hero->getStars());

  const growth::Attributes before =
      growth::shownAttributes(*growth::previewOf(*hero, HeroQualityEnum::None, hero->getStars() - 1));
  // The roll starts from the attributes of a preview one star lower and ends at the hero's present
  // ones.
  runAction(growth::attributeRoll(body_, before, growth::shownAttributes(*hero), guide::kStarUp, getPositiveButton()));
}

void HeroUpgradeResult::showData(lumo::Box* box) { growth::placeBody(body_, box); }

void HeroUpgradeResult::onHideComplete() {
  CommonResult::onHideComplete();
  guide::advance(guide::kStarUp, 6);
}

}  // namespace velmora
