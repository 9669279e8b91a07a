#pragma once

#include <sys/types.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace test {

/// A line of a process's /proc status, in kibibytes (VmRSS, say); -1 when it has none.
inline long statusKiB(pid_t pid, const std::string& key) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string word; status >> word;) {
    if (word == key + ":") {
      long kib = 0;
      status >> kib;
      return kib;
    }
  }
  return -1;
}

/// User and system time of a process, in clock ticks.
inline long cpuTicks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string field;
  // The name, the second field, holds no blank for the programs that the tests start.
  for (int i = 1; i <= 13 && stat >> field;) ++i;
  long user = 0, system = 0;
  stat >> user >> system;
  return user + system;
}

/// The descriptor that the process would be given next: a limit on descriptors at this number leaves it none.
inline int nextDescriptor(pid_t pid) {
  std::set<int> open;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd"))
    open.insert(std::stoi(entry.path().filename().string()));
  int next = 0;
  while (open.contains(next)) ++next;
  return next;
}

}  // namespace test
