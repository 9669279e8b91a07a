#pragma once

#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "engine/base/Handle.h"
#include "engine/platform/ZipReader.h"

namespace velmora {

/// Fetches one file over HTTP or HTTPS on a thread of its own, and unpacks it as a zip archive if asked to. All
/// callbacks run on the main thread, and none runs after the downloader has been destroyed or replaced.
class Download : public engine::Object {
 public:
  enum class Status { Started = 0, Uncompressing = 1, Done = 2 };
  enum class Error {
    CreateFile = 1,
    Transfer = 2,  ///< also an error status, a stall and a failed write
    Uncompress = 4,
  };

  using ProgressCallback = std::function<void(double downloaded, double total)>;
  using StatusCallback = std::function<void(Status)>;
  using ErrorCallback = std::function<void(Error)>;

  /// A new downloader, in place of the current one. Null when no transfer can be set up.
  static Download* getInstance();
  /// Stops the current downloader and waits for its thread.
  static void destroy();

  /// Stores the file in the folder `storagePath`; an empty `fileName` means the URL's last piece. Once per downloader.
  void download(const std::string& url, const std::string& storagePath, const std::string& fileName, bool unzip,
                bool deleteAfterUnzip, ProgressCallback onProgress, StatusCallback onStatus, ErrorCallback onError);

  /// Makes one directory; true also when it exists.
  static bool createDirectory(const std::string& path);

 private:
  using TransferHandle = std::unique_ptr<void, void (*)(void*)>;

  struct Progress {
    double downloaded = 0;
    double total = 0;
  };

  explicit Download(TransferHandle handle) : handle_(std::move(handle)) {}
  void stop();
  void update();

  // On the worker.
  void downloadLoop();
  bool executeDownload();
  bool transferInto(std::FILE* file);
  bool uncompress();
  void dispatchStatus(Status status);
  void dispatchError(Error error);
  void post(std::function<void(Download&)> delivery);

  std::string url_;
  std::string storagePath_;
  std::string fileName_;
  bool unzip_ = false;
  engine::ZipLimits unpackLimits_;
  bool deleteAfterUnzip_ = false;
  TransferHandle handle_;

  ProgressCallback progressCallback_;
  StatusCallback statusCallback_;
  ErrorCallback errorCallback_;
  engine::WeakHandle<Download> self_;

  std::atomic<bool> transferring_ = false;
  std::atomic<bool> stopping_ = false;
  std::mutex progressMutex_;
  Progress progress_;
  std::thread worker_;
};

}  // namespace velmora
