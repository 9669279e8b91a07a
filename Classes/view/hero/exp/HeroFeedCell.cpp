/*
 * Feeds experience to one hero and animates the result ahead of the server's answer. A tap or a
 * tick of a hold asks the owner for a unit, adds the item's experience to a predicted total and
 * queues a bar animation from the old state to the new. Level, percent and the full flag move on
 * at once, while the queue plays one animation after another. A tap sends its unit immediately; a
 * hold adds up its units and sends them in one request on release. The subclasses decide where the
 * item comes from and which layout is used.
 */
#include "Classes/view/hero/exp/HeroFeedCell.h"

#include "Classes/app/Sound.h"
#include "Classes/base/Actions.h"
#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/base/util/Numbers.h"
#include "Classes/comm/requests/Item.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ItemRecords.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/view/common/QualityColors.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/common/widget/icon/AvatarIcon.h"
#include "Classes/view/hero/common/HeroLooks.h"
#include "lumo/lxml/WidgetReader.h"
#include "lumo/widget/ProgressTimer.h"
#include "lumo/widget/ShapeRect.h"

namespace velmora {
namespace {

constexpr std::string_view kHoldTick = "feed_hold";
constexpr float kHoldInterval = 0.3f;
/// However many levels a unit crosses, its bar takes this long.
constexpr float kBarSeconds = 0.3f;
constexpr Color kDimmed{100, 100, 100};
constexpr int kMaxPercent = 100;

std::string levelText(uint32_t level) { return formatText("LV %d", level); }

}  // namespace

HeroFeedCell::~HeroFeedCell() = default;

lumo::Widget* HeroFeedCell::rootWidget() const { return getUIReader() ? getUIReader()->getRootWidget() : nullptr; }

// The queue has to be emptied along with the actions: a stopped animation never reaches exeEnd,
// and a leftover entry would keep the next one from starting, as only an entry that finds the
// queue empty is run.
void HeroFeedCell::clearAnimations() {
  stopAllActions();
  queue_.clear();
  for (lumo::Widget* widget : {levelUp_, useCount_}) {
    if (!widget) continue;
    widget->stopAllActions();
    widget->setVisible(false);
  }
  removeArmatureList();
}

void HeroFeedCell::showHero(uint32_t heroId) {
  if (heroId == heroId_) return;
  heroId_ = heroId;
  clearAnimations();
  if (holding_) {
    unschedule(kHoldTick);
    holding_ = false;
  }

  const RoleCfg* row = cfgRow<RoleCfg>(heroId);
  const HeroVO* hero = heroes().findHeroByID(heroId);
  if (!row || !hero) return;
  if (auto* avatar = find<AvatarIcon>("avatar_icon")) {
    avatar->setTouchEnabled(true);
    avatar->setCid(heroId);
    avatar->setStars(hero->getStars());
    avatar->setQuality(hero->getQuality());
  }
  setText("label_name", row->getName());
  setTextColor("label_name", getColorWithHeroQuality(hero->getQuality()));
  setImage("img_pos", formatText("hero_new/pos_%02d.png", row->getPosition()));
  setText("item_level", levelText(hero->getLevel()));

  // These pointers belong to the current layout, so they are looked up here, after any change of
  // layout, and are null until a hero has been shown.
  levelUp_ = find("img_upgrade");
  useCount_ = find("upgrade_num");
  fullMark_ = find("box_exp_full");
  for (lumo::Widget* widget : {levelUp_, useCount_, fullMark_}) {
    if (widget) widget->setVisible(false);
  }
  predictedExp_ = hero->getExp();
  // Level and percent come from the same experience table that later predictions use, so the first
  // animation starts where the bar stands.
  const HeroInfo::LevelPreview preview = HeroInfo::getLevelInfoByExp(predictedExp_);
  level_ = preview.level;
  percent_ = preview.percent;
  full_ = preview.capped;
  setFullVisable();
  if (auto* bar = find<lumo::ProgressTimer>("exp_process")) bar->setPercentage(static_cast<float>(percent_), 0);
}

void HeroFeedCell::setFullVisable() {
  if (fullMark_) fullMark_->setVisible(full_);
  if (!full_ || !dimsWhenFull()) {
    light();
  } else {
    dim();
  }
  if (auto* avatar = findOptional<AvatarIcon>("avatar_icon")) avatar->setTouchEnabled(false);
}

void HeroFeedCell::dim() { hero::tintChildren(rootWidget(), kDimmed, "box_exp_full"); }

void HeroFeedCell::light() { hero::tintChildren(rootWidget(), Color::kWhite); }

void HeroFeedCell::setMask(bool shown) {
  if (auto* mask = findOptional<lumo::ShapeRect>("mask_rect")) mask->setVisible(shown);
}

// Without an owner's function each unit is granted and the count stays 0.
bool HeroFeedCell::askForUnit(uint32_t& uses) const {
  uses = 0;
  return !count_ || count_(heroId_, uses);
}

void HeroFeedCell::sendUse(uint32_t count) const { requests::feedHero(entityId_, count, heroId_); }

void HeroFeedCell::onClick() {
  // The release of a hold is no tap of its own.
  if (std::exchange(releasingHold_, false)) return;
  // A full hero is turned away before the item is asked for, so no message about a missing item
  // appears for him.
  if ((holding_ && refusesTapsWhileHolding()) || full_) return;
  const uint64_t entity = entityToUse();
  if (entity == 0) return;
  // Has to be set before the effect and the request, since both read the stack from this field.
  entityId_ = entity;
  uint32_t uses = 0;
  if (!askForUnit(uses)) {
    ToastView::Toast(Lang::get("view", "bag", "label", "noitem"));
    return;
  }
  playUpgradeEffect();
  playNumEffect(uses);
  sendUse(1);
}

// The stack is chosen once and kept for the whole hold. No unit is used here; the ticks do that,
// and they also check whether the hero is full.
void HeroFeedCell::onLongPress() {
  const uint64_t entity = entityToUse();
  if (entity == 0) return;
  entityId_ = entity;
  holding_ = true;
  holdCount_ = 0;
  schedule(kHoldTick, kHoldInterval, [this](float dt) { detectiveLongPress(dt); });
}

void HeroFeedCell::detectiveLongPress(float) {
  if (full_) return;
  uint32_t uses = 0;
  if (!askForUnit(uses)) {
    ToastView::Toast(Lang::get("view", "bag", "label", "noitem"));
    return;
  }
  // Counts granted units and not ticks: if 4 units are left and the hold lasts 6 ticks, the
  // request on release asks for 4.
  ++holdCount_;
  playNumEffect(uses);
  playUpgradeEffect();
}

void HeroFeedCell::onFocus() {
  // A hold whose release brought no click would otherwise swallow the first tap of the next touch.
  releasingHold_ = false;
  ViewCell::onFocus();
}

void HeroFeedCell::onBlur() {
  ViewCell::onBlur();
  if (!holding_) return;
  unschedule(kHoldTick);
  // A hold that was granted nothing sends nothing, yet its release is still kept from counting as
  // a tap.
  if (holdCount_ > 0) sendUse(holdCount_);
  holding_ = false;
  releasingHold_ = true;
}

// The bar runs its own animation and the call returns at once, so a delay of the same length holds
// back the next step until the bar has arrived.
engine::Action* HeroFeedCell::barFromTo(float from, float to, float seconds) {
  return act::sequence(act::call([this, from, to, seconds] {
                         if (auto* bar = find<lumo::ProgressTimer>("exp_process")) {
                           bar->setPercentFromTo(from, to, seconds);
                         }
                       }),
                       act::delay(seconds));
}

void HeroFeedCell::playUpgradeEffect() {
  const BaseItemVO* item = bag().getItemForEntityID(entityId_);
  const ItemCfg* row = item ? cfgRow<ItemCfg>(item->getCid()) : nullptr;
  if (row) predictedExp_ += rules::truncate<uint32_t>(row->getSpec3());

  const HeroInfo::LevelPreview after = HeroInfo::getLevelInfoByExp(predictedExp_);
  const int levels = static_cast<int>(after.level) - static_cast<int>(level_);
  const float from = static_cast<float>(percent_);
  const float to = static_cast<float>(after.percent);
  // The distance in percent points over all levels crossed, by which the fixed time is shared out.
  // From 40% of level 5 to 20% of level 7 it is 200 + 20 - 40 = 180 points; the bar then takes 0.1
  // s for the first 60, about 0.167 s for the next 100 and about 0.033 s for the last 20.
  const float points = static_cast<float>(levels * kMaxPercent) + to - from;
  // A unit that moves the bar by no whole point still ends at once, so that the next can play.
  const float step = points > 0 ? kBarSeconds / points : 0;

  std::vector<engine::Action*> steps;
  if (levels < 1) {
    // The lower bound of 0 keeps the duration from going negative.
    steps.push_back(barFromTo(from, to, step * std::max(0.f, to - from)));
  } else {
    for (int k = 1; k <= levels; ++k) {
      const float start = k == 1 ? from : 0;
      // Worked out now and captured by value, because level_ will have moved on by the time the
      // step runs.
      const uint32_t shownLevel = level_ + static_cast<uint32_t>(k);
      steps.push_back(act::call([this, shownLevel] { setText("item_level", levelText(shownLevel)); }));
      steps.push_back(barFromTo(start, kMaxPercent, step * (kMaxPercent - start)));
      steps.push_back(act::call([this] { levelUpPop(); }));
    }
    steps.push_back(barFromTo(0, to, step * to));
  }
  // The full mark waits for the bar to arrive, although full_ itself is set below at once and
  // stops further units.
  steps.push_back(act::call([this] { setFullVisable(); }));
  steps.push_back(act::call([this] { exeEnd(); }));

  queue_.emplace_back(act::sequence(steps));
  // A size of 1 means that nothing was playing. Otherwise exeEnd of the animation in front starts
  // this one in its turn.
  if (queue_.size() == 1) runAction(queue_.front());
  addLevelIncrease();
  // The next unit starts from the predicted end of this one, even if this one has not played yet.
  level_ = after.level;
  percent_ = after.percent;
  full_ = after.capped;
}

// Runs as the last step of the animation at the front, so it is that entry which is dropped before
// the next is started.
void HeroFeedCell::exeEnd() {
  if (!queue_.empty()) queue_.erase(queue_.begin());
  if (!queue_.empty()) runAction(queue_.front());
}

// The picture appears at three times its size, shrinks to 0.8, settles at 1 and fades, in 0.77 s
// altogether. Stopping the earlier run and fading in over 0 s undo a fade that was cut short by
// another level.
void HeroFeedCell::levelUpPop() {
  if (!levelUp_) return;
  levelUp_->stopAllActions();
  levelUp_->runAction(act::sequence(act::hide(), act::fadeIn(0), act::delay(0), act::scaleTo(0, 3), act::show(),
                                    act::scaleTo(0.12f, 0.8f), act::scaleTo(0.05f, 1), act::delay(0.3f),
                                    act::fadeOut(0.3f)));
}

// Each call restarts the 2 s display and 3 s fade, so during a hold, with a unit every 0.3 s, the
// number stays visible and counts up.
void HeroFeedCell::playNumEffect(uint32_t uses) {
  if (!useCount_) return;
  useCount_->stopAllActions();
  setText("upgrade_num", formatText("x%d", uses));
  Sound::getInstance()->playEffect(CfgMgr::getInstance()->getSoundOptionSound("getexp"), 1, 0);
  useCount_->runAction(act::sequence(act::show(), act::fadeIn(0), act::delay(2), act::fadeOut(3)));
}

// Plays for each unit, whether or not a level was gained, and at once instead of through the
// queue, so several effects can run together.
void HeroFeedCell::addLevelIncrease() {
  lumo::Widget* root = rootWidget();
  Armature* effect = Armature::create("ui_effect/heroLvIncrease/data.xml", false);
  if (!root || !effect) return;
  effects_.emplace_back(effect);
  effect->ignoreAnchorPointForPosition(false);
  effect->setPosition(effectPosition());
  effect->setScale(effectScale());
  effect->setMovementEventCallfunc([this](Armature* armature, Armature::MovementEventType type, const std::string&) {
    if (type != Armature::MovementEventType::Complete) return;
    armature->removeFromParentAndCleanup(true);
    // The handle in the list is dropped last, as the armature is still in use until then.
    removeArmature(armature);
  });
  effect->play("HeroLvIncrease");
  root->addWidget(effect);
}

void HeroFeedCell::removeArmature(Armature* armature) {
  std::erase_if(effects_, [armature](const Handle<Armature>& effect) { return effect.get() == armature; });
}

void HeroFeedCell::removeArmatureList() {
  for (const Handle<Armature>& effect : effects_) {
    effect->stop();
    effect->setVisible(false);
    effect->removeFromParentAndCleanup(true);
  }
  effects_.clear();
}

void HeroExpCell::load(uint32_t heroId, bool head) {
  // The first load as head swaps the small layout from init for the large one, before showHero
  // looks up widgets in it. The cell stays a head cell from then on.
  if (head && !head_) {
    head_ = true;
    if (lumo::Widget* root = getUIReader() ? getUIReader()->getRootWidget() : nullptr) {
      root->removeFromParentAndCleanup(true);
    }
    uiReader_.reset();
    showLayout("hero/hero_exp_cell.xml");
    setFocusBlurEffect(FocusBlurEffect::None);
  }
  showHero(heroId);
}

// Gives the message for a missing item itself, which is why the tap and hold handlers return
// silently on 0.
uint64_t HeroExpCell::getEntityID() {
  const uint64_t entity = entity_ ? entity_() : 0;
  if (entity == 0) ToastView::Toast(Lang::get("view", "hero", "exp", "selected"));
  return entity;
}

bool HeroExpCell::init() {
  if (!initWithLxml("bag/hero_cell.xml")) return false;
  setFocusBlurEffect(FocusBlurEffect::None);
  return true;
}

void HeroUpgradeCell::load(uint32_t heroId, uint64_t entityId) {
  // Compared before showHero, which overwrites the hero id; for the hero already shown the stack
  // is kept too.
  if (heroId != getHeroID()) entityId_ = entityId;
  showHero(heroId);
}

}  // namespace velmora
