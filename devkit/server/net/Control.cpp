/*
 * Lets the process at the other end of standard input steer the running server: set its clock,
 * create and edit players, and disturb connections. Commands are read one at a time, carried out
 * through the server's execute, and each is answered before the next is read. When the channel
 * ends, the owner's callback runs, or the server stops if there is none.
 */
#include "devkit/server/net/Control.h"

#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include "base.pb.h"
#include "devkit/server/ControlChannel.h"
#include "devkit/server/core/Deal.h"
#include "devkit/server/core/Mailbox.h"
#include "devkit/server/core/Records.h"
#include "devkit/server/core/Zones.h"

namespace server {
// listen() uses the other members, so the class must declare them ahead of listener_: members are
// initialised in the order of their declaration, not of this list.
Control::Control(World& world, Server& server, WebServices& web, std::function<void()> gone)
    : world_(world), server_(server), web_(web), gone_(std::move(gone)), listener_([this] { listen(); }) {}

// Ends a read that is waiting in listen(), which then leaves its loop and still goes on to gone_
// or server_.stop().
Control::~Control() { shutdown(STDIN_FILENO, SHUT_RD); }

void Control::listen() {
  ControlChannel channel(STDIN_FILENO);
  control::Command command;  // the empty one, for the opening reply
  do {
    control::Reply reply;
    // The work refers to reply and command on this stack, so it must be finished when execute
    // returns. A false from it ends the loop with nothing written.
    if (!server_.execute([&] { reply = obey(command); }) || !channel.write(reply)) break;
  } while (channel.read(command));
  if (gone_) return gone_();
  server_.stop();
}

control::Reply Control::obey(const control::Command& command) {
  control::Reply reply;
  try {
    perform(command, reply);
  } catch (const std::exception& error) {
    // A failed command becomes text in its reply, and the loop goes on; ports and connections are
    // filled in either way.
    reply.set_error(error.what());
  }
  reply.set_game_port(server_.getPort());
  reply.set_http_port(web_.getPort());
  for (const auto& session : world_.connections()) *reply.add_connections() = server_.describe(*session);
  return reply;
}

void Control::perform(const control::Command& command, control::Reply& reply) {
  using Command = control::Command;
  const std::string& account = command.account();
  switch (command.action_case()) {
    case Command::kSetClock: return setClock(command.set_clock());
    case Command::kAddFault: return server_.addFault(command.add_fault());
    case Command::kHttpDown: return web_.setDown(command.http_down());
    case Command::kCreateRole: {
      Player player = isVeteranAccount(account) ? newVeteran(account, kFirstZone)
                                                : newPlayer(account, kFirstZone, command.create_role());
      finishGuides(player);
      return world_.database().save(player.data);
    }
    case Command::kCreateNewcomer: {
      Player player = newPlayer(account, kFirstZone, command.create_newcomer());
      return world_.database().save(player.data);
    }
    case Command::kGetPlayer:
      return withPlayer(account, [&](Call& call) { *reply.mutable_player() = call.player().data; });
    case Command::kPutPlayer:
      // Replaces the data whole, id included: a field left out of the command falls back to its
      // default.
      return withPlayer(account, [&](Call& call) { call.player().data = command.put_player(); });
    case Command::kGrant:
      return withPlayer(account, [&](Call& call) {
        spendAndGrant(call, {.grant = velmora::InfoUtil::proResources(command.grant().rewards())});
      });
    case Command::kSendMail: return withPlayer(account, [&](Call& call) { deliverMail(call, command.send_mail()); });
    case Command::kPush:
      for (const auto& session : sessionsOf(account)) session->write(command.push().id(), command.push().body());
      return;
    case Command::kDrop:
      for (const auto& session : sessionsOf(account)) server_.drop(*session);
      return;
    case Command::kStall:
      for (const auto& session : sessionsOf(account)) server_.stall(*session, command.stall());
      return;
    case Command::kKeepBodies: return server_.keepBodies(command.keep_bodies());
    case Command::kListRequests:
      for (control::Frame& request : server_.takeRequests()) *reply.add_requests() = std::move(request);
      return;
    case Command::ACTION_NOT_SET: return;
  }
}

void Control::setClock(int64_t seconds) {
  // The clock is made once, by the first command that sets it; later commands move that same
  // clock. The tick follows so that timed work sees the new time at once.
  if (!clock_) clock_.emplace(seconds);
  clock_->setWallTime(engine::Clock::WallTime(std::chrono::seconds(seconds)));
  server_.tickByHand();
}

void Control::withPlayer(const std::string& account, const std::function<void(Call&)>& work) {
  const uint64_t roleId = world_.database().findByAccount(account, kFirstZone);
  // Thrown inside perform, this reaches the sender as the reply's error.
  if (roleId == 0) throw std::runtime_error("account \"" + account + "\" has no role");
  world_.transact(roleId, work);
}

std::vector<std::shared_ptr<Session>> Control::sessionsOf(const std::string& account) const {
  // Works on a list of its own, whose shared pointers keep each session alive while the caller
  // drops or stalls them. An empty account selects every connection.
  std::vector<std::shared_ptr<Session>> sessions = world_.connections();
  if (!account.empty())
    std::erase_if(sessions, [&account](const auto& session) { return session->account != account; });
  return sessions;
}

}  // namespace server
