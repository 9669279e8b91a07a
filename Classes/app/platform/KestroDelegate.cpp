/*
 * Runs the token cycle of the Kestro login and reports role events to the SDK. `onLoginComplete`
 * must first supply the user; then `requestCredential` fetches a credential over HTTP,
 * `didAuthorizeToken` cuts the temporary token out of it and passes it to Java, and the answer
 * comes back in `onAuthorizeToken`, which stores the token and announces it by an event. A failed
 * or empty credential leads to a retry prompt, a refused token to a logout.
 */
#include "Classes/app/platform/KestroDelegate.h"

#include <algorithm>

#include "Classes/app/BundleMgr.h"
#include "Classes/app/platform/KestroPlatformApi.h"
#include "Classes/base/Lang.h"
#include "Classes/base/util/JsonUtil.h"
#include "Classes/comm/NetSettings.h"
#include "Classes/comm/http/HPackage.h"
#include "Classes/comm/http/Http.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/view/common/popup/AlertView.h"
#include "Classes/view/common/popup/IndicatorView.h"
#include "engine/base/Log.h"
#include "engine/core/Services.h"
#include "lumo/util/StringUtil.h"
#include "lumo/util/TimeUtil.h"

namespace velmora {
namespace {

constexpr uint64_t kTokenLifeSeconds = 60;
constexpr std::string_view kMenuBarAffiliates[] = {"", "8722000145", "10100000"};
// Indexed by the value of `SceneType`, so the order must follow the enum: `LevelUp` = 2 gives
// "levelUp".
constexpr const char* kRoleEventNames[] = {"createRole", "startPlay", "levelUp", "exitGame"};

std::string credentialUrl() {
  const std::string& admin = NetSettings::current().adminUrls.front();
  // Keeps scheme and host only: the search for '/' starts behind the "//", and without a later
  // slash the whole text is kept.
  const std::string host = admin.substr(0, admin.find('/', admin.find("//") + 2));
  return host + "/velmora/Web/Admin/admin.php?mod=Servers&act=tempToken&visitType=1";
}

void showAlert(const char* key, AlertView::Callback onConfirm = nullptr) {
  AlertView::Alert(Lang::get("view", "login", "alert", key), -1, false, std::move(onConfirm));
}

void showBusy(const char* key) { IndicatorView::ShowIndicator(Lang::get("view", "network", "label", key)); }

void offerRetry() {
  showAlert("getCridentialFailed", [](int) { KestroDelegate::getInstance()->requestCredential(); });
}

}  // namespace

void KestroDelegate::onLoginComplete(const std::string& userId) {
  userId_ = userId;
  userName_ = KestroPlatformApi::getUserName();
}

void KestroDelegate::onAuthorizeToken(const std::string& token, int, const std::string& error) {
  // Closes the indicator that `didAuthorizeToken` opened; it stands before the check so that a
  // refusal closes it too.
  IndicatorView::HideIndicator();
  if (token.empty()) {
    engine::logError("KestroDelegate::onAuthorizeToken: onAuthorizeToken error %s!", error.c_str());
    clear();
    engine::logError("KestroDelegate::onAuthorizeToken error...");
    return BundleMgr::getInstance()->logout();
  }
  token_ = token;
  tokenTime_ = lumo::TimeUtil::getTimestamp();
  engine::logInfo("KestroDelegate::onAuthorizeToken complete...");
  // Sent last, so that listeners already find the new token and its time.
  engine::eventDispatcher().dispatchCustomEvent(kAuthorizeTokenEvent);
}

bool KestroDelegate::isNeedGetToken() const {
  // A token taken at 1000 still serves at 1060 and is renewed from 1061. After `clear` the
  // difference is the whole timestamp, which counts as expired.
  return lumo::TimeUtil::getTimestamp() - tokenTime_ > kTokenLifeSeconds || credential_.empty() || token_.empty();
}

void KestroDelegate::requestCredential() {
  if (userId_.empty() || userName_.empty()) return showAlert("notLoginSdk");

  showBusy("requestCredential");
  Http::getInstance()->send({.url = credentialUrl(), .type = HttpRequestType::Get}, [](HPackage* reply) {
    IndicatorView::HideIndicator();
    if (!reply->getIsSuccess()) return offerRetry();
    // Stored first, because `didAuthorizeToken` reads the member and takes no argument.
    getInstance()->credential_ = reply->getResponseData();
    getInstance()->didAuthorizeToken();
  });
}

void KestroDelegate::didAuthorizeToken() {
  if (credential_.empty()) return offerRetry();

  // "oauth_token=ab%3Acd&x=1" becomes "oauth_token=ab%3Acd", then "ab%3Acd", then "ab:cd". Without
  // an '&' the whole text is used. `credential_` keeps the full reply.
  std::string temporaryToken = credential_.substr(0, credential_.find('&'));
  lumo::StringUtil::replace(&temporaryToken, "oauth_token=", "");
  lumo::StringUtil::replace(&temporaryToken, "%3A", ":");
  showBusy("requestToken");
  KestroPlatformApi::authorizeToken(temporaryToken);
}

void KestroDelegate::setExtData(SceneType event) {
  const RoleDetailVO* role = account().getRoleDetail();
  const ServerVO* server = account().getSelectedServer();
  const auto kind = static_cast<size_t>(event);
  // Also stops a negative event, which turns into a huge unsigned number.
  if (!role || !server || kind >= std::size(kRoleEventNames)) return;

  // Numbers travel as text. "roleId" is the SDK's user id, not an id of the game's role, and a
  // level of 0 is reported as 1.
  const Value record = ValueMap{
      {"_id", kRoleEventNames[kind]},
      {"roleId", KestroPlatformApi::getUserId()},
      {"roleName", role->getRoleName()},
      {"roleLevel", std::to_string(std::max<uint32_t>(role->getLv(), 1))},
      {"zoneId", std::to_string(server->getId())},
      {"zoneName", server->getName()},
      {"balance", std::to_string(role->getMoney())},
      {"vip", std::to_string(role->getVipLv())},
      {"partyName", ""},
  };
  std::string json;
  JsonUtil::encode(&record, json);
  KestroPlatformApi::setExtData(json);
}

void KestroDelegate::switchMenuBar(bool show) {
  // For other affiliates both showing and hiding are ignored.
  if (std::ranges::count(kMenuBarAffiliates, KestroPlatformApi::getAffcode()) > 0)
    KestroPlatformApi::switchMenuBar(show);
}

}  // namespace velmora
