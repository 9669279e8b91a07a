#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Classes/app/EngineTypes.h"
#include "engine/armature/ArmatureAnimation.h"
#include "lumo/widget/Widget.h"

namespace velmora {

class ArmData;

/// A skeletal animation as a widget ("armature"). It loads the set that its source names, at once or on the loader's
/// threads, and holds it for as long as it shows it. The widget has no size: the animation's origin is its position.
class Armature : public lumo::Widget {
 public:
  using MovementEventType = engine::MovementEventType;
  using LoadCallfunc = std::function<void(Armature*, bool success)>;
  using MovementEventCallfunc = std::function<void(Armature*, MovementEventType, const std::string& movementId)>;
  using FrameEventCallfunc =
      std::function<void(Armature*, engine::Bone*, const std::string& event, int originFrame, int currentFrame)>;

  /// For `durationTo` and `loop`: what the movement's data say.
  static constexpr int kFromData = engine::ArmatureAnimation::kFromData;

  /// The source lies below the animation directory: "ui_effect/itemupgrade/data.xml". A synchronous load is over before
  /// any callback can be set.
  static Armature* create(const std::string& source = {}, bool asyncLoad = false) {
    return engine::make<Armature>(source, asyncLoad);
  }
  ~Armature() override;
  using Widget::init;
  bool init(const std::string& source, bool asyncLoad);

  /// Replaces the animation; with auto load off, the new one waits for `load`.
  void setSource(const std::string& source);
  const std::string& getSource() const { return source_; }
  void setAutoLoad(bool automatic) { autoLoad_ = automatic; }
  void setAsyncLoad(bool async) { asyncLoad_ = async; }
  /// The movement to play whenever a load completes.
  void setAutoPlayMovementId(const std::string& movementId) { autoPlay_.movementId = movementId; }
  /// Whether `play` ignores movements that the animation lacks.
  void setCheckMovement(bool check) { checkMovement_ = check; }
  void load();

  /// Before the animation is there, the last request is kept and played on its arrival.
  void play(const std::string& movementId, int durationTo = kFromData, int loop = kFromData);
  /// Plays them in turn. This and the following do nothing before the animation is there.
  void play(const std::vector<std::string>& movementIds, int durationTo = kFromData, int loop = kFromData);
  /// Plays nothing when there is no other movement.
  void playRandom(const std::string& excludedId = {});
  void gotoAndPause(int frame);
  /// Resumes the animation, and the node too if that was paused.
  void resume() override;
  void stop();

  // Before the animation is there, these answer 0, false or empty.
  float getMovementDuration(const std::string& movementId) const;
  std::vector<std::string> getMovementIdList() const;
  bool isContainMovementId(const std::string& movementId) const;
  int getMovementEvtCnt(const std::string& movementId) const;
  std::vector<std::string> getMovementEvtList(const std::string& movementId) const;
  engine::Armature* getRenderer() const { return renderer_; }

  void setLoadCallfunc(LoadCallfunc callback) { loadCallfunc_ = std::move(callback); }
  void setMovementEventCallfunc(MovementEventCallfunc callback) { movementEventCallfunc_ = std::move(callback); }
  void setFrameEventCallfunc(FrameEventCallfunc callback) { frameEventCallfunc_ = std::move(callback); }

  void parseAttr(const lumo::AttrNames& names, const lumo::AttrValues& values) override;
  void drawRenderer(bool resize) override;
  void onEnter() override;
  /// Abandons a load in flight.
  void onExit() override;

 private:
  enum class State { Idle, Loading, Loaded };
  struct Request {
    std::string movementId;
    int durationTo = kFromData;
    int loop = kFromData;
  };

  void handlerLoadArmature(float progress);
  void createRenderer();
  void cancelLoad();
  void dropAnimation();
  std::string fullPath() const;

  std::string source_;
  State state_ = State::Idle;
  Handle<engine::Armature> renderer_;
  std::string animationName_;  ///< empty while there is no renderer
  std::string heldPath_;       ///< the set to give back to the loader
  Request autoPlay_;
  bool autoLoad_ = true;
  bool asyncLoad_ = false;
  bool checkMovement_ = true;
  bool entering_ = false;
  LoadCallfunc loadCallfunc_;
  MovementEventCallfunc movementEventCallfunc_;
  FrameEventCallfunc frameEventCallfunc_;
};

}  // namespace velmora
