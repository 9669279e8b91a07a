/*
 * Shows one scouted ship and lets the player rob it. The popup keeps just the ship's place in the
 * list, and each time it enters it looks the ship up again to fill in the owner, his heroes and
 * the goods at stake. The owner's id and name are copied at that moment, and the rob button starts
 * the battle from the copies, not from the list.
 */
#include "Classes/view/modes/escort/EscortFormation.h"

#include "Classes/battle/modes/EscortBattleMgr.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ModeRecords.h"
#include "Classes/model/dataInfo/modes/EscortInfo.h"
#include "Classes/model/vo/modes/EscortHeroVO.h"
#include "Classes/view/common/widget/icon/AvatarIcon.h"
#include "Classes/view/common/widget/icon/AvatarIconRole.h"
#include "Classes/view/modes/escort/EscortParts.h"

namespace velmora {
namespace {

constexpr size_t kShownHeroes = 5;

/// The ship at that place of the scouted list, or null once the list has changed under it.
const CargoVO* cargoAt(int index) {
  // The sign is tested before the cast, which would turn -1 into a huge size_t. With three ships,
  // 0 to 2 find one, while -1 and 3 give null.
  const auto& cargos = escort().getCargoList();
  return index >= 0 && static_cast<size_t>(index) < cargos.size() ? cargos.at(static_cast<size_t>(index)) : nullptr;
}

}  // namespace

bool EscortFormation::init(int index) {
  index_ = index;
  if (!initPopup("escort/formation.xml", {})) return false;
  onClick("btn_back", [this] { hide(); });
  onClick("btn_rob", [this] { handlerDetach(); });
  onRefusal(eMessageBattle_StartRob_C);
  return true;
}

void EscortFormation::onEnter() {
  ViewPanel::onEnter();
  updateUICommon();
  updateUIEffect();
}

void EscortFormation::updateUICommon() {
  const CargoVO* cargo = cargoAt(index_);
  setUsable("btn_rob", cargo != nullptr);
  if (!cargo) return;
  // Kept for handlerDetach, so that the battle goes to the owner on display even if the list
  // changes while the popup is open.
  ownerId_ = cargo->getID();
  ownerName_ = cargo->getName();
  setText("label_name", cargo->getName());
  setText("role_level", cargo->getLevel());
  setText("label_power", cargo->getBattlePoint());
  if (auto* avatar = find<AvatarIconRole>("avatar_role")) avatar->setHeroCID(static_cast<int>(cargo->getLeader()));
  lumo::Widget* heroes = find("formation_list");
  if (!heroes) return;
  heroes->removeAllWidget();
  size_t shown = 0;
  for (const EscortHeroVO* hero : cargo->getFormation()) {
    // The count is compared before it grows, so the sixth hero ends the loop and five icons stand.
    if (shown++ == kShownHeroes) break;
    auto* icon = AvatarIcon::create();
    heroes->addWidget(icon);
    icon->setTouchEnabled(false);
    icon->setIconSize(IconSize::Medium);
    icon->setQuality(static_cast<HeroQualityEnum>(hero->getQuality()));
    icon->setCid(hero->getHeroID());
    icon->setLevel(hero->getLevel());
    icon->setStars(hero->getStart());
  }
}

void EscortFormation::updateUIEffect() {
  const CargoVO* cargo = cargoAt(index_);
  if (!cargo) return;
  const EscortRewardCfg* row = escort().getPrizeByLv(cargo->getLevel(), cargo->getQuality());
  // A level and quality without a row still clear the list, so no earlier prizes stay in it.
  escortparts::showPrizes(find("reward_list"), row ? row->getRewardloss() : escortparts::PrizeTriples{});
}

void EscortFormation::handlerDetach() {
  if (ownerId_ == 0) return;
  EscortBattleMgr::getInstance()->startRobBattle(ownerId_, ownerName_);
}

}  // namespace velmora
