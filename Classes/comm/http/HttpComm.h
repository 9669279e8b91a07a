#pragma once

#include <map>
#include <string>

#include "Classes/base/util/Singleton.h"
#include "Classes/comm/http/Http.h"

namespace velmora {

/// The two HTTP services of the login: the administration service, which lists the game servers, and the tag service,
/// which remembers the server that a user chose last. Answers go into the role model before the callback runs.
///
/// Each kind of request has one callback, which runs at most once; a newer one replaces it. An owner withdraws its
/// callbacks before it goes.
class HttpComm : public Singleton<HttpComm> {
 public:
  using Callback = HttpCallback;

  /// Takes the administration endpoint and the platform id from the application's configuration.
  bool init();

  /// Replaces the server list. Calls back after a failure too.
  void getServerList(const Callback& callback, const engine::Object* owner);
  /// Selects the user's last server, or else picks an open one and stores that. Calls back only if either worked.
  void getServerTag(const Callback& callback, const engine::Object* owner);
  /// Stores the selected server as the user's last.
  void setServerTag();
  void getUpdateInfo(const Callback& callback, const engine::Object* owner);

  void removeCallfunc(const engine::Object* owner);

 private:
  struct Callfunc {
    Callback callback;
    const engine::Object* owner = nullptr;
  };

  friend Singleton;
  HttpComm() { init(); }

  std::string adminQuery(const std::string& action) const;
  static void send(Http::Request request);
  void handlerResponse(HPackage* package);
  bool applyServerTag(const HPackage& package);

  std::map<std::string, Callfunc> callfuncs_;  ///< by request tag
  int pid_ = 0;
  std::string adminUrl_;
};

}  // namespace velmora
