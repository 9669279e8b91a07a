/*
 * Builds the arena from the map and the HUD, and opens the waiting popups one at a time. A timer
 * runs checkShowPanel, which takes the next entry from the model's queue while the model's showing
 * flag is down, opens its popup and raises the flag. The reward popup lowers the flag as it exits,
 * so that a later tick can go on. A resize is passed to the map, and focus refreshes the power in
 * the HUD.
 */
#include "Classes/view/arena/ArenaScene.h"

#include <vector>

#include "Classes/app/PanelType.h"
#include "Classes/app/Sound.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/app/guide/NewbieMgr.h"
#include "Classes/base/Lang.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/model/dataInfo/pvp/ArenaInfo.h"
#include "Classes/view/arena/ArenaBattleResult.h"
#include "Classes/view/arena/ArenaMapLayer.h"
#include "Classes/view/arena/ArenaUILayer.h"
#include "Classes/view/arena/ArenaUpgradePrizePanel.h"
#include "Classes/view/common/popup/IndicatorView.h"

namespace velmora {
namespace {

constexpr const char* kQueueKey = "show_panel";
constexpr float kQueueInterval = 0.2f;
/// The arena's guide: its second step is done once the player stands in the arena.
constexpr int kArenaGuide = 12401;
constexpr int kArenaGuideStep = 3;

}  // namespace

bool ArenaScene::init() {
  if (!ViewScene::init()) return false;
  // The map's request for the standing hides it again once answered.
  IndicatorView::ShowIndicator(Lang::get("view", "network", "label", "requestData"));
  map_ = ArenaMapLayer::create();
  hudLayer_ = ArenaUILayer::create();
  if (!map_ || !hudLayer_) return false;
  addChild(map_);
  hudLayer_->ignoreAnchorPointForPosition(true);
  addChild(hudLayer_);
  schedule(kQueueKey, kQueueInterval, [this](float) { checkShowPanel(); });
  Sound::getInstance()->playMusic(CfgMgr::getInstance()->getSoundOptionBg("arena"), true, 1.0f);
  return true;
}

void ArenaScene::checkShowPanel() {
  ArenaInfo& standing = arena();
  if (!standing.isShowPanel()) {
    unschedule(kQueueKey);
    return;
  }
  if (standing.getPanelShowing()) return;
  // The exchange of places waits for the standing after the fight, which the map asks for.
  if (standing.nextPanel() == ArenaInfo::PanelType::FightResult && !standing.isResultSettled()) return;
  // Both waits are checked before this pop, so an entry that has to wait stays in the queue and is
  // looked at again 0.2 seconds later.
  switch (standing.popPanel()) {
    case ArenaInfo::PanelType::DanReward: {
      // A copy, so that nothing that runs while the popup opens can change the list before
      // loadData gets it.
      const std::vector<PrizeRes> rewards = standing.getDanRewards();
      auto* popup =
          dynamic_cast<ArenaUpgradePrizePanel*>(ViewMgr::getInstance()->showPanel(PanelType::ArenaUpgradePrize));
      if (!popup) return;
      popup->loadData(rewards);
      // Raised only once the popup exists. After the early return above the flag stays down, and
      // the next tick can move on to another entry.
      standing.setPanelShowing(true);
      break;
    }
    case ArenaInfo::PanelType::FightResult: {
      ArenaBattleResult* result = ArenaBattleResult::create();
      if (!result) return;
      result->load(standing.getRetLeftData(), standing.getRetRightData());
      result->show();
      result->play(0.1f);
      standing.setPanelShowing(true);
      break;
    }
    default: break;
  }
}

void ArenaScene::onWindowResized(Size before) {
  ViewScene::onWindowResized(before);
  if (map_) map_->followWindow();
}

void ArenaScene::onFocus() {
  hudLayer_->updateTotalPower();
  NewbieMgr* guides = NewbieMgr::getInstance();
  // Other guides are left alone: the step is reported only while this guide is the running one.
  if (guides->isRunning() && guides->getNewbieId() == kArenaGuide) guides->completeAndNextNewbie(kArenaGuideStep);
}

}  // namespace velmora
