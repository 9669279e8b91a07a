#include "Classes/battle/display/result/ResultAvatarFrame.h"

#include <algorithm>
#include <cmath>

#include "Classes/base/Actions.h"
#include "Classes/battle/sim/BattleRole.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/AllRecords.h"
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/vo/hero/HeroVO.h"
#include "Classes/view/common/widget/icon/AvatarIcon.h"
#include "engine/core/Services.h"
#include "lumo/util/MathUtil.h"
#include "lumo/util/StringUtil.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/Label.h"
#include "lumo/widget/ScaleImage.h"

namespace velmora {
namespace {

/// A narrower bar is hidden, as its caps would overlap.
constexpr float kNarrowest = 6;
/// A gain worth a whole level fills the bar in this time.
constexpr float kLevelSeconds = 0.5f;
/// The gain counts up just under the bar, which ends 15 below the icon, so that it hides none of it.
constexpr float kGainY = -27;

/// The total hero exp at which a level starts, if the table has the level.
const ExpLvCfg* levelRow(int level) { return cfgRow<ExpLvCfg>(level); }

/// The battle does not carry its heroes' exp, so it comes from the player's own hero when there is one.
float startingExp(const BattleRole& role) {
  if (role.getExp() > 0 || role.getType() != EnumRoleType::Hero || role.getSide() != BattleSide::Own)
    return role.getExp();
  const HeroVO* hero = heroes().findHeroByID(role.getCID());
  return hero ? static_cast<float>(hero->getExp()) : role.getExp();
}

int accountLevel() {
  const RoleDetailVO* role = account().getRoleDetail();
  return role ? static_cast<int>(role->getLv()) : 0;
}

}  // namespace

bool ResultAvatarFrame::init() {
  if (!Node::init()) return false;
  // The gain counts up with the time that passes, once a frame, however often the frame is drawn.
  scheduleUpdate();
  setAnchorPoint(engine::kAnchorMiddle);

  icon_ = AvatarIcon::create(IconSize::Medium);
  icon_->ignoreAnchorPointForPosition(true);
  icon_->setPosition(0, 0);
  addChild(icon_);
  setContentSize(icon_->getContentSize());
  const Size size = getContentSize();

  barBack_ = lumo::Image::create("pve_battle/result_bar_bg.png");
  barBack_->ignoreAnchorPointForPosition(true);
  barBack_->setPosition(-2, -15);
  addChild(barBack_);
  barFront_ = lumo::ScaleImage::create("pve_battle/result_bar_fg.png", barBack_->getContentSize(), Rect(3, 0, 69, 8));
  barFront_->ignoreAnchorPointForPosition(true);
  barFront_->setPosition(barBack_->getPosition());
  addChild(barFront_);
  setBarWidth(0);

  upgradeImage_ = lumo::Image::create("pve_battle/result_upgrade.png");
  upgradeImage_->setPosition(size.width / 2, 0);
  upgradeImage_->setVisible(false);
  addChild(upgradeImage_);

  gainLabel_ = lumo::Label::create("+0", "art_result_exp", 19);
  gainLabel_->setPosition(size.width / 2, kGainY);
  gainLabel_->setVisible(false);
  addChild(gainLabel_);

  levelLabel_ = lumo::Label::create("0", "art_result_exp", 19);
  levelLabel_->setWidth(size.width - 5);
  levelLabel_->setHorizontalAlignment(engine::TextHAlign::Right);
  levelLabel_->ignoreAnchorPointForPosition(true);
  levelLabel_->setPosition(0, 7);
  addChild(levelLabel_);
  return true;
}

void ResultAvatarFrame::setBarWidth(float width) {
  barFront_->setWidth(width);
  barFront_->setVisible(width >= kNarrowest);
}

void ResultAvatarFrame::setPercentage(float fraction) {
  setBarWidth(std::clamp(fraction, 0.f, 1.f) * barBack_->getContentSize().width);
}

void ResultAvatarFrame::showShare(int exp) {
  setPercentage(static_cast<float>(exp - levelExp_) / static_cast<float>(nextExp_ - levelExp_));
}

void ResultAvatarFrame::showLevel() { levelLabel_->setString(lumo::StringUtil::format("%d", level_)); }

void ResultAvatarFrame::load(const BattleRole* role) {
  icon_->setCid(role->getCID());
  icon_->setQuality(static_cast<HeroQualityEnum>(role->getQuality()));
  level_ = static_cast<int>(role->getLevel());
  showLevel();
  exp_ = static_cast<int>(startingExp(*role));
  const ExpLvCfg* current = levelRow(level_);
  levelExp_ = current ? current->getExp_total_partner() : 0;
  const ExpLvCfg* next = current ? levelRow(level_ + 1) : nullptr;
  if (next) {
    nextExp_ = next->getExp_total_partner();
    showShare(exp_);
  } else {
    // The last level, or one that the table lacks: a full bar that takes no more.
    nextExp_ = 0;
    setPercentage(1);
  }
}

bool ResultAvatarFrame::tryLevelUp() {
  if (level_ >= accountLevel()) return false;
  upgrade();
  ++level_;
  const ExpLvCfg* current = levelRow(level_);
  const ExpLvCfg* next = levelRow(level_ + 1);
  levelExp_ = current ? current->getExp_total_partner() : nextExp_;
  // Reaching the table's last level ends the gain there, with a full bar.
  nextExp_ = next ? next->getExp_total_partner() : 0;
  showLevel();
  return true;
}

void ResultAvatarFrame::addExp(int amount) {
  if (amount < 1 || nextExp_ == 0) return;
  if (animating_) {
    exp_ += pendingExp_;
    if (exp_ < nextExp_ || !tryLevelUp()) exp_ = std::min(nextExp_ - 1, exp_);
    if (nextExp_ == 0) {
      animating_ = false;
      return;
    }
  }
  pendingExp_ = amount;
  elapsed_ = 0;
  duration_ = static_cast<float>(amount) * kLevelSeconds / static_cast<float>(nextExp_ - levelExp_);
  animating_ = true;
  gainLabel_->setVisible(true);
}

void ResultAvatarFrame::update(float /*seconds*/) {
  // By the frame's own length: the menus run at normal speed, whatever speed the battle had.
  if (animating_) {
    elapsed_ = std::min(elapsed_ + engine::director().getDeltaTime(), duration_);
    const int shown = static_cast<int>(elapsed_ / duration_ * static_cast<float>(pendingExp_));
    int value = exp_ + shown;
    if (value >= nextExp_ && !tryLevelUp()) value = nextExp_ - 1;
    gainLabel_->setString(lumo::StringUtil::format("+%d", shown));
    if (nextExp_ == 0) {
      // The last level of the table: the bar stays full and the gain stops.
      setPercentage(1);
      exp_ = value;
      pendingExp_ = 0;
      animating_ = false;
    } else {
      showShare(value);
      if (lumo::MathUtil::cmpFloat(elapsed_, duration_, 1e-6f)) {
        exp_ = value;
        pendingExp_ = 0;
        animating_ = false;
      }
    }
  }
}

void ResultAvatarFrame::upgrade() {
  upgradeImage_->setPositionY(getContentSize().height / 2);
  upgradeImage_->setOpacity(0);
  upgradeImage_->stopAllActions();
  upgradeImage_->runAction(act::sequence(act::show(), act::spawn(act::moveBy(0.2f, {0, 35}), act::fadeIn(0.2f))));
}

}  // namespace velmora
