/*
 * Sends the server requests to feed, awaken, compound and upgrade items from the veteran's bag,
 * and compares the saved role before and after. Requests name an item by its entity id, which the
 * fixture looks up from the config id in the saved role. A test that needs a shortage or a certain
 * level writes it into that saved role first and then sends its request. Successful feeds are
 * checked down to coins and counts, refusals for leaving the role as it was.
 */
#include <gmock/gmock.h>

#include <functional>

#include "Classes/config/CfgMgr.h"
#include "Classes/model/rules/ForgePrices.h"
#include "Classes/model/vo/ItemTypeEnum.h"
#include "item.pb.h"
#include "tests/support/Bot.h"
#include "tests/support/Stage.h"

namespace treasure_server {

using namespace velmora;
namespace item = msg::item;
using testing::ElementsAre;
using Property = PropertyTypeEnum;

constexpr uint32_t kRing = 7001;       ///< blue, so its levels stop at twice the step of quality
constexpr uint32_t kSword = 60104;     ///< purple
constexpr uint32_t kTopSword = 60105;  ///< gold, the top quality
constexpr uint32_t kPebble = 2031;     ///< 20 refining points
constexpr uint32_t kOrb = 2033;        ///< 500 refining points
constexpr uint32_t kHeartShard = 3003;

/// The veteran's bag, with one of each thing worn and sixty of the rest.
class TreasureServer : public testing::Test {
 protected:
  TreasureServer() {
    CfgMgr::getInstance()->parse(test::assetFolder() / "zh-cn/config/cfg.zip");
    bot.enterAs("veteran");
  }

  // The result points into `saved`, so the caller must keep that role alive while using it; idOf()
  // reads its number within the same expression for this reason. If nothing matches, the test is
  // marked as failed and the first item is returned, since a reference has to name something.
  const item::ItemDetailInfo& stack(const test::SavedPlayer& saved, uint32_t cid) {
    for (const auto& held : saved.items()) {
      if (held.base().baseid() == cid) return held;
    }
    ADD_FAILURE() << "no item " << cid;
    return saved.items(0);
  }
  uint64_t idOf(uint32_t cid) { return stack(server.player("veteran"), cid).base().entityid(); }
  void editItem(uint32_t cid, const std::function<void(item::ItemDetailInfo&)>& change) {
    server.edit("veteran", [&](test::SavedPlayer& saved) {
      for (auto& held : *saved.mutable_items()) {
        if (held.base().baseid() == cid) change(held);
      }
    });
  }
  uint32_t feed(uint32_t material, uint32_t count) {
    item::MessageTrumpUpLevelRequest request;
    request.set_entityid(idOf(kRing));
    auto* fed = request.add_materials();
    fed->set_entityid(idOf(material));
    fed->set_count(count);
    return bot.send(request);
  }
  /// Refused with that code, changing nothing.
  void expectRefused(uint32_t code, const std::function<uint32_t()>& request) {
    // The request comes in as a function so that this snapshot is taken before it is sent.
    // Comparing the whole role as text catches a change in any field it prints, not just in coins
    // or counts.
    const std::string before = server.player("veteran").DebugString();
    EXPECT_EQ(request(), code);
    EXPECT_EQ(server.player("veteran").DebugString(), before);
  }

  test::TestServer server;
  test::Bot bot{server};
};

TEST_F(TreasureServer, FeedingChargesThePriceShownAndPushesBeforeItsReply) {
  const uint32_t coins = server.balance("veteran", Property::GameCoin);
  ASSERT_EQ(feed(kPebble, 3), 0u);
  EXPECT_THAT(bot.inboxIds(),
              ElementsAre(eMessageRole_PropChange_S, eMessageItem_BagChangeList_S, eMessageItem_TrumpUpLevel_S));
  const test::SavedPlayer saved = server.player("veteran");
  // Three pebbles of 20 points make 60, and 60 - 3 = 57 pebbles stay in the bag. Both lookups use
  // the one snapshot taken after the feed.
  EXPECT_EQ(stack(saved, kRing).trump().point(), 60u);
  EXPECT_EQ(stack(saved, kRing).trump().level(), rules::treasureProgressAt(60, 99).level);
  EXPECT_EQ(stack(saved, kPebble).base().count(), 57u);
  EXPECT_EQ(server.balance("veteran", Property::GameCoin), coins - rules::feedPrice({.base = 60}));
}

TEST_F(TreasureServer, PointsPastTheCapAreNotKeptAndTheirGoldComesBack) {
  const uint32_t cap = rules::treasureLevelCap(stack(server.player("veteran"), kRing).base().quality());
  const uint32_t coins = server.balance("veteran", Property::GameCoin);
  // Forty orbs bring 40 * 500 = 20000 points, more than the ring can hold. It stops exactly at the
  // start of its last level, the price is charged for all 20000, and the reply's coins are the
  // part given back. After that even one pebble is refused.
  ASSERT_EQ(feed(kOrb, 40), 0u);
  const auto reply = bot.got<item::MessageTrumpUpLevelResponse>();
  EXPECT_EQ(reply.level(), cap);
  EXPECT_EQ(reply.point(), rules::treasureLevelStart(cap));
  EXPECT_GT(reply.coin(), 0u);
  EXPECT_EQ(server.balance("veteran", Property::GameCoin), coins - rules::feedPrice({.base = 500 * 40}) + reply.coin());
  expectRefused(item::eErrorcodeItem_TrumpUpLVLimit, [&] { return feed(kPebble, 1); });
}

TEST_F(TreasureServer, FeedsThatTheRulesForbidAreRefused) {
  expectRefused(item::eErrorcodeItem_TrumpUpMatZero, [&] { return feed(kPebble, 61); });
  expectRefused(item::eErrorcodeItem_TrumpUpMatZero, [&] { return feed(kRing, 1); });
  expectRefused(item::eErrorcodeItem_TrumpUpMatZero, [&] { return feed(kHeartShard, 1); });
  // The coins are cut last, so the refusals above cannot come from a lack of money. Five pebbles
  // are a feed of 100 points, which 10 coins do not cover.
  server.edit("veteran", [](test::SavedPlayer& saved) {
    (*saved.mutable_properties())[static_cast<uint32_t>(Property::GameCoin)] = 10;
  });
  expectRefused(item::eErrorcodeItem_TrumpUpCoinNotEnough, [&] { return feed(kPebble, 5); });
}

TEST_F(TreasureServer, AwakeningStopsAtTheLastRowAndReturningAtNone) {
  const auto awaken = [&] {
    item::MessageTrumpAwakeRequest request;
    request.set_entityid(idOf(kRing));
    return bot.send(request);
  };
  const auto giveBack = [&] {
    item::MessageTrumpAwakeReturnRequest request;
    request.set_entityid(idOf(kRing));
    return bot.send(request);
  };
  expectRefused(item::eErrorcodeItem_TrumpRAwakeLevelNot, giveBack);
  editItem(kRing, [](item::ItemDetailInfo& ring) { ring.mutable_trump()->set_awakelevel(5); });
  expectRefused(item::eErrorcodeItem_TrumpAwakeLevelLimit, awaken);
  // The level goes back to 0 because at 5 the request would again be refused for the limit, before
  // the lack of material could show.
  editItem(kRing, [](item::ItemDetailInfo& ring) { ring.mutable_trump()->set_awakelevel(0); });
  editItem(2042, [](item::ItemDetailInfo& dust) { dust.mutable_base()->set_count(1); });
  expectRefused(item::eErrorcodeItem_TrumpAwakeMatCount, awaken);
}

TEST_F(TreasureServer, ShardsAndPiecesAreRefusedWhatTheyLack) {
  const auto compound = [&] {
    item::MessageCompoundEquipRequest request;
    request.set_entityid(idOf(kHeartShard));
    request.set_operate(0);
    return bot.send(request);
  };
  editItem(kHeartShard, [](item::ItemDetailInfo& shards) { shards.mutable_base()->set_count(29); });
  expectRefused(item::eErrorcodeItem_CompoundEquipSuiNot, compound);

  const auto upgrade = [&](uint32_t cid) {
    item::MessageUpgradeRequest request;
    request.set_entityid(idOf(cid));
    return bot.send(request);
  };
  expectRefused(item::eErrorcodeItem_UpgradeMaxQuality, [&] { return upgrade(kTopSword); });
  // The top sword was refused for its quality while the material was untouched; now 9 pieces are
  // too few for the purple one.
  editItem(2024, [](item::ItemDetailInfo& material) { material.mutable_base()->set_count(9); });
  expectRefused(item::eErrorcodeItem_UpgradeMatNotEnough, [&] { return upgrade(kSword); });
  expectRefused(item::eErrorcodeItem_UpgradeNotEquip, [&] { return upgrade(kRing); });
}

}  // namespace treasure_server
