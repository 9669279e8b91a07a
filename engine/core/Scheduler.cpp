#include "engine/core/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Handle.h"

namespace engine {
namespace {

/// The key of a target's per-frame update; no text that a caller would write.
constexpr std::string_view kUpdateKey{"\0update", 7};
/// Keyed schedules come after every update.
constexpr int kKeyedPriority = std::numeric_limits<int>::max();

}  // namespace

/// What a frame reads of an entry comes first, in the line that the walk over a list asks for ahead of it, and the
/// callback in the next: a frame of a crowd's updates waits for memory about once an entry.
struct alignas(64) Scheduler::Entry {
  bool hasLapsed() const { return isCounted && !object; }

  uint64_t addition = 0;
  Timing timing;
  /// From the previous due time to the next.
  double wait = 0;
  double waited = 0;
  double sinceCall = 0;
  bool isCounted = false;
  WeakHandle<const Object> object;
  ScheduleCallback callback;

  const void* address = nullptr;
  std::string key;
  int priority = 0;
  /// Where it is in its priority's list.
  SafeList<std::shared_ptr<Entry>>::Ticket ticket = 0;
};

void Scheduler::schedule(Target target, std::string_view key, Timing timing, ScheduleCallback callback) {
  add(target, key, kKeyedPriority, timing, std::move(callback));
}

void Scheduler::schedule(Target target, std::string_view key, float interval, ScheduleCallback callback) {
  schedule(target, key, Timing{.interval = interval}, std::move(callback));
}

void Scheduler::scheduleOnce(Target target, std::string_view key, float delay, ScheduleCallback callback) {
  schedule(target, key, Timing{.repeat = 0, .delay = delay}, std::move(callback));
}

bool Scheduler::isScheduled(Target target, std::string_view key) const { return find(target, key) != nullptr; }

void Scheduler::unschedule(Target target, std::string_view key) {
  if (const Entry* entry = find(target, key)) remove(*entry);
}

void Scheduler::scheduleUpdate(Target target, int priority, ScheduleCallback callback, bool paused) {
  add(target, kUpdateKey, priority, {.paused = paused}, std::move(callback));
}

void Scheduler::unscheduleUpdate(Target target) { unschedule(target, kUpdateKey); }

void Scheduler::unscheduleAll(Target target) {
  const auto [first, last] = byTarget_.equal_range(target.address);
  if (first == last) return;
  // Off the index first: an entry's callback may be the last owner of something that unschedules in its destructor.
  std::vector<std::pair<int, Entries::Ticket>> places;
  for (auto entry = first; entry != last; ++entry) places.emplace_back(entry->second->priority, entry->second->ticket);
  byTarget_.erase(first, last);
  for (const auto& [priority, ticket] : places) entries_[priority].removeByTicket(ticket);
}

void Scheduler::post(std::function<void()> function) {
  const std::lock_guard lock(postedMutex_);
  posted_.push_back(std::move(function));
}

void Scheduler::update(float seconds) {
  const uint64_t newest = additions_;
  for (auto& [priority, entries] : entries_) {
    // Given each entry, whose count is left alone: the walk keeps alive one that its own callback removes.
    entries.forEach([&](Entry* entry) {
      if (entry->addition <= newest) advance(*entry, seconds);
    });
  }
}

void Scheduler::runPosted() {
  std::unique_lock lock(postedMutex_);
  // One at a time, so that the order holds even when a function runs a frame of its own.
  for (size_t count = posted_.size(); count > 0 && !posted_.empty(); --count) {
    std::function<void()> function = std::move(posted_.front());
    posted_.pop_front();
    lock.unlock();
    if (function) std::exchange(function, nullptr)();
    lock.lock();
  }
}

void Scheduler::clear() {
  byTarget_.clear();
  // The lists themselves stay, as a walk may be going through them.
  for (auto& [priority, entries] : entries_) entries.clear();
  std::deque<std::function<void()>> dropped;
  const std::lock_guard lock(postedMutex_);
  dropped.swap(posted_);
}

void Scheduler::add(Target target, std::string_view key, int priority, Timing timing, ScheduleCallback callback) {
  if (!callback) return;
  const auto entry = std::make_shared<Entry>();
  entry->address = target.address;
  entry->isCounted = target.object != nullptr;
  entry->object = target.object;
  entry->key = key;
  entry->priority = priority;
  entry->timing = timing;
  entry->callback = std::move(callback);
  entry->wait = timing.delay > 0 ? timing.delay : timing.interval;
  entry->addition = ++additions_;

  const Entry* replaced = find(target, key);
  byTarget_.emplace(target.address, entry.get());
  entry->ticket = entries_[priority].add(entry);
  if (replaced) remove(*replaced);
}

Scheduler::Entry* Scheduler::find(Target target, std::string_view key) const {
  const auto [first, last] = byTarget_.equal_range(target.address);
  const auto found =
      std::find_if(first, last, [&](const auto& pair) { return pair.second->key == key && !pair.second->hasLapsed(); });
  return found == last ? nullptr : found->second;
}

void Scheduler::remove(const Entry& entry) {
  const auto [first, last] = byTarget_.equal_range(entry.address);
  byTarget_.erase(std::find_if(first, last, [&](const auto& pair) { return pair.second == &entry; }));
  entries_[entry.priority].removeByTicket(entry.ticket);
}

void Scheduler::setPaused(Target target, bool paused) {
  const auto [first, last] = byTarget_.equal_range(target.address);
  std::for_each(first, last, [&](const auto& pair) { pair.second->timing.paused = paused; });
}

void Scheduler::advance(Entry& entry, float seconds) {
  if (entry.hasLapsed()) return remove(entry);
  Timing& timing = entry.timing;
  if (timing.paused) return;

  entry.waited += seconds;
  entry.sinceCall += seconds;
  if (!hasElapsed(entry.waited, entry.wait)) return;

  // Lateness counts towards the next call, so that a ticking clock does not drift; whole missed intervals are dropped.
  entry.waited = timing.interval > 0 ? std::fmod(entry.waited - entry.wait, timing.interval) : 0;
  entry.wait = timing.interval;
  if (timing.repeat == 0) {
    remove(entry);
  } else if (timing.repeat != Timing::kForever) {
    --timing.repeat;
  }
  const Handle<const Object> kept = entry.object.lock();
  entry.callback(static_cast<float>(std::exchange(entry.sinceCall, 0)));
}

}  // namespace engine
