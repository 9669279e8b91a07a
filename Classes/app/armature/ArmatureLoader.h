#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/base/util/Singleton.h"
#include "engine/render/SheetPages.h"

namespace velmora {

/// Puts armature sets into the engine (textures, sprite frames, bones and movements), and takes them out again some
/// time after their last holder lets go: the few sets released last stay in, so that a panel opened again finds its
/// pictures decoded. A set is named by the path of its configuration file. Sheets small enough share bigger textures,
/// so that figures of different sets standing side by side are drawn together. Main thread only.
class ArmatureLoader : public Singleton<ArmatureLoader> {
 public:
  using Progress = std::function<void(float)>;

  /// Loads at once and holds the set. A set that cannot be read is skipped.
  void load(const std::string& path);
  void load(const std::vector<std::string>& paths);
  /// Registers only the bones and movements, for queries; holds nothing.
  void loadData(const std::string& path);

  /// Queues a task that reads on worker threads. If there is an owner, `progress` is told 0 to 1 about every 0.1 s. It
  /// is told exactly 1 once, last; from then on the caller holds the sets and must `unload` them.
  void loadAsync(const std::string& path, uint16_t threadCount, Progress progress, const void* owner);
  void loadAsync(const std::vector<std::string>& paths, uint16_t threadCount, Progress progress, const void* owner);
  /// Abandons the owner's unfinished tasks: they report nothing more and end up holding nothing.
  void removeCallfuncForTarget(const void* owner);

  /// Gives one hold back. A set that nobody holds any more joins the recently released ones.
  void unload(const std::string& path, bool = false);
  void unload(const std::vector<std::string>& paths);
  /// Takes the recently released sets out of the engine, for a memory warning or a logout.
  void releaseKept();
  /// How many sets stay in the engine once released, the oldest leaving first.
  static constexpr size_t kKeptSets = 8;
  size_t getKeptCount() const { return kept_.size(); }

  int getHoldCount(const std::string& path) const;
  /// Whether a task is running or queued.
  bool isBusy() const { return current_ != nullptr; }

  /// Blocks until the current task's workers have read their files.
  void waitForWorkers();

  /// Drives the current task.
  void update(float seconds);

 private:
  friend Singleton;
  ArmatureLoader();
  ~ArmatureLoader();

  struct Task;

  void exeLoadTask();
  void beginTexturePhase();
  void loadTextureFile();
  void finishTask();
  void keep(const std::string& path);
  void forget(const std::string& path);

  std::deque<std::shared_ptr<Task>> queue_;
  std::shared_ptr<Task> current_;
  std::map<std::string, int> holds_;
  std::deque<std::string> kept_;  // released, oldest first
  engine::SheetPages pages_;
};

}  // namespace velmora
