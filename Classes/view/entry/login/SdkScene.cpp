/*
 * Chooses on entry between handing over at once and unpacking, and from then on learns of the
 * unpacking by polling. `handlerUnzipObb` either settles the matter on the main thread or starts
 * the worker, and every outcome is reported through `finish`. `handlerLoadProgress` reads the
 * atomics five times a second, and it alone turns them into progress, a failure message or
 * `handOver`. The worker touches no widget.
 */
#include "Classes/view/entry/login/SdkScene.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "Classes/app/BundleMgr.h"
#include "Classes/base/platform/PlatformApi.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/view/common/popup/IndicatorView.h"
#include "engine/base/Log.h"
#include "engine/core/Services.h"
#include "engine/platform/Files.h"
#include "engine/platform/ZipReader.h"
#include "lumo/widget/ProgressTimer.h"

namespace velmora {
namespace {

constexpr float kHandOverDelay = 0.1f;
constexpr float kPollInterval = 0.2f;
constexpr const char* kHandOverKey = "BundleMgr::initialization";
constexpr const char* kPollKey = "SdkScene::handlerLoadProgress";
/// Found once the tree that the game reads is complete.
constexpr const char* kConfigArchive = "zh-cn/config/cfg.zip";
constexpr const char* kBusyText = "接続中です…";

bool userIsKnown() { return !account().getLoginVO()->getUserId().empty(); }

}  // namespace

// `mkdir` makes only the last part of the path: with a missing parent it fails with ENOENT, and
// the result is false.
bool _createDirectory(const char* path) { return mkdir(path, 0777) == 0 || errno == EEXIST; }

bool SdkScene::init() { return initWithLxml("login/loading.xml"); }

void SdkScene::onEnter() {
  ViewScene::onEnter();
  setShown("boxExtractInfo", false);
  setShown("labelExtracting", false);
  setShown("labelExtractFailed", false);
  updateProgress(0);

  if (engine::Files::getInstance().exists(kConfigArchive)) {
    // With the archive in place nothing is unpacked and no poll is started; the hub is called
    // after a tenth of a second.
    scheduleOnce(kHandOverKey, kHandOverDelay, [](float) { BundleMgr::getInstance()->initialization(); });
    return;
  }
  // Reset before `handlerUnzipObb`, which may call `finish` before it returns; a later reset would
  // wipe that result, and the poll would wait for ever.
  unpackFinished_ = false;
  unpackSucceeded_ = false;
  entriesDone_ = 0;
  entriesTotal_ = 0;
  IndicatorView::ShowIndicator(kBusyText);
  handlerUnzipObb();
  schedule(kPollKey, kPollInterval, [this](float elapsed) { handlerLoadProgress(elapsed); });
}

void SdkScene::handlerUnzipObb() {
  const std::string& archive = getObbFilePath();
  const std::string& target = getObbExtractPath();
  engine::Files& files = engine::Files::getInstance();

  if (!archive.empty() && files.exists(archive)) {
    // What an interrupted unpack left behind goes first, so that old and new files never mix below
    // the target.
    if (engine::Files::removeTree(target) && _createDirectory(target.c_str())) {
      setShown("boxExtractInfo", true);
      setShown("labelExtracting", true);
      // The paths are captured as copies, since the references above end with this method, and the
      // limits are read here on the main thread before the worker starts.
      worker_ = std::jthread([this, archive, target, limits = engine::ZipLimits::fromSettings()](std::stop_token stop) {
        unzipObb(archive, target, limits, std::move(stop));
      });
      return;
    }
    engine::logError("cannot make a clean %s", target.c_str());
    showFailure();
    return finish(false);
  }
  // No archive, but an unpacked tree: an earlier start has done the work. `target` must end in a
  // slash for this path to be right.
  if (!target.empty() && files.isDirectory(target + "assets/")) {
    setShown("boxExtractInfo", false);
    return finish(true);
  }
  showFailure();
  finish(false);
}

bool SdkScene::unzipObb(const std::string& archive, const std::string& target, const engine::ZipLimits& limits,
                        std::stop_token stop) {
  std::unique_ptr<engine::ZipReader> zip = engine::ZipReader::openFile(archive);
  if (!zip) {
    finish(false);
    return false;
  }
  // Until this is set the total is 0, which the poll shows as no progress instead of dividing by
  // it.
  entriesTotal_ = static_cast<uint32_t>(zip->getEntryCount());
  // Called for the entries in turn; returning false ends the extraction, which is how a stop
  // request from the scene's destructor takes effect.
  const auto progress = [this, &stop](size_t index, size_t) {
    entriesDone_ = static_cast<uint32_t>(index);
    return !stop.stop_requested();
  };
  // The reader refuses names that leave the target and archives that unpack beyond the limits, checks every entry's
  // CRC and every write, and takes back what it wrote when one fails.
  if (!zip->extractAll(target, progress, limits)) {
    finish(false);
    return false;
  }
  // The reader is let go before the file it reads from is deleted.
  zip.reset();
  // Success is reported before the deletion: an archive that cannot be deleted costs a warning,
  // not the unpacked files.
  finish(true);
  if (std::remove(archive.c_str()) != 0) engine::logWarning("cannot delete %s", archive.c_str());
  return true;
}

void SdkScene::finish(bool succeeded) {
  // The result is stored before the flag that announces it. A poll that sees `unpackFinished_` as
  // true therefore also sees the right `unpackSucceeded_`; in the other order it could take a
  // success for a failure.
  unpackSucceeded_.store(succeeded, std::memory_order_release);
  unpackFinished_.store(true, std::memory_order_release);
}

void SdkScene::showFailure() {
  setShown("boxExtractInfo", true);
  setShown("labelExtracting", false);
  setShown("labelExtractFailed", true);
}

void SdkScene::handlerLoadProgress(float) {
  const bool known = userIsKnown();
  if (known) IndicatorView::HideIndicator();

  if (!unpackFinished_.load(std::memory_order_acquire)) {
    // Read once into a local, so that the test for zero and the division use the same value while
    // the worker runs.
    const uint32_t total = entriesTotal_;
    updateProgress(total == 0 ? 0 : static_cast<float>(entriesDone_) / static_cast<float>(total));
    return;
  }
  if (!unpackSucceeded_.load(std::memory_order_acquire)) {
    // The archive is kept for the next start, which unpacks it again from the beginning.
    IndicatorView::HideIndicator();
    showFailure();
    unschedule(kPollKey);
    return;
  }
  // With the files ready but the user still unnamed, the poll simply goes on and looks again at
  // its next turn.
  if (known) handOver();
}

void SdkScene::handOver() {
  updateProgress(1);
  // The poll ends here, or it would arm the hand-over again at every turn.
  unschedule(kPollKey);
  scheduleOnce(kHandOverKey, kHandOverDelay, [](float) { BundleMgr::getInstance()->initialization(); });
}

int SdkScene::percentFor(float fraction) {
  constexpr int kFull = 100;
  // With 37 of 200 entries done the fraction is 0.185, which is cut to 18 and shown as 19. A
  // fraction of 1 would give 101, hence the upper bound.
  return std::min(static_cast<int>(fraction * kFull) + 1, kFull);
}

void SdkScene::updateProgress(float fraction) {
  const int percent = percentFor(fraction);
  setText("labelProgress", std::to_string(percent) + "%");
  if (auto* bar = find<lumo::ProgressTimer>("ptLoading")) bar->setPercentage(static_cast<float>(percent), 0);
  if (auto* effect = find<lumo::Widget>("imgEffect")) effect->setPercentX(static_cast<float>(percent));
}

}  // namespace velmora
