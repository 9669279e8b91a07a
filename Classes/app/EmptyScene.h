#pragma once

#include "Classes/app/SceneType.h"
#include "Classes/view/common/ViewScene.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

namespace velmora {

/// Stands behind a panel that is shown without its usual scene, after a battle for instance. When the last panel closes
/// the view manager goes on to the return type; a tap on the bare scene goes home.
class EmptyScene : public ViewScene {
 public:
  static EmptyScene* create(const Value& returnType) { return engine::make<EmptyScene>(returnType); }

  using ViewScene::init;
  bool init(const Value& returnType);

  SceneType getReturnType() const { return returnType_; }

  void onEnter() override;
  void onExit() override;
  void onFocus() override;

 private:
  bool onTouchBegan(engine::Touch*, engine::Event*) { return true; }
  void onTouchEnded(engine::Touch*, engine::Event*);

  SceneType returnType_ = SceneType::None;
};

}  // namespace velmora
