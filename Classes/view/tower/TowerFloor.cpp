/*
 * Draws one floor of the tower shaft as locked, open to fight or cleared, judged from its own
 * number and the current one. load sets both numbers and redraws everything, and can be called
 * again to reuse the view for another floor. Taps on the monster and on the host's widgets go out
 * through fightCallfunc_ and hostCallfunc_.
 */
#include "Classes/view/tower/TowerFloor.h"

#include <cmath>
#include <string>

#include "Classes/battle/BattleTypes.h"
#include "Classes/battle/rules/BattleUtil.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ModeRecords.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/model/dataInfo/pvp/TowerInfo.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/common/widget/icon/AvatarIconRole.h"
#include "Classes/view/common/widget/icon/ItemIcon.h"
#include "Classes/view/entry/role/MonsterPlayer.h"
#include "lumo/widget/RepeatImage.h"

namespace velmora {
namespace {

constexpr float kMonsterHeight = 200;
constexpr float kOpenEffectDelay = 0.4f;
constexpr int kFloorsInShaft = 120;

}  // namespace

bool TowerFloor::init() {
  if (!initWithLxml("tower/floor.xml")) return false;
  onTouch({"avatar_role", "btn_empty", "btn_goto"},
          [this](lumo::Widget* widget, lumo::TouchType type) { handleBtn(widget, type); });
  landlord_ = find("box_landlord");
  empty_ = find("box_empty");
  // Both boxes are required, so the other methods use them without a check.
  return landlord_ && empty_;
}

const TowerCfg* TowerFloor::row() const { return cfgRow<TowerCfg>(static_cast<int>(floor_)); }

void TowerFloor::load(unsigned floor, unsigned current) {
  floor_ = floor;
  current_ = current;
  if (isLocked()) {
    landlord_->setVisible(false);
    empty_->setVisible(false);
    setShown("btn_goto", false);
  } else {
    setShown("img_mask", false);
    setShown("btn_goto", true);
  }
  // Lower floors are drawn over higher ones: floor 1 gets order 119 and floor 120 gets 0.
  setLocalZOrder(kFloorsInShaft - static_cast<int>(floor));
  setText("label_floor", std::to_string(floor) + "F");
  // A floor without a row, past the table's end, keeps its stretch of shaft and shows nothing of its own.
  const TowerCfg* cfg = row();
  setShown("floor_bg", cfg != nullptr);
  if (cfg) setImage("floor_bg", "res/" + cfg->getBackground());
  // Odd floors use lift_1 and even floors lift_2, so the two pictures alternate up the shaft.
  setImage("lift_bg", "tower2/lift_" + std::to_string(2 - floor % 2) + ".jpg");
  createMonster();
  // Has to run before updatePrize: for a floor not yet cleared it shows the empty box, which
  // updatePrize then hides.
  updateHostInfo(false);
  updatePrize();
}

float TowerFloor::monsterScale(int height) {
  // A monster 400 high is drawn at half size, while one of 200 or less keeps its own. A height of
  // 0, used when there is no display row, also gives 1 and never reaches the division.
  return static_cast<float>(height) <= kMonsterHeight ? 1.f : kMonsterHeight / static_cast<float>(height);
}

void TowerFloor::createMonster() {
  const TowerCfg* cfg = row();
  if (isCleared() || !cfg) {
    // Hidden, not removed, so that a later load can give the same player another monster.
    if (monster_) monster_->setVisible(false);
    return;
  }
  const auto monsterId = static_cast<uint32_t>(cfg->getShow_monster());
  if (monster_) {
    monster_->load(monsterId, false);
  } else {
    monster_ = MonsterPlayer::create(monsterId, true, false);
    // monster_ stays null after a failed creation, so the next load tries again.
    if (!monster_) return;
    monster_->setTouchCallfunc([this](MonsterPlayer*) { handleMonster(); });
    if (lumo::Widget* box = find("box_monster")) {
      monster_->setPosition(box->getContentSize().width / 2, 0);
      box->addChild(monster_);
    }
  }
  monster_->setVisible(true);
  const RoledisplayCfg* display = BattleUtil::getDisplayCfg(monsterId, EnumRoleType::Monster);
  monster_->setScale(monsterScale(display ? display->getHeight() : 0));
  // Only the monster of the current floor takes touches.
  monster_->setTouchEnabled(current_ == floor_, false);
}

unsigned TowerFloor::occupancySteps(uint32_t slots) {
  // 10 slots give 5 steps, and 3 give 1.5, cut to 1. A single slot gives 0.5, cut to 0, which the
  // next line raises to 1 so that an occupied floor never looks empty.
  const auto steps = static_cast<unsigned>(std::trunc(static_cast<double>(slots) / 10 * 100 / 20));
  return steps == 0 && slots > 0 ? 1 : steps;
}

void TowerFloor::updateHostInfo(bool force) {
  // A host is looked up only for a cleared floor; without one the empty box takes the landlord's
  // place.
  const FloorVO* master = isCleared() ? tower().getFloorMasterInfo(floor_, force) : nullptr;
  landlord_->setVisible(master != nullptr);
  setShown("box_progress", master != nullptr);
  empty_->setVisible(master == nullptr);
  if (!master) return;
  if (auto* head = find<AvatarIconRole>("avatar_role")) head->setHeroCID(static_cast<int>(master->getHeroID()));
  setText("role_name", master->getRoleName());
  if (auto* steps = find<lumo::RepeatImage>("repeat_empty")) {
    steps->setRepeatCnt(occupancySteps(master->getSlots()));
  }
}

void TowerFloor::updatePrize() {
  if (isCleared()) {
    setShown("img_mask", false);
    setShown("btn_goto", true);
    setShown("hbox_prize", true);
    const TowerCfg* cfg = row();
    if (auto* item = find<ItemIcon>("prize_item")) {
      // The icon takes the entry at index 1 of the reward list, or 0 when the row or the entry is
      // missing.
      item->setCid(cfg ? rules::elementOr(cfg->getPracticereward1(), 1, 0) : 0);
      item->setShowDetail(true);
      item->setTipsType(TipsType::Floating);
    }
    return;
  }
  if (isLocked()) {
    dim();
  } else {
    setShown("img_mask", false);
  }
  landlord_->setVisible(false);
  empty_->setVisible(false);
  setShown("btn_goto", false);
  setShown("hbox_prize", false);
}

void TowerFloor::dim() { setShown("img_mask", true); }

void TowerFloor::monsterDie() {
  if (!monster_) return;
  // Touch goes off first, so a dying monster cannot start another fight.
  monster_->setTouchEnabled(false, false);
  monster_->playAnim(RoleAction::Die);
}

void TowerFloor::openFloor() {
  if (monster_) monster_->setTouchEnabled(false, false);
  // Forced here, unlike in load, because the floor has only just been opened.
  updateHostInfo(true);
  updatePrize();
  playHostOpenEffect();
}

void TowerFloor::playHostOpenEffect() {
  lumo::Widget* box = find("box_open");
  if (!box) return;
  // Clears the effect of an earlier opening, so that repeated ones do not pile up.
  box->removeAllChildren();
  scheduleOnce("perv_lv", kOpenEffectDelay, [this](float) {
    // Looked up again, as the box found before the delay may have gone by now.
    lumo::Widget* target = find("box_open");
    Armature* effect = Armature::create("ui_effect/towerEx/data.xml", false);
    if (!target || !effect) return;
    effect->play("TowerHostOpen", Armature::kFromData, Armature::kFromData);
    effect->setPercentX(50);
    effect->setPercentY(50);
    target->addWidget(effect);
  });
}

void TowerFloor::updateChangeFloor() {
  setShown("img_mask", false);
  // Enables the monster directly; current_ keeps the value from the last load.
  if (monster_) monster_->setTouchEnabled(true, false);
}

void TowerFloor::handleBtn(lumo::Widget* /*widget*/, lumo::TouchType type) {
  if (type == lumo::TouchType::Click && hostCallfunc_) hostCallfunc_(floor_);
}

void TowerFloor::handleMonster() {
  if (fightCallfunc_) fightCallfunc_();
}

}  // namespace velmora
