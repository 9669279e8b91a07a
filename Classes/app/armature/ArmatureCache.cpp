/*
 * Reads armature configurations once and hands out the shared entries. `load` does so on the
 * calling thread; `loadAsync` queues a request that one worker takes through the same `load`, and
 * `update` later calls back on the main thread. The entries and both queues are guarded by
 * `mutex_`, which is never held while a file is read or a callback runs.
 */
#include "Classes/app/armature/ArmatureCache.h"

#include <algorithm>

#include "engine/core/Services.h"

namespace velmora {
namespace {

constexpr float kCallbackInterval = 0.1f;

}  // namespace

ArmatureCache::~ArmatureCache() { engine::scheduler().unscheduleAll(this); }

engine::Handle<ArmData> ArmatureCache::load(const std::string& path) {
  if (auto cached = getArmData(path)) return cached;
  if (failed_.has(path)) return nullptr;
  // Taken before the read, so that a failure is recorded as of its start and not its end.
  const uint64_t readAt = engine::FailedReads::now();
  const engine::Handle<ArmData> data = ArmData::read(path);
  if (!data) {
    failed_.add(path, readAt);
    return nullptr;
  }

  // Another thread may have been faster, and its entry may already be in use.
  const std::lock_guard lock(mutex_);
  return entries_.try_emplace(path, data).first->second;
}

void ArmatureCache::load(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) load(path);
}

void ArmatureCache::loadAsync(const std::string& path, Callback callback) {
  // The first request starts both the worker and the polling; they then stay until the cache is
  // destroyed.
  if (!worker_.joinable()) {
    engine::scheduler().schedule(this, "ArmatureCache_Update", kCallbackInterval,
                                 [this](float seconds) { update(seconds); });
    worker_ = std::jthread([this](std::stop_token stop) { serveRequests(std::move(stop)); });
  }
  const std::lock_guard lock(mutex_);
  requests_.push_back({path, std::move(callback)});
  requested_.notify_one();
}

void ArmatureCache::serveRequests(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  // After a stop request the wait still returns true if requests are left, so the second test is
  // what ends the loop then.
  while (requested_.wait(lock, stop, [this] { return !requests_.empty(); }) && !stop.stop_requested()) {
    AsyncInfo request = std::move(requests_.front());
    requests_.pop_front();
    // `load` locks the same mutex, which is not recursive: holding it here would deadlock.
    lock.unlock();
    load(request.path);
    lock.lock();
    finished_.push_back(std::move(request));
  }
}

void ArmatureCache::update(float) {
  std::deque<AsyncInfo> finished;
  {
    const std::lock_guard lock(mutex_);
    // Swapped out under the lock, so that callbacks run without it and may call the cache
    // themselves.
    finished.swap(finished_);
  }
  for (const AsyncInfo& request : finished) {
    if (existing() != this) return;  // a callback has destroyed the cache
    if (request.callback) request.callback(getArmData(request.path));
  }
}

engine::Handle<ArmData> ArmatureCache::getArmData(const std::string& path) const {
  const std::lock_guard lock(mutex_);
  const auto entry = entries_.find(path);
  return entry == entries_.end() ? nullptr : entry->second.get();
}

// The pointer leads into the entry's ArmData, so it is good only while something keeps that object
// alive.
const engine::ValueMap* ArmatureCache::getPlistDataWithPlistFile(const std::string& plistPath) const {
  const std::lock_guard lock(mutex_);
  for (const auto& [path, data] : entries_) {
    const std::vector<std::string>& plists = data->getPlist();
    const auto found = std::ranges::find(plists, plistPath);
    if (found != plists.end()) return &data->getPlistData()[found - plists.begin()];
  }
  return nullptr;
}

void ArmatureCache::removeData(const std::string& path) {
  const std::lock_guard lock(mutex_);
  entries_.erase(path);
}

void ArmatureCache::clear() {
  const std::lock_guard lock(mutex_);
  entries_.clear();
}

}  // namespace velmora
