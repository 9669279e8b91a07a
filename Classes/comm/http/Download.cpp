#include "Classes/comm/http/Download.h"

#include <curl/curl.h>
#include <sys/stat.h>

#include <cerrno>

#include "Classes/comm/Scheduling.h"
#include "engine/platform/FileHandle.h"
#include "engine/platform/Files.h"
#include "engine/platform/ZipReader.h"

namespace velmora {
namespace {

constexpr float kProgressInterval = 0.03f;
// A transfer that moves less than this for so long has stalled.
constexpr long kStallBytesPerSecond = 1;
constexpr long kStallSeconds = 5;

Download* current = nullptr;

}  // namespace

Download* Download::getInstance() {
  destroy();
  if (TransferHandle handle{curl_easy_init(), curl_easy_cleanup}) current = new Download(std::move(handle));
  return current;
}

void Download::destroy() {
  if (const auto last = engine::Handle<Download>::adopt(std::exchange(current, nullptr))) last->stop();
}

void Download::stop() {
  stopping_ = true;
  mainScheduler().unscheduleAll(this);
  if (worker_.joinable()) worker_.join();
}

void Download::download(const std::string& url, const std::string& storagePath, const std::string& fileName, bool unzip,
                        bool deleteAfterUnzip, ProgressCallback onProgress, StatusCallback onStatus,
                        ErrorCallback onError) {
  if (worker_.joinable() || stopping_) return;

  url_ = url;
  storagePath_ = storagePath.empty() || storagePath.ends_with('/') ? storagePath : storagePath + '/';
  fileName_ = fileName.empty() ? url.substr(url.rfind('/') + 1) : fileName;
  unzip_ = unzip;
  unpackLimits_ = engine::ZipLimits::fromSettings();
  deleteAfterUnzip_ = deleteAfterUnzip;
  progressCallback_ = std::move(onProgress);
  statusCallback_ = std::move(onStatus);
  errorCallback_ = std::move(onError);
  self_ = this;

  mainScheduler().schedule(this, "Download::update", kProgressInterval, [this](float) { update(); });
  worker_ = std::thread(&Download::downloadLoop, this);
}

bool Download::createDirectory(const std::string& path) {
  return mkdir(path.c_str(), ACCESSPERMS) == 0 || errno == EEXIST;
}

void Download::update() {
  if (!transferring_ || !progressCallback_) return;
  const Progress progress = [this] {
    const std::lock_guard lock(progressMutex_);
    return progress_;
  }();
  progressCallback_(progress.downloaded, progress.total);
}

void Download::downloadLoop() {
  dispatchStatus(Status::Started);
  if (!executeDownload()) return;

  if (unzip_) {
    dispatchStatus(Status::Uncompressing);
    const bool unpacked = uncompress();
    if (deleteAfterUnzip_) std::remove((storagePath_ + fileName_).c_str());
    if (!unpacked) return dispatchError(Error::Uncompress);
  }
  dispatchStatus(Status::Done);
}

bool Download::executeDownload() {
  const bool confined = !storagePath_.empty() && engine::isConfinedPath(fileName_);
  engine::FileHandle file(confined ? std::fopen((storagePath_ + fileName_).c_str(), "wb") : nullptr);
  if (!file) {
    dispatchError(Error::CreateFile);
    return false;
  }

  // A full disk may show only when the last bytes are flushed.
  const bool stored = transferInto(file.get()) && std::fclose(file.release()) == 0;
  file.reset();
  // The file may stand where one was looked for, and missed, before.
  engine::Files::getInstance().forgetResolved();
  if (!stored) dispatchError(Error::Transfer);
  return stored;
}

bool Download::transferInto(std::FILE* file) {
  const curl_xferinfo_callback onProgress = [](void* self, curl_off_t total, curl_off_t downloaded, curl_off_t,
                                               curl_off_t) {
    auto& download = *static_cast<Download*>(self);
    const std::lock_guard lock(download.progressMutex_);
    download.progress_ = {static_cast<double>(downloaded), static_cast<double>(total)};
    return download.stopping_ ? 1 : 0;
  };

  const TransferHandle handle = std::move(handle_);
  CURL* curl = handle.get();
  curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, kStallBytesPerSecond);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
  if (curl_easy_perform(curl) != CURLE_OK) return false;

  // The body of a redirection is not the file either.
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  return status / 100 == 2;
}

bool Download::uncompress() {
  const auto archive = engine::ZipReader::openFile(storagePath_ + fileName_);
  return archive && archive->extractAll(
                        storagePath_, [this](size_t, size_t) { return !stopping_; }, unpackLimits_);
}

void Download::dispatchStatus(Status status) {
  transferring_ = status == Status::Started;
  post([status](Download& download) {
    if (download.statusCallback_) download.statusCallback_(status);
  });
}

void Download::dispatchError(Error error) {
  transferring_ = false;
  post([error](Download& download) {
    if (download.errorCallback_) download.errorCallback_(error);
  });
}

void Download::post(std::function<void(Download&)> delivery) {
  mainScheduler().post([self = self_, delivery = std::move(delivery)] {
    const engine::Handle<Download> download = self.lock();
    if (download && !download->stopping_) delivery(*download);
  });
}

}  // namespace velmora
