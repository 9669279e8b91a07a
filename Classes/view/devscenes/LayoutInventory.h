#pragma once

#include <array>
#include <ctime>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

/// The layouts of the asset tree that the load check reads, in the order it reads them: every screen's, and a few
/// development layouts besides. Names are relative to the layout folder.
inline constexpr size_t kInventorySize = 239;
std::span<const std::string_view> layoutInventory();

/// What one pass over the inventory found: the processor clock around it and the names that gave no document.
struct InventoryPass {
  std::clock_t clockStart = 0;
  std::clock_t clockEnd = 0;
  std::vector<std::string> unreadable;
};

/// Reads and parses every layout of the inventory once, logging each full path and then the clock before and after.
InventoryPass readLayoutInventory();

}  // namespace velmora
