// Battles of every mode between random line-ups of the stand-in game: each ends, and a replay from its seeds and the
// spells that it reports reaches the same result and grade.

#include <gmock/gmock.h>

#include <random>

#include "Classes/battle/BattleLog.h"
#include "Classes/battle/BattleReplay.h"
#include "Classes/battle/sim/BattleRole.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/model/rules/HeroRules.h"
#include "engine/platform/Settings.h"
#include "tests/battle/Groups.h"
#include "tests/support/Folders.h"

namespace {

using namespace velmora;

// The first test plays this many battles and also measures its minimums by it: more than 24 wins,
// more than 24 losses and more than 240 casts.
constexpr int kLineups = 240;
/// The targets of the team battles.
constexpr uint32_t kJars[] = {20004, 30004, 30001};

/// A battle in which the player taps the frames of heroes at random moments, and now and then switches auto fight.
class TappedBattle : public BattleSimulation {
 public:
  // The taps come from a generator of their own, so they take no numbers from the battle's random
  // streams, and the same seed gives the same taps against the same battle.
  explicit TappedBattle(uint32_t seed) : taps_(seed) {}

  // Returns false if the battle is still undecided after 200,000 steps, so a battle that hangs
  // fails the caller's assertion instead of blocking the test run.
  bool play() {
    start();
    for (int steps = 0; steps < 200'000 && !isDecided(); ++steps) {
      // Hero numbers run from 1 to 6 even when the line-up has fewer. With two heroes, a tap on
      // number 5 names a role that is not in the battle, which the simulation has to bear.
      if (chance(5)) callbackSpellAtk(BattleDS::createRoleId(BattleSide::Own, 1 + taps_() % 6));
      if (chance(200)) setAutoFight(!isAutoFight());
      step();
    }
    return isDecided();
  }

 private:
  // True on average once in `oneIn` calls, which must not be zero. Each call takes one number from
  // `taps_`, so an added or removed call shifts the taps that follow.
  bool chance(unsigned oneIn) { return taps_() % oneIn == 0; }

  std::mt19937 taps_;
};

// The tables are parsed once for the whole suite, but googletest builds a new fixture for each
// test, so `random_` starts from its fixed seed each time and no test depends on which others ran.
// The shuffles and distributions are not specified to the last number by the standard, so another
// standard library may give other line-ups.
class Lineups : public testing::Test {
 protected:
  static void SetUpTestSuite() { CfgMgr::getInstance()->parse(test::assetFolder() / "zh-cn/config/cfg.zip"); }
  // A fatal failure in SetUp keeps the test body from running, so missing tables give this one
  // message rather than a null row further on.
  void SetUp() override { ASSERT_NE(cfgRow<RoleCfg>(10001), nullptr) << "the assets are not built"; }
  static void TearDownTestSuite() { CfgMgr::destroy(); }

  // Both ends are included, and `low` must not exceed `high`.
  int pick(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }

  /// Two to six heroes of the stand-in roster at random levels, with their real attributes and skills.
  msg::battle::CombatGroup& group(msg::battle::CombatGroup& group) {
    std::vector<const RoleCfg*> roster;
    for (const RoleCfg* hero : cfgRows<RoleCfg>()) {
      if (hero->getId() >= 10001 && hero->getId() <= 39999) roster.push_back(hero);
    }
    // Taking the first entries of a shuffled list gives distinct heroes, and likewise distinct
    // slots below, without drawing again on a duplicate. The roster must therefore have at least
    // six rows.
    std::ranges::shuffle(roster, random_);
    std::vector<int> places{1, 2, 3, 4, 5, 6};
    std::ranges::shuffle(places, random_);

    group.set_firstshot(pick(50, 150));
    const int size = pick(2, 6);
    for (int index = 0; index < size; ++index) {
      const RoleCfg& hero = *roster[index];
      // A braced list is evaluated from left to right, so the random draws have a fixed order,
      // which function arguments would not guarantee. The skills are added afterwards because
      // their levels are bounded by the hero's level.
      rules::HeroGrowth growth{static_cast<uint32_t>(hero.getId()),
                               static_cast<uint32_t>(pick(1, 60)),
                               static_cast<uint32_t>(pick(1, 5)),
                               static_cast<uint32_t>(pick(1, 15)),
                               {}};
      for (const int skill : hero.getSpelllist()) {
        // No skill is above its hero's level: a hero of level 1 has each of its skills at level 1.
        growth.skills.push_back({static_cast<uint32_t>(skill), static_cast<uint32_t>(pick(1, growth.level))});
      }
      auto& soldier = *group.add_soldiers();
      soldier.set_id(hero.getId());
      soldier.set_position(places[index]);
      soldier.set_level(growth.level);
      soldier.set_star(growth.stars);
      soldier.set_quality(growth.quality);
      // The attributes are worked out from the same growth that fills the level, stars, quality
      // and spells of the soldier, so the message is consistent in itself. This must come after
      // the skills have been added to `growth`.
      server::fillFactor(rules::heroAttributes(growth, {}).total, *soldier.mutable_factor());
      for (const auto& [id, level] : growth.skills) {
        auto& spell = *soldier.add_spells();
        spell.set_id(id);
        spell.set_level(level);
      }
    }
    // Returns its own argument, so that a caller can clear a member, fill it and take its address
    // in one expression.
    return group;
  }

  // Picks among the rows that exist between the two ids, both included, so gaps in the numbering
  // do no harm. The range must hold at least one zone.
  uint32_t zoneOf(int lowest, int highest) {
    std::vector<uint32_t> zones;
    for (const AreaZoneCfg* zone : cfgRows<AreaZoneCfg>()) {
      if (zone->getZone_id() >= lowest && zone->getZone_id() <= highest) zones.push_back(zone->getZone_id());
    }
    return zones.at(pick(0, static_cast<int>(zones.size()) - 1));
  }

  // The entry points to `own_` and `other_` instead of holding copies, so it is good only until
  // the next call refills them. A test has to finish both the battle and its replays before it
  // asks for another entry.
  BattleEntry randomEntry() {
    BattleEntry entry;
    for (uint32_t& seed : entry.seeds) seed = static_cast<uint32_t>(random_());
    // Assigning an empty group first matters: `group` appends soldiers and would otherwise add to
    // those of the battle before.
    entry.own = &group(own_ = {});
    // The eight outcomes are equally likely, and 7 falls to the default. Arena, TowerRob and
    // EscortRob get a second random group; the other modes leave `other` unset and go by their
    // zone, Team with a jar as well.
    switch (pick(0, 7)) {
      case 0: entry.type = EnumBattleType::Story, entry.zoneId = zoneOf(101, 1304); break;
      case 1: entry.type = EnumBattleType::Arena, entry.zoneId = 999999, entry.other = &group(other_ = {}); break;
      case 2:
        entry.type = EnumBattleType::TowerRob, entry.zoneId = 999701, entry.other = &group(other_ = {});
        entry.weaken = pick(0, 100);
        break;
      case 3:
        entry.type = EnumBattleType::EscortRob, entry.zoneId = 999601, entry.other = &group(other_ = {});
        entry.enemyBuff = {202, static_cast<uint32_t>(pick(1, 5))};
        break;
      case 4: entry.type = EnumBattleType::Team, entry.zoneId = 999501, entry.jarId = kJars[pick(0, 2)]; break;
      case 5:
        entry.type = EnumBattleType::WorldBoss, entry.zoneId = zoneOf(70101, 70201);
        entry.bossMaxHp = pick(100'000, 2'000'000);
        // Drawn after the maximum and bounded by it, so the boss starts with at least 1 and at
        // most its full health.
        entry.bossHp = pick(1, static_cast<int>(entry.bossMaxHp));
        entry.ownBuff = {201, static_cast<uint32_t>(pick(1, 10))};
        break;
      case 6:
        // The activity is the zone id without its last two digits: zone 40203 gives 402.
        entry.type = EnumBattleType::Guard, entry.zoneId = zoneOf(40101, 40303), entry.activityId = entry.zoneId / 100;
        break;
      default: entry.type = EnumBattleType::Tower, entry.zoneId = zoneOf(50001, 50120); break;
    }
    return entry;
  }

  std::mt19937 random_{20261228};
  msg::battle::CombatGroup own_;
  msg::battle::CombatGroup other_;
};

TEST_F(Lineups, EndAndReplayToTheSameResultFromTheirOrders) {
  int casts = 0;
  std::map<EnumBattleResult, int> results;
  for (int lineup = 0; lineup < kLineups; ++lineup) {
    const BattleEntry entry = randomEntry();
    SCOPED_TRACE(testing::Message() << "line-up " << lineup << ", type " << static_cast<int>(entry.type) << ", zone "
                                    << entry.zoneId);
    // The taps are seeded with the line-up's number, which the trace prints, so a failing battle
    // can be matched to its taps.
    TappedBattle battle(static_cast<uint32_t>(lineup));
    ASSERT_TRUE(battle.load(entry));
    ASSERT_TRUE(battle.play());
    ++results[battle.getResult()];
    for (const auto& [index, casters] : battle.getOrders()) casts += static_cast<int>(casters.size());

    // The replay receives no taps, only the entry with its seeds and the orders that the first
    // battle recorded. Whatever else influenced the battle would show up as a difference here.
    BattleReplay replay(battle.getOrders());
    ASSERT_TRUE(replay.run(entry));
    EXPECT_EQ(replay.getResult(), battle.getResult());
    EXPECT_TRUE(replay.confirms(battle.getResult(), battle.calcResultStar()));
    // Equal seeds and equal end states mean that both runs drew alike from the stream. This
    // catches runs that drift apart and still happen to end with the same result. Stream 5 is the
    // one from which random targets are drawn.
    EXPECT_EQ(replay.getStreams()[0].getState(), battle.getStreams()[0].getState());
    EXPECT_EQ(replay.getStreams()[5].getState(), battle.getStreams()[5].getState());
  }
  // The line-ups are no walkover either way, and spells are cast.
  EXPECT_GT(results[EnumBattleResult::Win], kLineups / 10);
  EXPECT_GT(results[EnumBattleResult::Lose], kLineups / 10);
  EXPECT_GT(casts, kLineups);
}

// The generator starts anew for each test, so these are the first 40 battles of the test above,
// with the same taps.
TEST_F(Lineups, AReplayRefusesAnotherOutcomeAndSpellsThatNoBattleCouldHaveCast) {
  int enemyCasts = 0;
  for (int lineup = 0; lineup < 40; ++lineup) {
    const BattleEntry entry = randomEntry();
    SCOPED_TRACE(lineup);
    TappedBattle battle(static_cast<uint32_t>(lineup));
    ASSERT_TRUE(battle.load(entry));
    ASSERT_TRUE(battle.play());

    BattleReplay honest(battle.getOrders());
    ASSERT_TRUE(honest.run(entry));
    // A result other than a win is contested with a win, so the claim differs from the real
    // outcome in either case.
    const auto other = battle.getResult() == EnumBattleResult::Win ? EnumBattleResult::Lose : EnumBattleResult::Win;
    EXPECT_FALSE(honest.confirms(other, battle.calcResultStar()));
    if (battle.getResult() == EnumBattleResult::Win) {
      // The right result is not enough, since the grade has to match too; a claimed grade of 4 is
      // expected to fail for each of these wins.
      EXPECT_FALSE(honest.confirms(battle.getResult(), 4));
    }

    // A hero that the line-up does not have casts before the first action.
    SpellOrders forged = battle.getOrders();
    forged[0].insert(forged[0].begin(), BattleDS::createRoleId(BattleSide::Own, 7));
    EXPECT_FALSE(BattleReplay(forged).run(entry));

    // The enemy's spells between two actions are left out: it casts them by itself all the same.
    SpellOrders withoutEnemy = battle.getOrders();
    // The upper 16 bits of a role id hold the side, 2 being the enemy: 0x20001 >> 16 is 2. An
    // entry qualifies only if its casters are all enemies, so that erasing it leaves the player's
    // own casts untouched.
    const auto byEnemies = std::ranges::find_if(withoutEnemy, [](const auto& cast) {
      return std::ranges::all_of(cast.second, [](uint32_t id) { return id >> 16 == 2; });
    });
    if (byEnemies != withoutEnemy.end()) {
      withoutEnemy.erase(byEnemies);
      EXPECT_FALSE(BattleReplay(withoutEnemy).run(entry));
      ++enemyCasts;
    }
  }
  // Not each battle has such an entry, so this makes sure that the check above ran more than five
  // times.
  EXPECT_GT(enemyCasts, 5);
}

// One overpowering hero and fixed seeds make the win repeatable. Only the last wave is saved by
// hand below, so the files of the earlier waves have to be written while the battle runs.
TEST_F(Lineups, AWonBattleOfThreeWavesLogsEachWaveToAFileOfItsOwn) {
  const test::TempFolder folder;
  engine::Settings& settings = engine::Settings::getInstance();
  settings.setBool("battleLog", true);
  settings.setString("battleLogDir", folder.path().string() + "/");
  msg::battle::CombatGroup strong;
  strong.set_firstshot(1000);
  test::addSoldier(strong, 10001, 2, {.maxhp = 1'000'000, .attack = 100'000, .defence = 10'000, .hit = 10000});

  BattleSimulation battle;
  BattleLog& log = *BattleLog::getInstance();
  battle.setLog(&log);
  ASSERT_TRUE(battle.load({.type = EnumBattleType::Story, .zoneId = 106, .seeds = {1, 2, 3, 4, 5, 6}, .own = &strong}));
  ASSERT_TRUE(battle.runToEnd());
  ASSERT_EQ(battle.getResult(), EnumBattleResult::Win);
  // Waves count from 0, so after three waves `getWave()` is 2 and this writes battle_2.txt.
  log.saveLog(battle.getWave());  // what the manager does with the result
  log.savePureLog();
  settings.remove("battleLog");
  settings.remove("battleLogDir");

  for (const char* name : {"battle_0.txt", "battle_1.txt", "battle_2.txt", "battle_pure_.txt"}) {
    // This form of `file_size` throws when the file is missing, so a file that was not written
    // fails the test just as an empty one does.
    EXPECT_GT(std::filesystem::file_size(folder / name), 0u) << name;
  }
  // A fourth file would mean that a wave was counted beyond the last.
  EXPECT_FALSE(std::filesystem::exists(folder / "battle_3.txt"));
}

}  // namespace
