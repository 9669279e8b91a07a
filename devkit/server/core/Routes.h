#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "devkit/server/core/Call.h"
#include "devkit/server/core/Database.h"

namespace server {

/// How far a session must have come for a request to be heard.
enum class Needs { Nothing, Account, Role };

/// What the protocol's modules do: a handler for each request that is served, and their reactions to other events.
struct Routes {
  struct Route {
    Needs needs;
    std::function<void(Call&, std::string_view body)> handle;
  };

  template <class Request>
  void add(velmora::MsgID id, void (*handler)(Call&, const Request&), Needs needs = Needs::Role) {
    serve(id, {needs, [id, handler](Call& call, std::string_view body) {
                 Request request;
                 require(request.ParsePartialFromArray(body.data(), static_cast<int>(body.size())), genericError(id));
                 handler(call, request);
               }});
  }
  /// For a request that has no fields.
  void add(velmora::MsgID id, void (*handler)(Call&), Needs needs = Needs::Role) {
    serve(id, {needs, [handler](Call& call, std::string_view) { handler(call); }});
  }
  /// Modules add their routes on their own, so a request that two of them serve stops the server as it starts.
  void serve(velmora::MsgID id, const Route& route) {
    if (!requests.try_emplace(id, route).second)
      throw std::logic_error("two modules serve request " + std::to_string(id));
  }

  std::map<uint16_t, Route> requests;
  /// When a role has entered the game, after its details are sent; and when it leaves.
  std::vector<std::function<void(Call&)>> onEnter;
  std::vector<std::function<void(Call&)>> onLeave;
  /// After each request that was served, within its transaction.
  std::vector<std::function<void(Call&, uint16_t request)>> afterEach;
  /// About once a second.
  std::vector<std::function<void(World&)>> onTick;
  /// The invented contenders at the top of the arena's ladder, whom the database's checks admit there.
  LadderFoot ladderFoot;
};

}  // namespace server
