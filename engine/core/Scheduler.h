#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>

#include "engine/base/Object.h"
#include "engine/base/SafeList.h"
#include "engine/core/Timing.h"

namespace engine {

/// Calls functions as scaled time passes: first the per-frame updates by priority, then the keyed schedules in order of
/// scheduling. What is scheduled during a frame's calls waits for the next frame. Main thread only, except for `post`.
class Scheduler {
 public:
  /// Whom an entry belongs to: any pointer, not retained. An `Object` is kept alive during its callback, and its
  /// entries lapse with it; any other target must unschedule itself before it goes.
  struct Target {
    Target(const void* pointer) : address(pointer) {}
    Target(const Object* counted) : address(counted), object(counted) {}
    const void* address;
    const Object* object = nullptr;
  };

  /// Using a live key again replaces its callback and its timer.
  void schedule(Target target, std::string_view key, Timing timing, ScheduleCallback callback);
  /// Every `interval` seconds for ever; 0 means every frame.
  void schedule(Target target, std::string_view key, float interval, ScheduleCallback callback);
  /// A delay of 0 means the next frame.
  void scheduleOnce(Target target, std::string_view key, float delay, ScheduleCallback callback);
  /// A one-shot no longer counts as scheduled while its callback runs.
  bool isScheduled(Target target, std::string_view key) const;
  void unschedule(Target target, std::string_view key);

  /// A target has one per-frame update; lower priorities run first.
  void scheduleUpdate(Target target, int priority, ScheduleCallback callback, bool paused = false);
  void unscheduleUpdate(Target target);

  /// Removes the target's schedules and its update.
  void unscheduleAll(Target target);
  /// Applies to the entries that the target has now.
  void pauseTarget(Target target) { setPaused(target, true); }
  void resumeTarget(Target target) { setPaused(target, false); }

  /// Queues a function for the main thread's next frame, first in, first out. Any thread.
  void post(std::function<void()> function);

  /// Passes time. The director does this once a frame.
  void update(float seconds);
  /// Runs what had been posted when it was called.
  void runPosted();
  /// Forgets all entries and posted functions.
  void clear();

 private:
  struct Entry;

  void add(Target target, std::string_view key, int priority, Timing timing, ScheduleCallback callback);
  Entry* find(Target target, std::string_view key) const;
  void remove(const Entry& entry);
  void setPaused(Target target, bool paused);
  void advance(Entry& entry, float seconds);

  using Entries = SafeList<std::shared_ptr<Entry>>;
  /// By priority, each in order of scheduling; the keyed schedules last. A list, once there, stays.
  std::map<int, Entries> entries_;
  /// Counts the entries ever added, so that a frame passes over those added during it.
  uint64_t additions_ = 0;
  std::unordered_multimap<const void*, Entry*> byTarget_;
  std::mutex postedMutex_;
  std::deque<std::function<void()>> posted_;
};

}  // namespace engine
