/*
 * Connects the launcher to a game server over a Unix socket, either as the parent of a new server
 * process or as a guest on one that already runs. Both ways wait for a greeting that carries the
 * ports, and hand out an object only when the greeting is acceptable. The open socket is what
 * marks this process's presence: `stop` and `leave` shut it down to let the server finish, and a
 * guest closes it. In `ServerProcess`, a `process_` of 0 means that there is no child left to wait
 * for or signal.
 */
#include "devkit/host/ServerProcess.h"

#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>
#include <utility>

#include "devkit/host/PortOwners.h"
#include "devkit/server/ControlChannel.h"
#include "devkit/server/Meeting.h"
#include "engine/base/Log.h"

namespace host {
namespace {

/// 0 when it cannot be started.
pid_t spawn(std::vector<std::string> words, int input) {
  // One element more than the words: it stays null and ends the list, as `posix_spawn` requires.
  // The others point into `words`, which must stay unchanged until the spawn.
  std::vector<char*> arguments(words.size() + 1);
  std::ranges::transform(words, arguments.begin(), [](std::string& word) { return word.data(); });

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Both ends of the pair are close-on-exec, and the duplicate is not. The child thus keeps its
  // own end as standard input alone, and does not hold the parent's end open.
  posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
  pid_t process = 0;
  const int error = posix_spawn(&process, arguments[0], &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) engine::logError("cannot start %s", arguments[0]);
  return error == 0 ? process : 0;
}

}  // namespace

std::unique_ptr<ServerProcess> ServerProcess::start(const std::filesystem::path& build, const std::string& database,
                                                    std::vector<std::string> options, server::control::Reply* failure) {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return nullptr;
  options.insert(options.begin(),
                 {build / "bin/velmora_server", "--assets", build / "assets", "--database", database, "--controlled"});
  std::unique_ptr<ServerProcess> server(new ServerProcess(spawn(std::move(options), ends[1]), ends[0]));
  // Must come before the read. While this process held the child's end too, the death of the child
  // would not end the stream, and the read would go on waiting.
  close(ends[1]);
  // A server that cannot serve says why in place of its greeting, and ends.
  if (server::ControlChannel(ends[0]).read(server->greeting_) && !server->greeting_.has_error()) return server;
  // Copied before `server` is destroyed, whose destructor also reaps the child. The reply stays
  // blank when the program could not be started at all.
  if (failure) *failure = server->greeting_;
  return nullptr;
}

ServerProcess::~ServerProcess() {
  stop();
  close(socket_);
}

std::optional<server::control::Reply> ServerProcess::command(const server::control::Command& command) {
  // One command, one reply, in turn; a failure of either half counts as the server having gone.
  const server::ControlChannel channel(socket_);
  server::control::Reply reply;
  if (!channel.write(command) || !channel.read(reply)) return std::nullopt;
  return reply;
}

bool ServerProcess::stop() {
  // The server sees the end of its input and finishes by itself; `waitpid` then blocks until it
  // has.
  shutdown(socket_, SHUT_RDWR);
  int status = 0;
  // Zeroing `process_` makes a second call harmless, such as the destructor's after an explicit
  // `stop`: it waits for nothing and returns true.
  if (process_ != 0) waitpid(std::exchange(process_, 0), &status, 0);
  return status == 0;
}

void ServerProcess::leave() {
  // 40 glances of 25 ms make one second at most, so quitting does not hang on a server that others
  // still use.
  constexpr int kGlances = 40;
  constexpr auto kGlance = std::chrono::milliseconds(25);
  shutdown(socket_, SHUT_RDWR);
  // Alone on it, it ends at once; with others, it goes on after this process, and the system reaps it.
  for (int glance = 0; glance < kGlances && process_ != 0; ++glance) {
    if (waitpid(process_, nullptr, WNOHANG) == process_) process_ = 0;
    if (process_ != 0) std::this_thread::sleep_for(kGlance);
  }
  // Given up after that second, so that the destructor's `stop` does not wait for a server that
  // goes on.
  process_ = 0;
}

void ServerProcess::kill() {
  // The check matters: `kill` with process 0 would signal this process's whole group. `stop` then
  // reaps the child.
  if (process_ != 0) ::kill(process_, SIGKILL);
  stop();
}

std::unique_ptr<JoinedServer> JoinedServer::join(const std::filesystem::path& database, std::string* squatter) {
  // A greeting is a few bytes, sent as soon as the server takes the connection; the time allows for a busy machine.
  constexpr uint32_t kLargestGreeting = 1024;
  constexpr auto kGreetingTime = std::chrono::seconds(10);

  const server::Meeting meeting(database);
  const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket < 0) return nullptr;
  // Owns the socket from here on, so every return below closes it.
  std::unique_ptr<JoinedServer> joined(new JoinedServer(socket));
  // Nobody answers at the meeting place. `squatter` stays untouched, which is how the caller tells
  // this case from a refusal.
  if (connect(socket, meeting.get(), meeting.length) != 0) return nullptr;

  // The system tells who holds the meeting place; no word of the greeting is taken on trust.
  ucred holder{};
  socklen_t size = sizeof holder;
  const std::optional<ProcessFacts> facts =
      getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &holder, &size) == 0 ? factsOf(holder.pid) : std::nullopt;
  const auto refuse = [&](const std::string& why) -> std::unique_ptr<JoinedServer> {
    const std::string who = facts ? facts->describe() : "a process of another user";
    if (squatter) *squatter = who + " holds the meeting place of " + database.string() + ", " + why;
    engine::logWarning("not joining %s: %s", who.c_str(), why.c_str());
    return nullptr;
  };
  if (!facts || holder.uid != getuid()) return refuse("and it is not this user's");
  if (!facts->serves(database)) return refuse("and it is not this game's server on that database");
  server::control::Reply& greeting = joined->greeting_;
  if (!server::ControlChannel(socket).read(greeting, kLargestGreeting,
                                           server::ControlChannel::Clock::now() + kGreetingTime)) {
    return refuse("and it did not greet in time");
  }
  const auto port = [](uint32_t number) { return static_cast<uint16_t>(number); };
  // The range is checked before the cast, which would otherwise wrap: 73616 would become 73616 -
  // 65536 = 8080 and could match a port that the greeting did not name.
  if (greeting.game_port() > UINT16_MAX || greeting.http_port() > UINT16_MAX ||
      !listensOn(holder.pid, port(greeting.game_port())) || !listensOn(holder.pid, port(greeting.http_port()))) {
    return refuse("and it does not listen on the ports that it names");
  }
  return joined;
}

JoinedServer::~JoinedServer() { close(socket_); }

}  // namespace host
