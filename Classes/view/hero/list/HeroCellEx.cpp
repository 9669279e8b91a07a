/*
 * Draws one hero of the list from a copy of its figures, taken from the player's hero if there is
 * one and otherwise from the config row and the bag. load() takes the copy, hides each part that
 * depends on the hero's state, and lets updateHeroInfo() show those that apply. Nothing here
 * follows the model by itself, so the owner must call load() again after a change. The buttons
 * only start things: composing sends a request, and the experience page is reached through an
 * opener shared by all cells.
 */
#include "Classes/view/hero/list/HeroCellEx.h"

#include <algorithm>

#include "Classes/app/ViewMgr.h"
#include "Classes/base/Actions.h"
#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/comm/requests/Hero.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/view/common/QualityColors.h"
#include "Classes/view/common/popup/IndicatorView.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/hero/common/HeroLooks.h"
#include "lumo/widget/ProgressTimer.h"
#include "lumo/widget/RepeatImage.h"

namespace velmora {
namespace {

constexpr unsigned kMaxStars = 5;
// Tag of the scaling action, by which scaleTo() finds and stops the one before.
constexpr int kFocusAction = 90001;
constexpr float kFocusSeconds = 0.05f;
constexpr Color kNotOwned{125, 125, 125};

// An empty whole gives 0 instead of a division by zero. The fraction is cut off, so 1 of 3 gives
// 33, and the multiplication is done in float, where a large part cannot wrap.
uint32_t percentOf(uint64_t part, uint64_t whole) {
  return whole == 0 ? 0 : static_cast<uint32_t>(static_cast<float>(part) * 100 / static_cast<float>(whole));
}

}  // namespace

bool HeroCellEx::init() {
  if (!initWithLxml("hero/hero_cell.xml")) return false;
  powerBox_ = find("hbox_power");
  progressBox_ = find("box_progress");
  compoundBox_ = find("box_compound");
  compound_ = find("btn_compound");
  notBox_ = find("box_not");
  debrisBox_ = find("box_debris_progress");
  battleMark_ = find("img_battle");
  onClick("btn_compound", [this] { compound(); });
  onClick("btn_debris", [this] {
    if (const RoleCfg* row = cfgRow<RoleCfg>(heroId_))
      ViewMgr::getInstance()->showPanel(PanelType::ItemOrigin, row->getDebris_id());
  });
  onClick("btn_exp", [this] { openExperience(); });
  return true;
}

void HeroCellEx::load(uint32_t heroId) {
  heroId_ = heroId;
  const HeroVO* hero = heroes().findHeroByID(heroId);
  const RoleCfg* row = cfgRow<RoleCfg>(heroId);
  // The player's own hero comes first; the row's starting stars and the lowest quality stand in
  // only while the hero is not owned.
  if (hero) {
    owned_ = true;
    const RoleCfg* own = hero->getCfg();
    name_ = own ? own->getName() : std::string();
    portrait_ = own ? own->getRoleicon() : std::string();
    power_ = hero->getPower();
    level_ = hero->getLevel();
    expPercent_ = percentOf(hero->getCurLvExp(), hero->getCurLvTotalExp());
    quality_ = hero->getQuality();
    stars_ = hero->getStars();
  } else {
    owned_ = false;
    if (!row) return;
    name_ = row->getName();
    portrait_ = row->getRoleicon();
    // Fragment counts are read only for a hero not owned, as only updateNoneHero() uses them.
    debrisHeld_ = bag().getItemNum(row->getDebris_id());
    debrisNeeded_ = row->getDebris_num();
    quality_ = HeroQualityEnum::White;
    stars_ = row->getStar();
  }
  // A cell may have shown a hero in another state, as when one has just been composed. All these
  // parts go dark first, because the update methods mostly switch parts on.
  for (lumo::Widget* widget : {powerBox_, progressBox_, compoundBox_, compound_, notBox_, debrisBox_, battleMark_}) {
    if (widget) widget->setVisible(false);
  }
  updateHeroInfo(row ? row->getPosition() : 0);
  updateTips();
}

// The tint goes on before the texts are set, so the name ends with the colour of its quality even
// where the tint reaches the label.
void HeroCellEx::updateHeroInfo(int position) {
  if (owned_) {
    light();
    updateHasHero();
  } else {
    dim();
    updateNoneHero();
  }
  // Holding the count to five keeps the unsigned subtraction for the empty stars from wrapping: 3
  // stars give 3 full and 2 empty, 6 would give 5 and 0.
  const unsigned stars = std::min(stars_, kMaxStars);
  setImage("icon_hero", "res/" + portrait_);
  setText("label_name", name_ + getNameWithHeroQuality(quality_));
  setTextColor("label_name", getColorWithHeroQuality(quality_));
  setImage("img_hero_bg", formatText("hero_new/hero_bg_%s.jpg", getStrWithHeroQuality(quality_)));
  // The position is padded to two digits, so 3 loads pos_03.png.
  setImage("img_position", formatText("hero_new/pos_%02d.png", position));
  if (auto* full = find<lumo::RepeatImage>("full_start")) full->setRepeatCnt(static_cast<uint16_t>(stars));
  if (auto* empty = find<lumo::RepeatImage>("full_empty"))
    empty->setRepeatCnt(static_cast<uint16_t>(kMaxStars - stars));
}

// Takes back the grey of dim() when the hero of this cell has become the player's.
void HeroCellEx::light() { hero::tintChildren(find("box_content"), Color::kWhite); }

void HeroCellEx::dim() { hero::tintChildren(find("box_content"), kNotOwned, "box_desc"); }

void HeroCellEx::updateHasHero() {
  if (powerBox_) powerBox_->setVisible(true);
  if (progressBox_) progressBox_->setVisible(true);
  setText("label_power", power_);
  if (auto* bar = find<lumo::ProgressTimer>("progress_lv")) bar->setPercentage(static_cast<float>(expPercent_), 0);
  setText("label_lv", formatText("Lv.%d", level_));
  if (battleMark_) battleMark_->setVisible(heroes().isInTeam(heroId_));
}

// Shows either the compose button or the progress, never both. With 10 needed, 12 held offers the
// button, while 7 held fills the bar to 70 and reads 7/10.
void HeroCellEx::updateNoneHero() {
  if (debrisHeld_ >= debrisNeeded_) {
    if (compoundBox_) compoundBox_->setVisible(true);
    if (compound_) compound_->setVisible(true);
    return;
  }
  if (notBox_) notBox_->setVisible(true);
  if (debrisBox_) debrisBox_->setVisible(true);
  // A row that asks for no fragments is composable above, so the division is safe.
  if (auto* bar = find<lumo::ProgressTimer>("process_debris")) {
    bar->setPercentage(static_cast<float>(debrisHeld_) * 100 / static_cast<float>(debrisNeeded_), 0);
  }
  setText("debris_num", formatText("%d/%d", debrisHeld_, debrisNeeded_));
}

void HeroCellEx::updateTips() { setShown("red_tips", heroes().getHeroTips(heroId_)); }

void HeroCellEx::compound() {
  IndicatorView::ShowIndicator(Lang::get("view", "network", "label", "requestData"));
  // The id is copied at the press, so the delayed request still names that hero if the cell has
  // loaded another in between.
  const uint32_t heroId = heroId_;
  scheduleOnce("HeroCompound", 0.1f, [heroId](float) { requests::compoundHero(heroId); });
}

// Without experience items the player gets a toast; with items but no opener set, the press does
// nothing.
void HeroCellEx::openExperience() const {
  if (bag().getExpItems().empty()) {
    ToastView::Toast(Lang::get("view", "hero", "exp", "noItems"));
    return;
  }
  if (experienceOpener_) experienceOpener_(heroId_);
}

void HeroCellEx::playEffect() {
  auto* effect = find<Armature>("commpound_anim");
  if (!effect) return;
  effect->setVisible(true);
  effect->play("RoleCompound", -1, -1);
}

// The mask is looked up as optional, so a layout without one is accepted.
void HeroCellEx::setMask(bool shown) {
  if (lumo::Widget* mask = findOptional("mask_rect")) mask->setVisible(shown);
}

void HeroCellEx::onFocus() { scaleTo(0.98f); }

void HeroCellEx::onBlur() { scaleTo(1.0f); }

void HeroCellEx::scaleTo(float scale) {
  // Focus and blur can follow each other within the 0.05 seconds; stopping the former action keeps
  // two scalings from pulling against each other.
  stopActionByTag(kFocusAction);
  engine::Action* action = act::scaleTo(kFocusSeconds, scale);
  action->setTag(kFocusAction);
  runAction(action);
}

std::string HeroCellEx::getStrWithHeroQuality(HeroQualityEnum quality) {
  return HeroInfo::getStrWithHeroQuality(quality);
}

}  // namespace velmora
