#pragma once

#include <atomic>
#include <cstdint>
#include <stop_token>
#include <string>
#include <thread>

#include "Classes/view/common/ViewScene.h"
#include "engine/platform/ZipReader.h"

namespace velmora {

/// The loading scene. It makes sure that the game's files are on disk, unpacking the expansion archive on a first start
/// with its progress on show, waits for the platform login to name the user, and then hands over to the lifecycle hub.
///
/// The unpacking runs on a worker of the scene's own, which shares only the four atomics below with the main thread.
/// A scene that goes early stops the worker at the next entry and waits for it.
class SdkScene : public ViewScene {
 public:
  static SdkScene* create() { return engine::make<SdkScene>(); }
  bool init() override;
  void onEnter() override;

  /// Decides between unpacking, an earlier unpack and a failure.
  void handlerUnzipObb();
  /// On the worker: unpacks the archive below the target directory, and deletes it once all went well.
  bool unzipObb(const std::string& archive, const std::string& target, const engine::ZipLimits& limits = {},
                std::stop_token stop = {});
  void handlerLoadProgress(float elapsed);
  /// The fraction of the entries that are done.
  void updateProgress(float fraction);

  bool isUnpackFinished() const { return unpackFinished_.load(std::memory_order_acquire); }

  /// What the progress reads while that fraction of the entries is done: the entry under way counts from 1.
  static int percentFor(float fraction);

 private:
  void showFailure();
  void finish(bool succeeded);
  void handOver();

  std::atomic<bool> unpackFinished_ = false;
  std::atomic<bool> unpackSucceeded_ = false;
  std::atomic<uint32_t> entriesDone_ = 0;
  std::atomic<uint32_t> entriesTotal_ = 0;
  std::jthread worker_;  // last, so that it is stopped and joined before the fields go
};

/// Makes one directory, as the process's umask allows; true also when it exists.
bool _createDirectory(const char* path);

}  // namespace velmora
