#pragma once

#include "Classes/comm/SocketObserver.h"
#include "Classes/view/common/ViewScene.h"

namespace velmora {

class HPackage;
class ServerVO;

/// Between loading and playing: asks for consent on the first visit, fetches the server list and the user's remembered
/// server, shows the server that is selected, and connects on the login button. The network client takes over from
/// there and replaces the scene once the role is in play.
///
/// In login mode 0 the player types a developer account, and a touch on the server box opens the server list.
class LoginScene : public ViewScene, public SocketObserver {
 public:
  /// With the consent panel over it while consent is missing.
  static LoginScene* create();
  bool init() override;

  void onEnter() override;
  void onExit() override;
  void onFocus() override;

  /// The layout's buttons: only a click does anything.
  void handlerButton(lumo::Widget* widget, lumo::TouchType type) override;
  void onConnectStatusChange(bool connected) override;
  void handlerGetServerListRes(HPackage* package);
  void handlerGetServerTag(HPackage* package);
  void waitingOrder(float elapsed);
  void requestHttp(float elapsed);

 private:
  void bindServerChoice();
  void onServerChosen(const ServerVO& server);
  /// The selected server's name, or the waiting text while there is none.
  void showSelectedServer();
  void requestServerList();
  void requestServerTag();
  /// Asks for the server list and the tag until both have answered, or until it is time to give up.
  void askForServers();
  /// The services have not answered for long: the player is told so, and offered to try again.
  void giveUpAsking();
  void login();

  bool serverListReady_ = false;
  bool serverTagReady_ = false;
};

}  // namespace velmora
