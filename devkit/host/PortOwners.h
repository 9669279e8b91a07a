#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace host {

/// What this user may learn from the system of another process that listens on a port or holds a meeting place:
/// enough to tell a server of this game that serves one database from anything else.
struct ProcessFacts {
  pid_t pid = 0;
  std::string program;             ///< the file name of what it runs
  std::filesystem::path database;  ///< the database that it was started on, as a full path; empty when none

  /// "process 1234 (velmora_server, serving /x/build/play/server.db)".
  std::string describe() const;
  /// Whether it is this game's server on that database.
  bool serves(const std::filesystem::path& database) const;
};

/// Nothing when that process has gone or belongs to someone else.
std::optional<ProcessFacts> factsOf(pid_t process);
/// The process that listens on that TCP port, when this user may see it.
std::optional<pid_t> listenerOn(uint16_t port);
/// Whether that process listens on that TCP port.
bool listensOn(pid_t process, uint16_t port);

/// For a player whose server could not take those ports: who holds each that is held, and what to do about it.
/// Empty when neither is held.
std::string explainTakenPorts(uint16_t gamePort, uint16_t httpPort);

}  // namespace host
