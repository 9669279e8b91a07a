#pragma once

#include <sys/socket.h>
#include <sys/un.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace server {

/// Where the copies of the game that play on one database meet the server that serves it: a Unix socket in the
/// abstract namespace, named after the database's full path, so that nothing is left on the disk when the server ends.
struct Meeting {
  sockaddr_un address{};
  socklen_t length = 0;

  explicit Meeting(const std::filesystem::path& database) {
    // FNV-1a, the same in every build.
    uint64_t hash = 14695981039346656037ULL;
    for (const char letter : std::filesystem::absolute(database).lexically_normal().string()) {
      hash = (hash ^ static_cast<unsigned char>(letter)) * 1099511628211ULL;
    }
    char name[40];
    const int size = std::snprintf(name, sizeof name, "velmora-server-%016llx", static_cast<unsigned long long>(hash));
    address.sun_family = AF_UNIX;
    address.sun_path[0] = '\0';
    std::copy(name, name + size, address.sun_path + 1);
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + size);
  }

  const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&address); }
};

}  // namespace server
