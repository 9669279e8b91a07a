// The item list is one reply, among the data that a client asks for as it enters: however full the bag and however
// far its items have grown, it is answered within one frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "Classes/model/rules/BagRules.h"
#include "Classes/model/vo/ItemTypeEnum.h"
#include "item.pb.h"
#include "tests/support/Bot.h"

namespace item_list {

using namespace velmora;
using Item = msg::item::ItemDetailInfo;

constexpr uint32_t kMost = std::numeric_limits<uint32_t>::max();
/// More holes than any piece has, each holding a gem.
constexpr int kHoles = 8;

/// A piece of equipment as far as it can grow: every number at the most that its field holds, every extra and hole in
/// use.
Item grownPiece(Item piece, uint64_t entityId) {
  auto& base = *piece.mutable_base();
  base.set_entityid(entityId);
  base.set_count(1);
  base.set_place(kPlaceBag);
  base.set_quality(kMost);
  auto& equip = *piece.mutable_equip();
  equip.set_level(kMost);
  equip.set_heroid(0);
  equip.clear_extras();
  for (int extra = 0; extra < 3; ++extra) {
    auto& added = *equip.add_extras();
    added.set_id(kMost);
    added.set_value(kMost);
  }
  equip.clear_gems();
  for (int hole = 0; hole < kHoles; ++hole) equip.add_gems(kMost);
  piece.set_lifetime(std::numeric_limits<int64_t>::max());
  return piece;
}

TEST(ItemList, ABagFullOfThePiecesGrownFurthestIsListedWithWhatTheHeroesWearAndWhatFitsOfTheBagInItsOrder) {
  test::TestServer server;
  std::vector<Item> worn;
  std::vector<Item> bag;
  server.createRole("veteran");
  server.edit("veteran", [&](test::SavedPlayer& player) {
    const auto piece = std::ranges::find_if(player.items(), [](const Item& item) { return item.has_equip(); });
    ASSERT_NE(piece, player.items().end()) << "the veteran wears equipment";
    Item model;  // a copy: the bag is emptied below
    model.CopyFrom(*piece);
    auto& items = *player.mutable_items();
    items.erase(
        std::remove_if(items.begin(), items.end(), [](const Item& item) { return item.base().place() == kPlaceBag; }),
        items.end());
    for (size_t place = 0; place < rules::kBagPlaces; ++place) {
      player.set_last_entity(player.last_entity() + 1);
      *player.add_items() = grownPiece(model, player.last_entity() << 24);
    }
    for (const Item& item : player.items()) (item.base().place() == kPlaceBag ? bag : worn).push_back(item);
  });
  test::Bot bot(server);
  bot.enterAs("veteran");

  ASSERT_EQ(bot.send(msg::item::MessageItemDetailInfosRequest()), 0u);
  const auto listed = bot.got<msg::item::MessageItemDetailInfos>().items();
  ASSERT_GE(listed.size(), static_cast<int>(worn.size()));
  for (size_t at = 0; at < worn.size(); ++at)
    EXPECT_EQ(listed[static_cast<int>(at)].base().entityid(), worn[at].base().entityid());
  const int fromTheBag = listed.size() - static_cast<int>(worn.size());
  EXPECT_GT(fromTheBag, 0);
  for (int at = 0; at < fromTheBag; ++at)
    EXPECT_EQ(listed[static_cast<int>(worn.size()) + at].base().entityid(),
              bag[static_cast<size_t>(at)].base().entityid());
}

}  // namespace item_list
