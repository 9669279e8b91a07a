/*
 * Finds out from Linux's /proc which process listens on a TCP port, and what program and database
 * that process runs with. A port leads to socket inodes in the kernel's tables, and an inode to a
 * process through the links in its `fd` folder; `factsOf` then reads that process's program and
 * command line. Nothing is cached, so each answer describes one moment, and processes may come and
 * go between two steps. What this user may not read counts as not found and does not throw.
 */
#include "devkit/host/PortOwners.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>
#include <vector>

namespace host {
namespace fs = std::filesystem;
namespace {

constexpr unsigned kListening = 0x0A;  // the state column of /proc/net/tcp

/// The inodes of the sockets that listen on that port, over IPv4 and IPv6.
std::set<std::string> listeningSockets(uint16_t port) {
  // A set, since one port can have several listening sockets, such as one for IPv4 and one for
  // IPv6. A table that cannot be opened adds nothing.
  std::set<std::string> sockets;
  for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
    std::ifstream lines(table);
    std::string line;
    std::getline(lines, line);  // the column names
    while (std::getline(lines, line)) {
      std::istringstream columns(line);
      std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
      columns >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >> inode;
      // The address and port are hexadecimal: `0100007F:1F90` gives 0x1F90, port 8080. The address
      // itself is not looked at, so a listener on any interface counts.
      const size_t colon = local.rfind(':');
      // Inode 0 means that no open socket stands behind the row, so no process could be matched to
      // it.
      if (colon == std::string::npos || inode.empty() || inode == "0") continue;
      unsigned localPort = 0;
      unsigned status = 0;
      if (std::sscanf(local.c_str() + colon + 1, "%x", &localPort) != 1 ||
          std::sscanf(state.c_str(), "%x", &status) != 1) {
        continue;
      }
      // Spelled just as the links under /proc/<pid>/fd read, such as `socket:[48213]`, so that
      // `holdsAny` can compare the texts directly.
      if (localPort == port && status == kListening) sockets.insert("socket:[" + inode + "]");
    }
  }
  return sockets;
}

// False also when the process has gone or its `fd` folder may not be read: the iterator then sets
// `error` and the loop does not start. A single link that cannot be read gives an empty path,
// which matches no socket.
bool holdsAny(pid_t process, const std::set<std::string>& sockets) {
  std::error_code error;
  for (fs::directory_iterator entry(fs::path("/proc") / std::to_string(process) / "fd", error), end;
       !error && entry != end; entry.increment(error)) {
    std::error_code unreadable;
    if (sockets.contains(fs::read_symlink(entry->path(), unreadable).string())) return true;
  }
  return false;
}

// The kernel ends each argument with a zero byte, so arguments with spaces stay whole. Empty when
// the file cannot be read.
std::vector<std::string> argumentsOf(pid_t process) {
  std::ifstream file(fs::path("/proc") / std::to_string(process) / "cmdline", std::ios::binary);
  std::vector<std::string> words;
  for (std::string word; std::getline(file, word, '\0');) words.push_back(word);
  return words;
}

}  // namespace

std::string ProcessFacts::describe() const {
  std::string text = "process " + std::to_string(pid) + " (" + (program.empty() ? "unknown" : program);
  if (!database.empty()) text += ", serving " + database.string();
  return text + ")";
}

bool ProcessFacts::serves(const fs::path& wanted) const {
  std::error_code error;
  // `equivalent` sees through symbolic links but needs the files to exist. The comparison of paths
  // covers a database file that is not there; both sides are absolute and normalized, so
  // `/x/play/../play/server.db` equals `/x/play/server.db`.
  return program == "velmora_server" && !database.empty() &&
         (fs::equivalent(database, wanted, error) || database == fs::absolute(wanted, error).lexically_normal());
}

std::optional<ProcessFacts> factsOf(pid_t process) {
  const fs::path folder = fs::path("/proc") / std::to_string(process);
  std::error_code error;
  const fs::path program = fs::read_symlink(folder / "exe", error);
  if (error) return std::nullopt;
  ProcessFacts facts{.pid = process, .program = program.filename().string()};
  const std::vector<std::string> words = argumentsOf(process);
  // Finds the option and its value as two separate words, which is how `ServerProcess::start`
  // passes them. An option with nothing after it leaves `database` empty.
  const auto named = std::ranges::find(words, "--database");
  if (named != words.end() && std::next(named) != words.end()) {
    // A relative path was meant from where that process started.
    const fs::path given = *std::next(named);
    // With `play/server.db` given and `/x/build` as the working folder this yields
    // `/x/build/play/server.db`. If the folder cannot be read, the path stays relative.
    const fs::path from = fs::read_symlink(folder / "cwd", error);
    facts.database = (given.is_absolute() || error ? given : from / given).lexically_normal();
  }
  return facts;
}

std::optional<pid_t> listenerOn(uint16_t port) {
  const std::set<std::string> sockets = listeningSockets(port);
  // Spares the walk through all processes when nobody listens.
  if (sockets.empty()) return std::nullopt;
  std::error_code error;
  for (fs::directory_iterator entry("/proc", error), end; !error && entry != end; entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    // Only the folders named by a number are processes; /proc also holds entries such as `self`
    // and `net`.
    if (name.empty() || !std::ranges::all_of(name, [](char letter) { return letter >= '0' && letter <= '9'; })) {
      continue;
    }
    const pid_t process = static_cast<pid_t>(std::stol(name));
    // A socket inherited by a child is held by both processes; the first one met is returned.
    if (holdsAny(process, sockets)) return process;
  }
  return std::nullopt;
}

bool listensOn(pid_t process, uint16_t port) { return holdsAny(process, listeningSockets(port)); }

std::string explainTakenPorts(uint16_t gamePort, uint16_t httpPort) {
  std::string text;
  // One process often holds both ports. It is described once, under the first of them.
  std::set<pid_t> told;
  for (const uint16_t port : {gamePort, httpPort}) {
    // Tells a free port from one whose holder is hidden: with sockets but no visible holder, the
    // text below points to root. Port 0, as in a reply that names no ports, has no listener and is
    // passed over.
    if (listeningSockets(port).empty()) continue;
    const std::optional<pid_t> holder = listenerOn(port);
    const std::optional<ProcessFacts> facts = holder ? factsOf(*holder) : std::nullopt;
    const std::string number = std::to_string(port);
    if (!facts) {
      text += "Port " + number + " is held by a program that this user cannot see; 'ss -ltnp sport = :" + number +
              "' run as root names it.\n";
    } else if (told.insert(facts->pid).second) {
      const std::string kind = facts->program == "velmora_server"
                                   ? "another server of this game, " + facts->describe() +
                                         ", with the accounts of that data folder and not of this one"
                                   : facts->describe();
      text += "Port " + number + " belongs to " + kind +
              ". Close the copies of the game that play on it, or end it (kill " + std::to_string(facts->pid) +
              "), and start again.\n";
    }
  }
  return text;
}

}  // namespace host
