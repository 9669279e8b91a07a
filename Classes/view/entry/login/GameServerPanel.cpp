/*
 * Shows the account's server list in pages of ten and hands the picked server to a callback. Once
 * the panel is shown it requests the list over HTTP; the answer's handler builds the page labels,
 * then fills the page grid, the server grid and the shortcut to the cached server. Both grids
 * depend on the current page, and the servers are read from the account's list each time, not
 * copied. A pick in the grid and one through the shortcut end in the same method, which calls back
 * and hides the panel.
 */
#include "Classes/view/entry/login/GameServerPanel.h"

#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/base/util/Guarded.h"
#include "Classes/comm/http/HPackage.h"
#include "Classes/comm/http/HttpComm.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/view/common/popup/AlertView.h"
#include "Classes/view/common/popup/IndicatorView.h"
#include "lumo/util/StringUtil.h"

namespace velmora {
namespace {

// Labels, cell counts and list positions are all computed from this one size, so they stay in
// step.
constexpr size_t kPageSize = 10;
constexpr Color kChosenPage{254, 230, 0};
constexpr Color kOtherPage{252, 223, 179};

const engine::Vector<ServerVO>& serverList() { return account().getServerList(); }

}  // namespace

// The upper bound is not cut to the count: 23 servers give 1-10, 11-20 and 21-30. No servers give
// no labels.
std::vector<std::string> GameServerPanel::pageLabels(size_t serverCount, const std::string& suffix) {
  std::vector<std::string> labels;
  for (size_t first = 0; first < serverCount; first += kPageSize) {
    labels.push_back(lumo::StringUtil::format("%zu-%zu%s", first + 1, first + kPageSize, suffix.c_str()));
  }
  return labels;
}

void GameServerPanel::showPanel(ServerChosen callback) {
  if (instance_) return instance_->show();

  auto* panel = engine::make<GameServerPanel>(std::move(callback));
  if (panel) panel->show();
}

void GameServerPanel::hidePanel() {
  if (instance_) instance_->hide();
}

GameServerPanel::~GameServerPanel() {
  // A panel whose init failed before registering itself must not clear the pointer to another one.
  if (instance_ == this) instance_ = nullptr;
}

bool GameServerPanel::init(ServerChosen callback) {
  if (!initPopup("login/game_server.xml", {.effect = Effect::None})) return false;
  instance_ = this;
  serverChosenCallback_ = std::move(callback);

  menus_ = GridBinder(*this, "gvMenu");
  menus_
      .cells<ServerMenuItem>([this] { return menuLabels_.size(); },
                             [this](ServerMenuItem& cell, unsigned i) {
                               cell.load(menuLabels_[i]);
                               cell.onSelected(i == currentMenu_);
                             })
      .onClick([this](unsigned i) {
        // Set before the refresh, since the cells compare their index with it to decide which is
        // highlighted.
        currentMenu_ = i;
        menus_.fresh();
        if (auto* chosen = menus_.cellAt<ServerMenuItem>(i)) chosen->setSelected(true);
        loadServers();
      });
  servers_ = GridBinder(*this, "gvServer");
  servers_
      .cells<ServerItem>(
          [this] {
            // With 23 servers, page index 2 starts at 20 and shows min(10, 3) = 3 cells. The
            // comparison comes first because the unsigned subtraction would wrap if the list were
            // shorter than the page's start.
            const size_t first = currentMenu_ * kPageSize;
            return first < serverList().size() ? std::min(kPageSize, serverList().size() - first) : 0;
          },
          [this](ServerItem& cell, unsigned i) { cell.load(*serverList()[currentMenu_ * kPageSize + i]); })
      .onClick([this](unsigned i) { choose(currentMenu_ * kPageSize + i); });
  return true;
}

void GameServerPanel::onShowComplete() {
  ViewPanel::onShowComplete();
  loadHttp();
}

void GameServerPanel::onExit() {
  ViewPanel::onExit();
  // The request's callback holds a bare pointer to this panel, so it is withdrawn under the same
  // key that loadHttp passed.
  if (HttpComm* http = HttpComm::existing()) http->removeCallfunc(this);
}

void GameServerPanel::loadHttp() {
  HttpComm::getInstance()->getServerList([this](HPackage* package) { handerResponse(package); }, this);
  IndicatorView::ShowIndicator();
}

void GameServerPanel::showNetworkAlert(const char* key) {
  AlertView::Alert(Lang::get("view", "login", "alert", key), -1, false, guarded(this, [this](int) { hide(); }));
}

void GameServerPanel::handerResponse(HPackage* package) {
  IndicatorView::HideIndicator();
  if (!package->getIsSuccess() || package->getDecodedData().isNull()) return showNetworkAlert("networkError");
  if (serverList().empty()) return showNetworkAlert("serversEmpty");

  // A later answer replaces the pages of an earlier one.
  menuLabels_ = pageLabels(serverList().size(), Lang::get("view", "login", "label", "server_menu_ext"));
  // If five pages shrink to two, index 4 becomes 1. The empty-list check above guarantees at least
  // one label, so the subtraction cannot wrap.
  currentMenu_ = std::min<unsigned>(currentMenu_, static_cast<unsigned>(menuLabels_.size() - 1));
  loadMenus();
  loadServers();
  showLatest();
}

void GameServerPanel::loadMenus() {
  menus_.load();
  if (auto* first = menus_.cellAt<ServerMenuItem>(currentMenu_)) first->setSelected(true);
}

void GameServerPanel::loadServers() {
  servers_.load();
  if (currentMenu_ < menuLabels_.size()) setText("labelMenuName", menuLabels_[currentMenu_]);
}

void GameServerPanel::showLatest() {
  const ServerVO* latest = account().getCachedServer();
  if (!latest) return;
  setShown("boxLatest", true);
  setText("labelName", latest->getName());
  // By its sid: a later answer replaces the entries of the list.
  onClick("boxLatest", [this, sid = latest->getSid()] {
    const auto& servers = serverList();
    const auto found = std::ranges::find_if(servers, [sid](const auto& server) { return server->getSid() == sid; });
    // A server that has left the list makes the tap do nothing, and the panel stays open.
    if (found != servers.end()) choose(static_cast<size_t>(found - servers.begin()));
  });
}

void GameServerPanel::choose(size_t position) {
  if (position < serverList().size() && serverChosenCallback_) {
    // The handle keeps the entry alive through the callback, even if that replaces the list.
    const engine::Handle<ServerVO> server = serverList()[position];
    serverChosenCallback_(*server);
  }
  hide();
}

void ServerItem::load(const ServerVO& server) {
  setText("labelName", server.getName());
  // A status of zero or less has no icon; status 2 loads login/server_icon_2.png.
  setShown("imgStatus", server.getStatus() > 0);
  if (server.getStatus() > 0) setImage("imgStatus", formatText("login/server_icon_%d.png", server.getStatus()));
}

void ServerMenuItem::load(const std::string& label) { setText("labelName", label); }

void ServerMenuItem::onSelected(bool selected) {
  setShown("imgBg", selected);
  setTextColor("labelName", selected ? kChosenPage : kOtherPage);
}

}  // namespace velmora
