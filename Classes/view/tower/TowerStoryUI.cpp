/*
 * Builds the panel of the floor that the model holds as current and starts its battle. Texts and
 * rewards come from two linked config rows, the floor's and, through its zone id, the zone's; the
 * recent players come from the model. init gives up without both rows, then binds the buttons and
 * lets updateUI fill the layout. The fight button looks the floor up again rather than keep the
 * row from init.
 */
#include "Classes/view/tower/TowerStoryUI.h"

#include <string>

#include "Classes/app/PanelType.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/battle/modes/TowerBattleMgr.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ModeRecords.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/model/dataInfo/pvp/TowerInfo.h"
#include "Classes/view/common/Placement.h"
#include "Classes/view/common/reward/RewardViews.h"
#include "Classes/view/common/screen/WealthLayer.h"
#include "Classes/view/common/widget/icon/AvatarIconRole.h"
#include "Classes/view/rank/RankFormation.h"
#include "Classes/view/tower/TowerTexts.h"
#include "engine/core/Services.h"
#include "lumo/widget/ListView.h"
#include "lumo/widget/ScaleImage.h"

namespace velmora {
namespace {

constexpr float kHeadScale = 0.85f;

const TowerCfg* currentRow() { return cfgRow<TowerCfg>(static_cast<int>(tower().getTowerVO()->getFloor())); }

}  // namespace

bool TowerStoryUI::init() {
  const TowerCfg* row = currentRow();
  // Tested before the layout is built, so a floor without its rows gives no panel instead of an
  // empty one.
  if (!row || !cfgRow<AreaZoneCfg>(row->getZone_id())) return false;
  if (!initPopup("tower/towerDetail.xml", {.effect = Effect::None})) return false;
  onClick("btn_back", [this] { hide(); });
  onClick("btn_formation", [] { ViewMgr::getInstance()->showPanel(PanelType::Formation); });
  onClick("btn_fight", [] {
    // The floor may have risen since the panel opened; the table row is read again.
    const TowerCfg* floor = currentRow();
    if (!floor) return;
    TowerBattleMgr::getInstance()->startTowerBattle(tower().getTowerVO()->getFloor(),
                                                    static_cast<uint32_t>(floor->getZone_id()));
  });
  WealthLayer::addFrom(this, {{0, 1}, {100, -55}});
  updateUI();
  return true;
}

void TowerStoryUI::updateUI() {
  const TowerCfg* row = currentRow();
  // A zone can be found only through a floor row, so the single test below covers both pointers.
  const AreaZoneCfg* zone = row ? cfgRow<AreaZoneCfg>(row->getZone_id()) : nullptr;
  if (!zone) return;
  setText("level_title", row->getName());
  setText("level_desc", zone->getDescription());
  if (auto* back = find<lumo::ScaleImage>("drop_bg")) back->setSource("comm1/tab_3.png", Rect(0, 0, 1, 38));
  setShown("text_first_drop", true);
  // The items listed below are those of the first clear, so of the two captions only that one
  // shows.
  setShown("text_may_drop", false);
  setText("text_coin", std::to_string(row->getFirst_money()));
  setText("text_exp", std::to_string(row->getFirst_exp_player()));

  const auto& recent = tower().getTowerVO()->getRecentList();
  setShown("text_no_player_tips", recent.empty());
  if (auto* players = find<lumo::ListView>("player_list")) {
    // Cleared first, so that a repeated call does not list the same players twice.
    players->removeAllWidget();
    for (const TowerVO::HeroVO* entry : recent) {
      AvatarIconRole* head = AvatarIconRole::create();
      head->setHeroCID(static_cast<int>(entry->getHeroID()));
      head->setScale(kHeadScale);
      // The click handler keeps the id by value and so does not depend on the entry living as long
      // as the icon.
      const uint64_t roleId = entry->getRoleID();
      bindClick(head, [roleId] { ViewMgr::getInstance()->open<RankFormation>(RankFormation::From::Tower, roleId); });
      players->addWidget(head);
    }
  }
  if (auto* items = find<lumo::ListView>("item_list")) {
    items->removeAllWidget();
    for (const int itemId : row->getFirst_reward_show()) {
      items->addWidget(makeRewardIcon(itemReward(itemId), {.size = IconSize::Medium}));
    }
  }
}

}  // namespace velmora
