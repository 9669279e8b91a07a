#include "Classes/view/worldboss/WorldBossScene.h"

#include "Classes/app/PanelType.h"
#include "Classes/app/SceneType.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/comm/SocketComm.h"
#include "Classes/comm/requests/Activity.h"
#include "Classes/model/dataInfo/modes/ActivityInfo.h"
#include "Classes/model/dataInfo/modes/WorldBossInfo.h"
#include "Classes/view/worldboss/WorldBossLayer.h"

namespace velmora {

bool WorldBossScene::init() {
  if (!ViewScene::init()) return false;
  layer_ = WorldBossLayer::create();
  if (!layer_) return false;
  addChild(layer_);
  // A hall that the server turns away would stay empty, with no way out: the activities take over.
  onRefusal(eMessageActivity_EnterBossHall_C, [](CommData& refusal) {
    toastIfRefused(&refusal);
    ViewMgr::getInstance()->showSceneWithPanel(SceneType::Empty, PanelType::ActivityStory,
                                               Value(static_cast<int>(SceneType::Home)));
  });
  sendEnterBossHall();
  return true;
}

void WorldBossScene::onEnter() {
  ViewScene::onEnter();
  SocketComm::getInstance()->registerObserver(this);
}

void WorldBossScene::onExit() {
  if (SocketComm* socket = SocketComm::existing()) socket->removeObserver(this);
  ViewScene::onExit();
}

void WorldBossScene::sendEnterBossHall() {
  if (worldBoss().getPrevScene() == WorldBossInfo::PrevScene::Battle) return;
  requests::enterBossHall(static_cast<uint32_t>(activities().getActivityID()));
}

void WorldBossScene::onConnectStatusChange(bool connected) {
  layer_->onConnectStatusChange(connected);
  // The new connection starts in the town, whatever this scene was waiting for.
  if (connected) requests::enterBossHall(static_cast<uint32_t>(activities().getActivityID()));
}

}  // namespace velmora
