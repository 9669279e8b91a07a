#include "engine/core/Memory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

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
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "a sanitizer's allocator keeps no heap of its own here";
#endif
  if (!std::filesystem::exists("/sys/kernel/mm/transparent_hugepage")) GTEST_SKIP() << "no large pages here";
  keepFreedMemory();
  adviseLargePages();
  // Blocks under the size that gets a mapping of its own come from the heap, which grows past its top to hold these.
  std::vector<std::unique_ptr<char[]>> blocks(96);
  for (auto& block : blocks) block = std::make_unique_for_overwrite<char[]>(size_t{1} << 20);
  adviseLargePages();
  EXPECT_THAT(flagsOfMappingAt(blocks.back().get()), HasSubstr(" hg"));
}

}  // namespace
}  // namespace engine
