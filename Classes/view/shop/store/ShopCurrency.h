#pragma once

#include <string>

/// The currencies that the shop tables name in their "coin" columns: 1 gold, 2 diamonds, 7 honour, 10 luck tickets and
/// 13 the dice board's score. The codes are those of the role's properties.
namespace velmora {

/// The picture of a currency; empty for an unknown code.
std::string getCostType(int code);
/// Its name in a sentence; empty for an unknown code.
std::string getCoinType(int code);

}  // namespace velmora
