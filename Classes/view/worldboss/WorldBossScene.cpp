#include "Classes/view/worldboss/WorldBossScene.h"

#include "Classes/app/PanelType.h"
#include "Classes/app/SceneType.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/comm/requests/Activity.h"
#include "Classes/model/dataInfo/modes/ActivityInfo.h"
#include "Classes/model/dataInfo/modes/WorldBossInfo.h"
#include "Classes/view/worldboss/WorldBossLayer.h"
#include "Classes/view/worldboss/WorldBossMapLayer.h"

namespace velmora {

bool WorldBossScene::init() {
  if (!ViewScene::init()) return false;
  layer_ = WorldBossLayer::create();
  if (!layer_) return false;
  addChild(layer_);
  // A hall that the server turns away would stay empty, with no way out: the activities take over.
  onRefusal(eMessageActivity_EnterBossHall_C, [](CommData& refusal) {
    if (refusal.isConnectionLost()) return;  // asked again on the next connection
    toastIfRefused(&refusal);
    ViewMgr::getInstance()->showSceneWithPanel(SceneType::Empty, PanelType::ActivityStory,
                                               Value(static_cast<int>(SceneType::Home)));
  });
  // The role enters the game anew on a new connection, in the town, whatever the hall was waiting for.
  onNotice(eMessageRole_RoleDetail_S,
           [](CommData&) { requests::enterBossHall(static_cast<uint32_t>(activities().getActivityID())); });
  sendEnterBossHall();
  return true;
}

void WorldBossScene::sendEnterBossHall() {
  if (worldBoss().getPrevScene() == WorldBossInfo::PrevScene::Battle) return;
  requests::enterBossHall(static_cast<uint32_t>(activities().getActivityID()));
}

void WorldBossScene::onWindowResized(Size before) {
  ViewScene::onWindowResized(before);
  if (WorldBossMapLayer* map = layer_ ? layer_->getMapLayer() : nullptr) map->followWindow();
}

}  // namespace velmora
