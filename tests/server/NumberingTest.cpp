/*
 * Checks through the protobuf descriptor that each field number of a saved player falls in one of
 * the blocks of server::fields::kAll, then tries bounds and overlaps on small literal blocks.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "devkit/server/core/Numbering.h"
#include "saved.pb.h"

namespace {

using server::Block;

TEST(Numbering, EveryFieldOfASavedPlayerLiesInABlock) {
  const google::protobuf::Descriptor& player = *server::saved::Player::descriptor();
  std::vector<std::string> outside;
  for (int index = 0; index < player.field_count(); ++index) {
    const int number = player.field(index)->number();
    const auto holds = [number](const Block& block) { return block.holds(static_cast<uint32_t>(number)); };
    if (!std::ranges::any_of(server::fields::kAll, holds)) outside.push_back(player.field(index)->name());
  }
  EXPECT_THAT(outside, testing::IsEmpty()) << "give each field a number of its module's block";
}

TEST(Numbering, BlocksThatShareANumberAreCaught) {
  constexpr Block kTen{10, 10};
  EXPECT_TRUE(server::apart(std::vector<Block>{kTen, {20, 5}, {1, 9}}));
  // A block is its first number and a count: kTen covers 10 to 19, and {19, 2} covers 19 and 20,
  // so they share 19.
  EXPECT_FALSE(server::apart(std::vector<Block>{kTen, {25, 5}, {19, 2}}));
  EXPECT_FALSE(server::apart(std::vector<Block>{{15, 1}, kTen}));
  static_assert(kTen[9] == 19 && kTen.holds(19) && !kTen.holds(20) && !kTen.holds(9));
}

}  // namespace
