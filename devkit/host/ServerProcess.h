#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "control.pb.h"

namespace host {

/// The stand-in server as a child process. It ends with this object, or with this process however that ends.
class ServerProcess {
 public:
  /// Returns once the server listens; null when it ended instead (its ports are taken, say), and then `failure`, when
  /// given, holds what it said: its error and the ports that it meant to take. `build` is the build folder, which
  /// holds the program and the assets.
  static std::unique_ptr<ServerProcess> start(const std::filesystem::path& build, const std::string& database,
                                              std::vector<std::string> options = {},
                                              server::control::Reply* failure = nullptr);
  ~ServerProcess();

  uint16_t getGamePort() const { return greeting_.game_port(); }
  uint16_t getHttpPort() const { return greeting_.http_port(); }
  pid_t getPid() const { return process_; }

  /// Nothing when the server has gone.
  std::optional<server::control::Reply> command(const server::control::Command& command);
  /// Lets it shut down in order. False when it had crashed, or a sanitizer found fault with it.
  bool stop();
  /// Leaves a server started with "--shared" to the other copies that play on it: it shuts down now, as `stop`
  /// does, if none does, and otherwise when the last of them has gone.
  void leave();
  /// Gives it no chance to.
  void kill();

 private:
  ServerProcess(pid_t process, int socket) : process_(process), socket_(socket) {}

  pid_t process_;
  int socket_;
  server::control::Reply greeting_;
};

/// A place on the server that another copy of the game started with "--shared", held while this object lives.
class JoinedServer {
 public:
  /// Null when no server serves that database. Whatever answers at the database's meeting place is believed only
  /// when it is this game's server on that database and listens on the ports that it names; when something else
  /// answers there, `squatter` (when given) says what it is.
  static std::unique_ptr<JoinedServer> join(const std::filesystem::path& database, std::string* squatter = nullptr);
  ~JoinedServer();
  JoinedServer(const JoinedServer&) = delete;
  JoinedServer& operator=(const JoinedServer&) = delete;

  uint16_t getGamePort() const { return greeting_.game_port(); }
  uint16_t getHttpPort() const { return greeting_.http_port(); }

 private:
  explicit JoinedServer(int socket) : socket_(socket) {}

  int socket_;
  server::control::Reply greeting_;
};

}  // namespace host
