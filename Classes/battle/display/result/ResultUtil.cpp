/*
 * Leads from a finished battle to the scene or panel that follows it, and builds the icons of the
 * items won. doQuit picks the destination; scenes go through sceneOf and panels through
 * showOverEmptyScene, and both fall back on goHome. Nothing is stored here: what the next screen
 * needs travels as a Value or is set in the world boss data.
 */
#include "Classes/battle/display/result/ResultUtil.h"

#include "Classes/app/ViewMgr.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/AllRecords.h"
#include "Classes/model/dataInfo/modes/WorldBossInfo.h"
#include "Classes/view/common/widget/icon/ItemIcon.h"
#include "engine/core/Services.h"
#include "lumo/widget/ListView.h"

namespace velmora {
namespace {

// A screen that cannot be made, because its feature is missing from this build, gives way to the town; and where not
// even the town can be made, to an empty scene that returns there.

void goHome() {
  ViewMgr& views = *ViewMgr::getInstance();
  if (!views.showScene(SceneType::Home)) views.showScene(SceneType::Empty, Value(static_cast<int>(SceneType::Home)));
}

void sceneOf(SceneType scene) {
  if (!ViewMgr::getInstance()->showScene(scene)) goHome();
}

void panelOverEmpty(PanelType panel, const Value& value = {}) { ResultUtil::showOverEmptyScene(panel, value); }

}  // namespace

void ResultUtil::showOverEmptyScene(PanelType panel, const Value& value) {
  ViewMgr& views = *ViewMgr::getInstance();
  // The third argument is for the empty scene and names the scene it returns to; the fourth is for
  // the panel.
  views.showSceneWithPanel(SceneType::Empty, panel, Value(static_cast<int>(SceneType::Home)), value);
  // Whether the panel could be made is learned by asking for it afterwards.
  if (!views.getPanel(panel)) goHome();
}

void ResultUtil::addItemIcons(lumo::ListView& list, const std::map<uint32_t, uint32_t>& items) {
  // std::map yields ascending ids: 5 of item 7 and 1 of item 30 give the icon of item 7 first,
  // whichever was won first.
  for (const auto& [id, count] : items) {
    const ItemCfg* row = cfgRow<ItemCfg>(static_cast<int>(id));
    if (!row) continue;
    ItemIcon* icon = ItemIcon::create();
    icon->setSize(IconSize::Medium);
    icon->setCid(row->getId());
    icon->setTipsType(TipsType::Floating);
    icon->setShowDetail(true);
    icon->setNum(static_cast<int>(count));
    icon->setQuality(row->getQuality());
    list.addWidget(icon);
  }
}

void ResultUtil::doQuit(EnumBattleType type, EnumBattleResult result, const Value& value) {
  switch (type) {
    case EnumBattleType::Story: sceneOf(SceneType::Story); break;
    case EnumBattleType::Arena: sceneOf(SceneType::Arena); break;
    case EnumBattleType::Warrior:
    case EnumBattleType::GoldBall: panelOverEmpty(PanelType::ActivityStory, value); break;
    case EnumBattleType::Tower:
    case EnumBattleType::TowerRob: panelOverEmpty(PanelType::Tower); break;
    case EnumBattleType::Rich: panelOverEmpty(PanelType::Rich); break;
    case EnumBattleType::Guard: panelOverEmpty(PanelType::Guard); break;
    case EnumBattleType::WorldBoss:
      if (result == EnumBattleResult::Win) {
        // Set before sceneOf, so that both flags are in place when the scene is made. Any other
        // result leaves them as they were.
        worldBoss().setShowKill(true);
        worldBoss().setBattleResult(true);
      }
      sceneOf(SceneType::WorldBoss);
      break;
    case EnumBattleType::EscortRob:
    case EnumBattleType::EscortRevenge: panelOverEmpty(PanelType::Escort); break;
    case EnumBattleType::Team: panelOverEmpty(PanelType::Teamwar); break;
    case EnumBattleType::Tutorial:
    case EnumBattleType::None: break;
  }
  // Each case ends in break, not return, so the pace is reset for Tutorial and None too. After a
  // battle at double speed the next screen would otherwise run at double speed.
  engine::director().setTimeScale(1.0f);
}

}  // namespace velmora
