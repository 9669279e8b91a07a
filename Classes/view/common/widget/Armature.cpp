/*
 * Shows a skeletal animation by moving through three states: Idle until a draw or an explicit
 * load() starts the loader, Loading until the progress reaches 1, then Loaded, whether or not the
 * data turned up. Success adds the engine's armature as a child and records in heldPath_ the set
 * to give back. Leaving the stage during a load returns to Idle. The movement queries go by
 * animationName_, which is filled only along with the renderer.
 */
#include "Classes/view/common/widget/Armature.h"

#include <utility>

#include "Classes/app/armature/ArmData.h"
#include "Classes/app/armature/ArmatureCache.h"
#include "Classes/app/armature/ArmatureLoader.h"
#include "Classes/app/armature/ArmatureUtil.h"
#include "engine/armature/Armature.h"
#include "lumo/core/LumoMgr.h"
#include "lumo/util/MathUtil.h"

namespace velmora {
namespace {

constexpr uint16_t kLoaderThreads = 1;

/// Calls one of a widget's callbacks, which may replace itself or destroy the widget.
template <class Callback, class... Args>
void notify(const Handle<Armature>& widget, Callback Armature::*slot, const Args&... args) {
  if (!widget) return;
  // The copy keeps the running function alive if the callback replaces its own slot, and the
  // handle keeps the widget alive until the call returns.
  if (const Callback callback = widget.get()->*slot) callback(widget, args...);
}

void giveBack(const std::string& path) {
  if (ArmatureLoader* loader = ArmatureLoader::existing(); loader && !path.empty()) loader->unload(path, true);
}

}  // namespace

// The loader's progress callback captures a bare `this`, so a pending load must be cancelled
// before the widget goes.
Armature::~Armature() {
  cancelLoad();
  giveBack(heldPath_);
}

bool Armature::init(const std::string& source, bool asyncLoad) {
  if (!Widget::init()) return false;
  // Set before the source, since setSource asks for a redraw and drawing may start the load.
  asyncLoad_ = asyncLoad;
  setSource(source);
  return true;
}

void Armature::setSource(const std::string& source) {
  if (source == source_) return;
  cancelLoad();
  dropAnimation();
  source_ = source;
  // Idle lets the next draw load the new source; setting the same source again returns above and
  // reloads nothing.
  state_ = State::Idle;
  redraw();
}

void Armature::drawRenderer(bool) {
  if (!parsing_ && autoLoad_ && state_ == State::Idle) load();
}

void Armature::load() {
  if (state_ == State::Loading || source_.empty()) return;
  // Set before the loader is called, because the synchronous branch finishes inside this call and
  // leaves the state at Loaded.
  state_ = State::Loading;
  ArmatureLoader* loader = ArmatureLoader::getInstance();
  if (asyncLoad_) {
    loader->loadAsync(
        fullPath(), kLoaderThreads, [this](float progress) { handlerLoadArmature(progress); }, this);
  } else {
    loader->load(fullPath());
    handlerLoadArmature(1);
  }
}

void Armature::handlerLoadArmature(float progress) {
  if (progress < 1) return;
  // Also reached when the cache has no data, so drawing does not retry a failed load; an explicit
  // load() still can.
  state_ = State::Loaded;
  dropAnimation();
  if (const ArmData* data = ArmatureCache::getInstance()->getArmData(fullPath())) {
    heldPath_ = fullPath();
    animationName_ = data->getName();
    createRenderer();
  }
  // Comes last because the callback may destroy the widget.
  notify(this, &Armature::loadCallfunc_, renderer_ != nullptr);
}

void Armature::createRenderer() {
  renderer_ = engine::Armature::create(animationName_);
  renderer_->setCascadeColorEnabled(true);
  renderer_->setCascadeOpacityEnabled(true);

  engine::ArmatureAnimation* animation = renderer_->getAnimation();
  // The widget owns the renderer, whose callbacks would keep the widget alive for ever if they
  // held a strong handle.
  const WeakHandle<Armature> self(this);
  animation->setMovementEventCallback([self](engine::Armature*, MovementEventType type, const std::string& movement) {
    notify(self.lock(), &Armature::movementEventCallfunc_, type, movement);
  });
  animation->setFrameEventCallback([self](engine::Bone* bone, const std::string& event, int origin, int current) {
    notify(self.lock(), &Armature::frameEventCallfunc_, bone, event, origin, current);
  });

  addChild(renderer_);
  // The request stays stored, so a later load plays it again.
  if (!autoPlay_.movementId.empty()) animation->play(autoPlay_.movementId, autoPlay_.durationTo, autoPlay_.loop);
}

void Armature::cancelLoad() {
  if (state_ != State::Loading) return;
  state_ = State::Idle;
  if (ArmatureLoader* loader = ArmatureLoader::existing()) loader->removeCallfuncForTarget(this);
}

void Armature::dropAnimation() {
  // The child goes before its set is given back. Emptying heldPath_ keeps a second call from
  // returning the same set twice.
  removeChild(std::exchange(renderer_, nullptr));
  animationName_.clear();
  giveBack(std::exchange(heldPath_, {}));
}

std::string Armature::fullPath() const { return lumo::LumoMgr::getInstance()->getAnimFullPath(source_); }

void Armature::play(const std::string& movementId, int durationTo, int loop) {
  if (!renderer_) {
    autoPlay_ = {movementId, durationTo, loop};
  } else if (!checkMovement_ || isContainMovementId(movementId)) {
    renderer_->getAnimation()->play(movementId, durationTo, loop);
  }
}

void Armature::play(const std::vector<std::string>& movementIds, int durationTo, int loop) {
  if (renderer_) renderer_->getAnimation()->playWithNames(movementIds, durationTo, loop != 0);
}

void Armature::playRandom(const std::string& excludedId) {
  std::vector<std::string> choices = getMovementIdList();
  std::erase(choices, excludedId);
  // With three movements and one excluded, the index runs from 0 to 1; an empty list would make
  // the upper bound -1.
  if (!choices.empty()) play(choices[lumo::MathUtil::random(0, static_cast<int>(choices.size()) - 1)]);
}

void Armature::gotoAndPause(int frame) {
  if (renderer_) renderer_->getAnimation()->gotoAndPause(frame);
}

void Armature::resume() {
  // Off the stage the node stays paused, as entering will resume it; while entering, only the node
  // resumes.
  if (entering_ || isRunning()) Widget::resume();
  if (!entering_ && renderer_) renderer_->getAnimation()->resume();
}

void Armature::stop() {
  if (renderer_) renderer_->getAnimation()->stop();
}

float Armature::getMovementDuration(const std::string& movementId) const {
  return ArmatureUtil::getMovementDuration(animationName_, movementId);
}

std::vector<std::string> Armature::getMovementIdList() const {
  const std::vector<std::string>* movements = ArmatureUtil::getMovementIdList(animationName_);
  return movements ? *movements : std::vector<std::string>();
}

bool Armature::isContainMovementId(const std::string& movementId) const {
  return ArmatureUtil::isContainMovementId(animationName_, movementId);
}

int Armature::getMovementEvtCnt(const std::string& movementId) const {
  return ArmatureUtil::getMovementEvtCnt(animationName_, movementId);
}

std::vector<std::string> Armature::getMovementEvtList(const std::string& movementId) const {
  return ArmatureUtil::getMovementEvtList(animationName_, movementId);
}

void Armature::parseAttr(const lumo::AttrNames& names, const lumo::AttrValues& values) {
  static const lumo::AttrTable<Armature> kAttributes{
      {"source|src", &Armature::setSource},
      {"autoload", &Armature::setAutoLoad},
      {"autoplaymovementid|movementid", &Armature::setAutoPlayMovementId},
      {"checkmovement", &Armature::setCheckMovement},
      {"async|asyncload", &Armature::setAsyncLoad},
  };
  Widget::parseAttr(names, values);
  kAttributes.apply(*this, names, values);
}

/// Entering resumes a node, but must leave an animation at the frame where it was paused.
void Armature::onEnter() {
  entering_ = true;
  Widget::onEnter();
  entering_ = false;
}

void Armature::onExit() {
  Widget::onExit();
  // The state falls back to Idle, so with auto load on, drawing after a return starts the load
  // again. A finished animation is kept.
  cancelLoad();
}

}  // namespace velmora
