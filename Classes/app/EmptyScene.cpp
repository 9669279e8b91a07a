/*
 * A bare scene that plays the main city's music and goes home when a touch ends, registered with
 * the view manager under SceneType::Empty.
 */
#include "Classes/app/EmptyScene.h"
#include "Classes/app/ViewFolders.h"

#include "Classes/app/Sound.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/config/CfgMgr.h"
#include "engine/core/Services.h"

namespace velmora {

void registerCoreViews(ViewMgr& views) { views.add<EmptyScene>(SceneType::Empty, "Empty"); }

bool EmptyScene::init(const Value& returnType) {
  // A null value keeps the default, SceneType::None.
  if (!returnType.isNull()) returnType_ = static_cast<SceneType>(returnType.asInt());
  return ViewScene::init();
}

void EmptyScene::onEnter() {
  ViewScene::onEnter();
  auto* listener = engine::TouchListener::create();
  listener->onBegan = std::bind_front(&EmptyScene::onTouchBegan, this);
  // A cancelled touch goes home just as a finished one does.
  listener->onEnded = listener->onCancelled = std::bind_front(&EmptyScene::onTouchEnded, this);
  engine::eventDispatcher().addListener(listener, this);
}

void EmptyScene::onExit() {
  ViewScene::onExit();
  // Each entry adds a new listener, so without this a second entry would leave two.
  engine::eventDispatcher().removeListenersOf(this);
}

void EmptyScene::onFocus() {
  const std::string music = CfgMgr::getInstance()->getSoundOptionBg("maincity");
  if (!music.empty()) Sound::getInstance()->playMusic(music);
}

void EmptyScene::onTouchEnded(engine::Touch*, engine::Event*) { ViewMgr::getInstance()->showScene(SceneType::Home); }

VELMORA_VIEWS(registerCoreViews);

}  // namespace velmora
