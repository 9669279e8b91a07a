/*
 * Checks on a test server how an established role places its heroes, changes its leader, dresses
 * and feeds a hero and activates souls. Requests built by small helpers go through the bot, while
 * the saved player supplies the ids they need and shows what was kept. Each test walks through
 * refusals, which must leave the record untouched, and through requests that succeed. Where a
 * limit is hard to reach by play, the saved player is edited first.
 */
#include <gmock/gmock.h>

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "hero.pb.h"
#include "item.pb.h"
#include "role.pb.h"
#include "tests/support/Bot.h"
#include "tests/support/Stage.h"

namespace {

using namespace velmora;
namespace hero = msg::hero;
namespace item = msg::item;
namespace role = msg::role;
using Kind = CommonResourceType;
using Property = PropertyTypeEnum;

constexpr const char* kVeteran = "veteran";
constexpr uint32_t kTea = 1001;
constexpr uint32_t kSword = 60101;    // the first weapon
constexpr uint32_t kTreasure = 7001;  // for the first treasure place

/// The formation, the leader, the dressing, the feeding and the souls of the veteran, as the server judges them.
class HeroPlaces : public testing::Test {
 protected:
  HeroPlaces() {
    CfgMgr::getInstance()->parse(test::assetFolder() / "zh-cn/config/cfg.zip");
    server.createRole(kVeteran);
    bot.enterAs(kVeteran);
  }

  /// Refused with the code, and nothing kept.
  template <class Request>
  void expectRefused(const Request& request, uint32_t code) {
    // The text of the entire record is the measure, so a partial change made before the refusal
    // fails the test too.
    const std::string before = server.player(kVeteran).DebugString();
    EXPECT_EQ(bot.send(request), code) << request.ShortDebugString();
    EXPECT_EQ(server.player(kVeteran).DebugString(), before);
  }
  // Index 0 is position 1, so a hero placed at 6 is found at [5]. An empty place holds 0.
  std::vector<uint32_t> formation() {
    const test::SavedPlayer saved = server.player(kVeteran);
    return {saved.formation().begin(), saved.formation().end()};
  }
  // Requests name a held item by its entity id, not by its table id. The first match is taken, and
  // 0 means that none is held.
  uint64_t entityOf(uint32_t itemId) {
    const test::SavedPlayer saved = server.player(kVeteran);
    for (const auto& held : saved.items()) {
      if (held.base().baseid() == itemId) return held.base().entityid();
    }
    return 0;
  }
  /// An owned hero outside the formation.
  uint32_t reserve() {
    // Gives 0 when every owned hero is placed, so the caller checks for that before using the id.
    const test::SavedPlayer saved = server.player(kVeteran);
    for (const auto& owned : saved.heroes()) {
      if (std::ranges::count(saved.formation(), owned.heroid()) == 0) return owned.heroid();
    }
    return 0;
  }

  // Positions run from 1 to 6; position 0 asks to take the hero out of the formation.
  static hero::MessageSetFormationRequest place(uint32_t heroId, uint32_t position) {
    hero::MessageSetFormationRequest request;
    request.set_hero(heroId);
    request.set_position(position);
    return request;
  }
  static hero::MessageSetLeaderRequest lead(uint32_t heroId) {
    hero::MessageSetLeaderRequest request;
    request.set_leaderid(heroId);
    return request;
  }
  static item::MessageDressRequest dress(uint64_t entityId, uint32_t heroId) {
    item::MessageDressRequest request;
    request.set_entityid(entityId);
    request.set_heroid(heroId);
    return request;
  }
  // The hero travels as decimal text in the params field, so hero 99 is sent as "99".
  static item::MessageUsePropRequest feed(uint64_t entityId, uint32_t count, uint32_t heroId) {
    item::MessageUsePropRequest request;
    request.set_entityid(entityId);
    request.set_count(count);
    request.set_params(std::to_string(heroId));
    return request;
  }

  test::TestServer server;
  test::Bot bot{server};
};

TEST_F(HeroPlaces, TheFormationKeepsItsLeaderAndFiveFightersAtMost) {
  const std::vector<uint32_t> start = formation();
  const uint32_t leader = server.player(kVeteran).leader();
  const uint32_t outside = reserve();
  ASSERT_NE(outside, 0u);
  // The sixth place must be empty, or the next refusal would not show that the number of fighters
  // is what counts.
  ASSERT_EQ(start.at(5), 0u);

  expectRefused(place(outside, 6), hero::eErrorcodeHero_FightFull);
  expectRefused(place(outside, 7), hero::eErrorcodeHero_InvalidFormationPos2);
  expectRefused(place(99, 1), hero::eErrorcodeHero_FormatInvalidHeroID);
  expectRefused(place(leader, 0), hero::eErrorcodeHero_LeaderCannotDown);
  expectRefused(place(outside, 0), hero::eErrorcodeHero_HeroNotinFormation);
  expectRefused(lead(outside), hero::eErrorcodeHero_SetLeaderNotFighting);
  expectRefused(lead(99), hero::eErrorcodeHero_SetLeaderInvalidHeroID);

  // A fighter moved onto an empty place leaves its own; one put where another stands sends that one back.
  ASSERT_EQ(bot.send(place(start[0], 6)), 0u);
  EXPECT_EQ(formation()[5], start[0]);
  EXPECT_EQ(formation()[0], 0u);
  // The number of fighters stays the same, so this is allowed where the same request was refused
  // above. With A to E as fighters and X outside, the places go from A B C D E 0 to 0 B C D E A
  // and then to 0 B C D E X.
  ASSERT_EQ(bot.send(place(outside, 6)), 0u);
  EXPECT_EQ(formation()[5], outside);
  EXPECT_EQ(std::ranges::count(formation(), start[0]), 0);
  // The reply lists all six places, the empty one included.
  EXPECT_EQ(bot.got<hero::MessageSetFormationResponse>().formation_size(), 6);
}

TEST_F(HeroPlaces, DressingTakesAPieceThatFitsAnOpenSlot) {
  const uint32_t heroId = formation().at(0);
  const uint64_t sword = entityOf(kSword);
  ASSERT_NE(sword, 0u);
  expectRefused(dress(entityOf(kTea), heroId), item::eErrorcodeItem_DressNotEquip);
  expectRefused(dress(123456789, heroId), item::eErrorcodeItem_DressInvalidEntityID);
  expectRefused(dress(sword, 99), item::eErrorcodeItem_DressInvalidHeroID);

  ASSERT_EQ(bot.send(dress(sword, heroId)), 0u);
  // The sword now has a wearer, and asking again is refused even for that same hero.
  expectRefused(dress(sword, heroId), item::eErrorcodeItem_DressInvalidOwner);

  // Without experience the role falls back to its lowest level, where the treasure place is still
  // closed.
  server.edit(kVeteran, [](auto& player) { (*player.mutable_properties())[static_cast<uint32_t>(Property::Exp)] = 0; });
  expectRefused(dress(entityOf(kTreasure), heroId), item::eErrorcodeItem_DressTrumpNotOpen);
}

TEST_F(HeroPlaces, FeedingSpendsTheUnitsAndStopsAtAFullHero) {
  const uint32_t heroId = formation().at(0);
  const uint64_t tea = entityOf(kTea);
  // A count of 0 is refused outright.
  expectRefused(feed(tea, 0, heroId), item::eErrorcodeItem_UsePropNotForUse);
  expectRefused(feed(tea, 1, 99), item::eErrorcodeItem_UsePropInvalidHeroID);
  // Asking for more units than are held gets the code for an invalid entity, and no part of the
  // stack is used.
  expectRefused(feed(tea, 100000, heroId), item::eErrorcodeItem_UsePropInvalidEntityID);
  ASSERT_EQ(bot.send(feed(tea, 3, heroId)), 0u);

  server.edit(kVeteran, [](auto& player) {
    // Far more experience than a hero can use, so that the next unit meets the level limit.
    for (auto& owned : *player.mutable_heroes()) owned.set_exp(100'000'000);
  });
  expectRefused(feed(tea, 1, heroId), item::eErrorcodeItem_UsePropLimitLev);
}

TEST_F(HeroPlaces, ASoulWantsItsStarsAndTheLastHasNoSuccessor) {
  // The request names no soul; the server works out the next one from the soul the role has.
  const role::MessageActivateSoulRequest activate;
  // The first soul wants 3 stars: 2 are refused here, and 3 succeed below.
  server.edit(kVeteran, [](auto& player) {
    (*player.mutable_properties())[static_cast<uint32_t>(Property::LevelStars)] = 2;
    player.set_soul(0);
  });
  expectRefused(activate, role::eErrorcodeRole_SoulNotMaterial);
  server.edit(kVeteran,
              [](auto& player) { (*player.mutable_properties())[static_cast<uint32_t>(Property::LevelStars)] = 3; });
  ASSERT_EQ(bot.send(activate), 0u);
  EXPECT_EQ(server.player(kVeteran).soul(), 1u);
  EXPECT_EQ(bot.got<role::MessageActivateSoulResponse>().soul(), 1u);

  // Takes the final row as the last soul, which relies on the rows ending with it.
  const int last = cfgRows<SoulCfg>().back()->getId();
  server.edit(kVeteran, [last](auto& player) { player.set_soul(last); });
  expectRefused(activate, role::eErrorcodeRole_SoulLimit);
}

}  // namespace
