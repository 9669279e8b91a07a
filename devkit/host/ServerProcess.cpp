#include "devkit/host/ServerProcess.h"

#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>
#include <utility>

#include "devkit/server/ControlChannel.h"
#include "devkit/server/Meeting.h"
#include "engine/base/Log.h"

namespace host {
namespace {

/// 0 when it cannot be started.
pid_t spawn(std::vector<std::string> words, int input) {
  std::vector<char*> arguments(words.size() + 1);
  std::ranges::transform(words, arguments.begin(), [](std::string& word) { return word.data(); });

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
  pid_t process = 0;
  const int error = posix_spawn(&process, arguments[0], &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) engine::logError("cannot start %s", arguments[0]);
  return error == 0 ? process : 0;
}

}  // namespace

std::unique_ptr<ServerProcess> ServerProcess::start(const std::filesystem::path& build, const std::string& database,
                                                    std::vector<std::string> options) {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return nullptr;
  options.insert(options.begin(),
                 {build / "bin/velmora_server", "--assets", build / "assets", "--database", database, "--controlled"});
  std::unique_ptr<ServerProcess> server(new ServerProcess(spawn(std::move(options), ends[1]), ends[0]));
  close(ends[1]);
  return server::ControlChannel(ends[0]).read(server->greeting_) ? std::move(server) : nullptr;
}

ServerProcess::~ServerProcess() {
  stop();
  close(socket_);
}

std::optional<server::control::Reply> ServerProcess::command(const server::control::Command& command) {
  const server::ControlChannel channel(socket_);
  server::control::Reply reply;
  if (!channel.write(command) || !channel.read(reply)) return std::nullopt;
  return reply;
}

bool ServerProcess::stop() {
  shutdown(socket_, SHUT_RDWR);
  int status = 0;
  if (process_ != 0) waitpid(std::exchange(process_, 0), &status, 0);
  return status == 0;
}

void ServerProcess::leave() {
  constexpr int kGlances = 40;
  constexpr auto kGlance = std::chrono::milliseconds(25);
  shutdown(socket_, SHUT_RDWR);
  // Alone on it, it ends at once; with others, it goes on after this process, and the system reaps it.
  for (int glance = 0; glance < kGlances && process_ != 0; ++glance) {
    if (waitpid(process_, nullptr, WNOHANG) == process_) process_ = 0;
    if (process_ != 0) std::this_thread::sleep_for(kGlance);
  }
  process_ = 0;
}

void ServerProcess::kill() {
  if (process_ != 0) ::kill(process_, SIGKILL);
  stop();
}

std::unique_ptr<JoinedServer> JoinedServer::join(const std::filesystem::path& database) {
  const server::Meeting meeting(database);
  const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket < 0) return nullptr;
  std::unique_ptr<JoinedServer> joined(new JoinedServer(socket));
  if (connect(socket, meeting.get(), meeting.length) != 0 || !server::ControlChannel(socket).read(joined->greeting_)) {
    return nullptr;
  }
  return joined;
}

JoinedServer::~JoinedServer() { close(socket_); }

}  // namespace host
