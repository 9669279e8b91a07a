#pragma once

#include <cstdint>
#include <functional>

#include "Classes/base/util/Singleton.h"
#include "engine/base/Handle.h"
#include "engine/base/SafeList.h"

namespace velmora {

enum class TimerType : int32_t { Strength = 0, SkillPoint = 1 };

/// Ticks once a second while the player is in the game, and gives the role the strength and skill points that have
/// grown back. Strength comes at every multiple of 300 s of the server clock, skill points at an interval that depends
/// on the VIP level.
class TimerMgr : public Singleton<TimerMgr> {
 public:
  using Callback = std::function<void(TimerType)>;

  static constexpr uint64_t kStrengthInterval = 300;

  bool init() { return true; }

  void startTimer();
  void stopTimer();
  /// A pause made without `flag` is not lifted by a call with it.
  void pauseTimer(bool pause, bool flag);
  /// The tick.
  void scheduleFunc(float seconds = 0);

  /// Tells `callback` whenever strength has changed. The owner is held until it unregisters, and has one callback: its
  /// first.
  void regCallFunc(Callback callback, engine::Object* owner);
  void unRegCallFunc(const engine::Object* owner);
  void pushMessage(TimerType type);

  /// The server second at which the next point is due; 0 when none is.
  uint64_t getNextAPTS(TimerType type) const;
  /// Works that second out afresh.
  uint64_t calcNextAPTS(TimerType type);

 private:
  friend Singleton;
  TimerMgr() = default;
  ~TimerMgr() { stopTimer(); }

  struct Observer {
    engine::Handle<engine::Object> owner;
    Callback callback;
  };

  /// True when strength has grown.
  bool strengthFunc();
  void skillPointFunc();

  bool paused_ = false;
  bool pauseFlag_ = false;
  uint64_t nextStrengthTime_ = 0;
  uint64_t nextSkillPointTime_ = 0;
  engine::SafeList<Observer> observers_;
};

}  // namespace velmora
