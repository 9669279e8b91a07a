#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Classes/app/armature/ArmData.h"
#include "Classes/base/util/Singleton.h"
#include "engine/platform/FailedReads.h"

namespace velmora {

/// Keeps each armature set's configuration and frame descriptions, by configuration path, so that they are read once
/// however often the set is loaded. It touches no textures. Except for `loadAsync` and `update`, any thread may call an
/// instance that the main thread has made.
class ArmatureCache : public Singleton<ArmatureCache> {
 public:
  using Callback = std::function<void(ArmData*)>;

  /// The entry, read now if need be; null when the set cannot be read, which is not tried again until the files change.
  engine::Handle<ArmData> load(const std::string& path);
  void load(const std::vector<std::string>& paths);
  /// Reads on a worker, and calls back on the main thread with what `load` would answer.
  void loadAsync(const std::string& path, Callback callback);

  /// Null for a set that has not been read.
  engine::Handle<ArmData> getArmData(const std::string& path) const;
  const engine::ValueMap* getPlistDataWithPlistFile(const std::string& plistPath) const;

  void removeData(const std::string& path);
  void clear();

  /// Calls back for the finished requests.
  void update(float seconds);

 private:
  friend Singleton;
  ArmatureCache() = default;
  ~ArmatureCache();

  struct AsyncInfo {
    std::string path;
    Callback callback;
  };

  void serveRequests(std::stop_token stop);

  mutable std::mutex mutex_;
  std::condition_variable_any requested_;
  std::deque<AsyncInfo> requests_;
  std::deque<AsyncInfo> finished_;
  std::map<std::string, engine::Handle<ArmData>> entries_;
  engine::FailedReads failed_;
  std::jthread worker_;  // last, so that it is joined first
};

}  // namespace velmora
