#include "engine/core/Memory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace engine {
namespace {

using testing::HasSubstr;

/// The flags of the mapping that holds `address`, as the system lists them; empty where it lists none.
std::string flagsOfMappingAt(const void* address) {
  std::ifstream maps("/proc/self/smaps");
  const auto at = reinterpret_cast<uintptr_t>(address);
  bool inside = false;
  for (std::string line; std::getline(maps, line);) {
    std::istringstream fields(line);
    uintptr_t begin = 0;
    uintptr_t end = 0;
    char dash = 0;
    if (fields >> std::hex >> begin >> dash >> end && dash == '-') {
      inside = begin <= at && at < end;
    } else if (inside && line.starts_with("VmFlags:")) {
      return line;
    }
  }
  return {};
}

TEST(Memory, WhatTheHeapGrowsByIsAdvisedForLargePages) {
  keepFreedMemory();
  // What the heap grew by before is advised here; from now on, only what it grows by.
  adviseLargePages();
  // The break is moved as the allocator moves it, so that this holds under any allocator, a sanitizer's too.
  constexpr intptr_t kGrowth = 8 << 20;
  char* const grown = static_cast<char*>(sbrk(kGrowth));
  ASSERT_NE(grown, reinterpret_cast<char*>(-1));
  adviseLargePages();
  EXPECT_THAT(flagsOfMappingAt(grown + kGrowth / 2), HasSubstr(" hg"));
  // Handed back only if nothing has grown the heap beyond it meanwhile.
  if (sbrk(0) == grown + kGrowth) sbrk(-kGrowth);
}

}  // namespace
}  // namespace engine
