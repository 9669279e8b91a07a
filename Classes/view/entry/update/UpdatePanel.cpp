/*
 * Reads the account's pending update once the popup has fully appeared and branches on its type.
 * An application update offers a URL to open, while a resource update is downloaded into the
 * update directory. The downloader reports through three callbacks, each wrapped in `guarded`,
 * which drive the progress bar, the status text and the ending. Success records the new version
 * and restarts the session; an error raises an alert whose answer starts the same download again.
 * The URL and version are kept in fields, because these later steps run long after the update
 * record was read.
 */
#include "Classes/view/entry/update/UpdatePanel.h"

#include "Classes/app/BundleMgr.h"
#include "Classes/base/Lang.h"
#include "Classes/base/platform/PlatformApi.h"
#include "Classes/base/util/Format.h"
#include "Classes/base/util/Guarded.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/view/common/popup/AlertView.h"
#include "lumo/util/FileUtil.h"
#include "lumo/util/StringUtil.h"
#include "lumo/widget/ProgressImage.h"

namespace velmora {
namespace {

constexpr ViewPanel::Options kOptions{.maskOpacity = 230, .effect = ViewPanel::Effect::None};
constexpr int kAppAlertTag = -1;
constexpr int kErrorAlertTag = 0;
// Lies outside the codes 1 to 4, so errorKey() can tell it from those.
constexpr int kUndefinedError = -1;

std::string updateText(const char* group, const std::string& key) { return Lang::get("view", "update", group, key); }

}  // namespace

std::string UpdatePanel::errorKey(int code) {
  switch (code) {
    case 1: return "createFileError";
    case 2: return "networkError";
    case 3: return "downloadError";
    case 4: return "unzipError";
    case kUndefinedError: return "undefinedError";
    default: return {};
  }
}

bool UpdatePanel::init() {
  if (!initPopup("update/update.xml", kOptions)) return false;
  setText("labelAppVer",
          formatText(Lang::get("view", "login", "label", "app_version"), BundleMgr::getInstance()->getAppVersion()));
  setText("labelResVer",
          formatText(Lang::get("view", "login", "label", "res_version"), BundleMgr::getInstance()->getResVersion()));
  return true;
}

void UpdatePanel::onShowComplete() {
  ViewPanel::onShowComplete();
  checkUpdate();
}

void UpdatePanel::checkUpdate() {
  const UpdateVO& update = *account().getUpdateVO();
  switch (update.getUpdateType()) {
    case UpdateVO::Type::Application:
      updateUrl_ = update.getUrl();
      AlertView::Alert(updateText("alert", "updateApp"), kAppAlertTag, false,
                       guarded(this, [this](int) { PlatformApi::openUrl(updateUrl_); }));
      setText("labelStatus", updateText("label", "needUpdateApp"));
      setShown("boxProgress", false);
      break;
    case UpdateVO::Type::Resource:
      // The directory has to be there before the download that writes into it starts.
      lumo::FileUtil::createDirectory(BundleMgr::getInstance()->getUpdateResDir());
      // Kept until Status::Done, where it is recorded as the resource version.
      updateVersion_ = update.getResVer();
      updateUrl_ = update.getUrl();
      downloadFile();
      break;
    default: break;
  }
}

void UpdatePanel::downloadFile() {
  Download* download = Download::getInstance();
  // A missing downloader takes the same path as a reported failure: -1 becomes "undefinedError",
  // and answering the alert tries again.
  if (!download) return onDlError(static_cast<Download::Error>(kUndefinedError));
  download->download(updateUrl_, BundleMgr::getInstance()->getUpdateResDir(), "", true, true,
                     guarded(this, [this](double done, double total) { onDlPorgress(done, total); }),
                     guarded(this, [this](Download::Status status) { onDlStatus(status); }),
                     guarded(this, [this](Download::Error error) { onDlError(error); }));
}

void UpdatePanel::onDlPorgress(double done, double total) {
  // Nothing is known of the size until the server has told it.
  const double percent = total > 0 ? done / total * 100 : 0;
  // With 512 done of a total of 2048 the bar stands at 25; while the total is 0 it stays at 0.
  if (auto* bar = find<lumo::ProgressImage>("progressFg")) bar->setPercent(static_cast<float>(percent));
  setText("labelStatus", lumo::StringUtil::format("%f / %f", done, total));
}

void UpdatePanel::onDlStatus(Download::Status status) {
  switch (status) {
    case Download::Status::Started: setShown("boxProgress", true); break;
    case Download::Status::Uncompressing:
      setShown("boxProgress", false);
      setText("labelStatus", updateText("label", "unzip"));
      break;
    case Download::Status::Done: {
      // With the type cleared, another checkUpdate() falls into its default branch and does not
      // fetch the patch again.
      account().getUpdateVO()->setUpdateType(UpdateVO::Type::None);
      BundleMgr& bundle = *BundleMgr::getInstance();
      // The version is recorded before the logout or relaunch below, which ends this run of the
      // screens.
      bundle.updateResourceVer(updateVersion_);
      hide();
      if (bundle.getAppConf().loginMode == LoginMode::AppSdk) {
        bundle.logoutFromSdk();
      } else {
        bundle.reLaunch();
      }
      break;
    }
  }
}

void UpdatePanel::onDlError(Download::Error error) {
  const std::string key = errorKey(static_cast<int>(error));
  // A code without a key gives an alert with no text, and its answer still starts the download
  // again.
  AlertView::Alert(key.empty() ? std::string() : updateText("alert", key), kErrorAlertTag, false,
                   guarded(this, [this](int) { downloadFile(); }));
}

}  // namespace velmora
