#pragma once

#include <algorithm>
#include <cstdint>

namespace server {

/// An entry of the server list. All zones are served by this one process; an account has a role of its own in each.
struct Zone {
  uint32_t sid;
  const char* name;
  int status;
  bool closed;
};

/// A client without a tag picks among the zones that are open and of a status other than 4 and 5: here, the first.
inline constexpr Zone kZones[] = {{1, "Dawnvale", 1, false}, {2, "Mistwood", 4, false}, {3, "Emberfall", 5, true}};
inline constexpr uint32_t kFirstZone = kZones[0].sid;

inline bool isOpenZone(uint32_t sid) {
  return std::ranges::any_of(kZones, [sid](const Zone& zone) { return zone.sid == sid && !zone.closed; });
}

}  // namespace server
