#include "Classes/view/entry/login/LoginScene.h"

#include "Classes/app/BundleMgr.h"
#include "Classes/app/Sound.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/base/util/Guarded.h"
#include "Classes/comm/SocketComm.h"
#include "Classes/comm/http/HttpComm.h"
#include "Classes/comm/transport/Socket.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/view/common/Placement.h"
#include "Classes/view/common/popup/AlertView.h"
#include "Classes/view/common/popup/IndicatorView.h"
#include "Classes/view/entry/login/GameServerPanel.h"
#include "Classes/view/entry/qmv/QmvPanels.h"
#include "Classes/view/story/guide/NewbieLayer.h"
#include "engine/base/Log.h"
#include "engine/platform/Settings.h"
#include "lumo/util/StringUtil.h"

namespace velmora {
namespace {

constexpr const char* kAgreedKey = "bAgreedQmv";
constexpr const char* kUserNameKey = "username";
constexpr float kWaitInterval = 0.5f;
constexpr float kRequestInterval = 5.0f;
constexpr float kListRetryDelay = 1.0f;
/// Four rounds of asking again: long enough for a slow network, short enough that nobody is left looking at it.
constexpr float kGiveUpSeconds = 20.0f;
constexpr int kNoUserNameTag = 100001;
constexpr int kUnreachableTag = 100002;
constexpr const char* kWaitKey = "LoginScene::waitingOrder";
constexpr const char* kRequestKey = "LoginScene::requestHttp";
constexpr const char* kListRetryKey = "LoginScene::handlerGetServerListRes";
constexpr const char* kGiveUpKey = "LoginScene::giveUpAsking";
/// Over every widget of the layout.
constexpr int kConsentZ = 100;
/// What the player logs in with.
constexpr const char* kControls = "boxControls";

bool typesAccount() { return BundleMgr::getInstance()->getAppConf().loginMode == LoginMode::TypedAccount; }

std::string loginText(const char* group, const char* key) { return Lang::get("view", "login", group, key); }

}  // namespace

LoginScene* LoginScene::create() {
  auto* scene = engine::make<LoginScene>();
  if (!scene || engine::Settings::getInstance().getBool(kAgreedKey, false)) return scene;
  if (QmvConfirmPanel* consent = QmvConfirmPanel::create()) {
    consent->setPosition(centreOf(*scene));
    scene->addChild(consent, kConsentZ);
  }
  return scene;
}

bool LoginScene::init() {
  if (!initWithLxml(typesAccount() ? "login/login.xml" : "login/login_sdk.xml")) return false;

  if (typesAccount()) {
    const std::string userName = engine::Settings::getInstance().getString(kUserNameKey);
    if (!userName.empty()) setText("tfUsername", userName);
  }
  setText("labelAppVer",
          formatText(Lang::get("view", "login", "label", "app_version"), BundleMgr::getInstance()->getAppVersion()));
  setText("labelResVer",
          formatText(Lang::get("view", "login", "label", "res_version"), BundleMgr::getInstance()->getResVersion()));
  bindServerChoice();
  onTouch({"btnQmvInfo", "btnLogin"},
          [this](lumo::Widget* widget, lumo::TouchType type) { handlerButton(widget, type); });
  return true;
}

void LoginScene::handlerButton(lumo::Widget* widget, lumo::TouchType type) {
  if (type != lumo::TouchType::Click || !widget) return;
  if (widget->getId() == "btnQmvInfo") ViewMgr::getInstance()->showPanel(PanelType::OuterSupport);
  if (widget->getId() == "btnLogin") login();
}

void LoginScene::bindServerChoice() {
  const auto openList = [this] {
    GameServerPanel::showPanel(guarded(this, [this](const ServerVO& server) { onServerChosen(server); }));
  };
  if (typesAccount()) return onClick("boxSelServer", openList);

  // The platform's own builds choose the server by its tag alone: the button stays out of sight.
  onClick("btnChangeServer", openList);
  setShown("btnChangeServer", false);
  setShown("boxLogin", true);
}

void LoginScene::onServerChosen(const ServerVO& server) {
  account().setSelectedServer(server.getSid());
  showSelectedServer();
  setUsable("btnLogin", true);
}

void LoginScene::showSelectedServer() {
  const ServerVO* server = account().getSelectedServer();
  setText("labelServer", server ? server->getName() : loginText("label", "requestServerList"));
}

void LoginScene::onEnter() {
  ViewScene::onEnter();
  // Under the terms and the support panels the controls stay out of sight: those frames cover them in part at one
  // shape or another, and a control that peeps out from under a frame looks cut off. Nothing beneath takes a touch
  // meanwhile.
  QmvPanel::watchShown(guarded(this, [this](bool shown) { setShown(kControls, !shown); }));
  const std::string music = CfgMgr::getInstance()->getSoundOptionBg("landing");
  if (!music.empty()) Sound::getInstance()->playMusic(music, true, 1.0f);
  askForServers();
}

void LoginScene::askForServers() {
  IndicatorView::ShowIndicator(Lang::get("view", "network", "label", "connecting"));
  requestServerList();
  requestServerTag();
  schedule(kWaitKey, kWaitInterval, [this](float elapsed) { waitingOrder(elapsed); });
  schedule(kRequestKey, kRequestInterval, [this](float elapsed) { requestHttp(elapsed); });
  scheduleOnce(kGiveUpKey, kGiveUpSeconds, [this](float) { giveUpAsking(); });
}

void LoginScene::giveUpAsking() {
  unschedule(kWaitKey);
  unschedule(kRequestKey);
  unschedule(kGiveUpKey);
  IndicatorView::HideIndicator();
  // Without the tag the list's first server will do.
  if (serverListReady_) return;
  unschedule(kListRetryKey);
  HttpComm::getInstance()->removeCallfunc(this);  // an answer still on its way would start a second round
  engine::logWarning("the server list cannot be had");
  AlertView::Alert(loginText("alert", "unreachable"), kUnreachableTag, false,
                   guarded(this, [this](int) { askForServers(); }), loginText("label", "tryAgain"));
}

void LoginScene::onExit() {
  ViewScene::onExit();
  QmvPanel::watchShown({});
  if (HttpComm* http = HttpComm::existing()) http->removeCallfunc(this);
}

void LoginScene::onFocus() {
  setUsable("btnLogin", true);
  showSelectedServer();
  GameServerPanel::hidePanel();
  for (ViewPanel* panel : std::vector(ViewPanel::getPanels())) {
    if (auto* guide = dynamic_cast<NewbieLayer*>(panel)) guide->hide();
  }
}

void LoginScene::requestServerList() {
  HttpComm::getInstance()->getServerList([this](HPackage* package) { handlerGetServerListRes(package); }, this);
}

void LoginScene::requestServerTag() {
  HttpComm::getInstance()->getServerTag([this](HPackage* package) { handlerGetServerTag(package); }, this);
}

void LoginScene::handlerGetServerListRes(HPackage* package) {
  const auto& servers = account().getServerList();
  if (package->getIsSuccess() && !servers.empty()) {
    const ServerVO& first = *servers.front();
    engine::logInfo("first server %d: %s at %s:%d", first.getSid(), first.getName().c_str(), first.getIp().c_str(),
                    first.getPort());
    serverListReady_ = true;
    account().setSelectedServer(first.getSid());
    showSelectedServer();
    return;
  }
  // Nothing listens where the list is kept: asking again in a moment will not find it, and the player hears it now.
  if (package->getIsRefused()) return giveUpAsking();
  scheduleOnce(kListRetryKey, kListRetryDelay, [this](float) { requestServerList(); });
}

void LoginScene::handlerGetServerTag(HPackage*) {
  serverTagReady_ = true;
  // The tag may have chosen another server than the list did; the label names the one that the login will take.
  showSelectedServer();
}

void LoginScene::waitingOrder(float) {
  if (!serverListReady_ || !serverTagReady_) return;
  unschedule(kWaitKey);
  unschedule(kRequestKey);
  unschedule(kGiveUpKey);
  IndicatorView::HideIndicator();
}

void LoginScene::requestHttp(float) {
  engine::logInfo("LoginScene::requestHttp()");
  requestServerList();
  requestServerTag();
}

void LoginScene::login() {
  if (typesAccount()) {
    std::string userName = fieldText("tfUsername");
    lumo::StringUtil::trim(&userName);
    const std::string password = fieldText("tfPassword");
    engine::Settings& settings = engine::Settings::getInstance();
    settings.setString(kUserNameKey, userName);
    settings.flush();
    if (userName.empty() || userName == loginText("label", "usernametips")) {
      return AlertView::Alert(loginText("label", "notusername"), kNoUserNameTag);
    }
    LoginVO& record = *account().getLoginVO();
    record.setUserName(userName);
    record.setUserId(userName);
    record.setToken(password);
  }

  if (const Socket* socket = Socket::existing(); socket && socket->isConnected()) {
    return SocketComm::getInstance()->onConnected();
  }
  if (SocketComm::getInstance()->connect(false)) setUsable("btnLogin", false);
}

void LoginScene::onConnectStatusChange(bool connected) {
  if (!connected) setUsable("btnLogin", true);
}

}  // namespace velmora
