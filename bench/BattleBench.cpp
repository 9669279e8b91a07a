// Whole battles of six against six, as the server replays them: no display, no log. The first two count battles a
// second and the allocations of an average battle; the last fights 100,000 of them and reports how far the resident
// memory moved between the first and the last tenth, which stays flat when a battle leaves nothing behind.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <fstream>
#include <random>

#include "Classes/battle/BattleReplay.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/model/rules/HeroRules.h"
#include "battletype.pb.h"
#include "bench/Allocations.h"
#include "tests/support/Folders.h"

namespace {

using namespace velmora;

constexpr int kLineups = 64;

// A negative attribute becomes 0 before the cast to unsigned, where -5 would otherwise turn into
// 4294967291.
void fillFactor(const AttributeVO& from, msg::battle::CombatGroup::Soldier::Factor& factor) {
  const auto value = [&from](AttributeEnum id) {
    return static_cast<uint32_t>(std::max<int64_t>(0, from.getValue(id)));
  };
  using enum AttributeEnum;
  factor.set_maxhp(value(MaxHP));
  factor.set_attack(value(Attack));
  factor.set_defence(value(Defence));
  factor.set_hitchance(value(HitChance));
  factor.set_dodgechance(value(DodgeChance));
  factor.set_critchance(value(CritChance));
  factor.set_toughchance(value(ToughChance));
  factor.set_counterchance(value(CounterChance));
  factor.set_critmultiple(value(CritMultiple));
  factor.set_counterdamage(value(CounterDamage));
  factor.set_rawsp(value(RawSP));
}

/// Six heroes of the stand-in roster, all at one level, with all their skills.
msg::battle::CombatGroup sixHeroes(std::mt19937& random) {
  std::vector<const RoleCfg*> roster;
  for (const RoleCfg* hero : cfgRows<RoleCfg>()) {
    if (hero->getId() >= 10001 && hero->getId() <= 39999) roster.push_back(hero);
  }
  // The first six after the shuffle are six different heroes, so none stands twice in a group; the
  // other group shuffles anew and may share some of them.
  std::ranges::shuffle(roster, random);
  msg::battle::CombatGroup group;
  group.set_firstshot(random() % 100);
  // Places count from 1 and the roster from 0. A roster of fewer than six heroes gives a smaller
  // group.
  for (int place = 1; place <= 6 && place <= std::ssize(roster); ++place) {
    const RoleCfg& hero = *roster[place - 1];
    rules::HeroGrowth growth{static_cast<uint32_t>(hero.getId()), 40, 3, 6, {}};
    for (const int skill : hero.getSpelllist()) growth.skills.push_back({static_cast<uint32_t>(skill), 20});
    auto& soldier = *group.add_soldiers();
    soldier.set_id(hero.getId());
    soldier.set_position(place);
    soldier.set_level(growth.level);
    fillFactor(rules::heroAttributes(growth, {}).total, *soldier.mutable_factor());
    for (const auto& [id, level] : growth.skills) {
      auto& spell = *soldier.add_spells();
      spell.set_id(id);
      spell.set_level(level);
    }
  }
  return group;
}

// The entry points at the two groups beside it, so a Lineup that is copied or moved would still
// point into the old one; it has to stay where it was filled.
struct Lineup {
  msg::battle::CombatGroup own;
  msg::battle::CombatGroup other;
  BattleEntry entry;
};

/// Arena battles between random formations, each with seeds of its own.
std::vector<Lineup> lineups() {
  // The fixed seed draws the same sequence in each run, so that results can be compared between
  // runs.
  std::mt19937 random(7);
  // Made at full size before any entry is filled: growing the vector later would move the groups
  // away from the pointers to them.
  std::vector<Lineup> made(kLineups);
  for (Lineup& lineup : made) {
    lineup.own = sixHeroes(random);
    lineup.other = sixHeroes(random);
    lineup.entry = {.type = EnumBattleType::Arena, .zoneId = kArenaZone, .own = &lineup.own, .other = &lineup.other};
    // The seeds come after the assignment above, which replaces the whole entry and would wipe
    // them.
    for (uint32_t& seed : lineup.entry.seeds) seed = random();
  }
  // Returning the vector hands over its storage without moving the elements, so the pointers
  // inside them stay valid.
  return made;
}

// Parses the tables only if hero 10001 is not there yet, so the benchmarks share one load; the
// second lookup tells whether the parse brought them.
bool loadTables() {
  if (!cfgRow<RoleCfg>(10001)) CfgMgr::getInstance()->parse(test::assetFolder() / "zh-cn/config/cfg.zip");
  return cfgRow<RoleCfg>(10001) != nullptr;
}

/// The whole battle, from the entry to the stars, with auto fight on the player's side as well.
uint32_t fightOnce(const BattleEntry& entry) {
  BattleSimulation battle;
  battle.load(entry);
  battle.runToEnd();
  // The sum gives the caller a value that depends on the outcome, to keep the battle from being
  // optimised away.
  return battle.calcResultStar() + static_cast<uint32_t>(battle.getResult());
}

// The second number in statm is the resident size in pages: 300 pages of 4096 bytes make 1,228,800
// bytes.
size_t residentBytes() {
  size_t pages = 0;
  size_t resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

void SixAgainstSix(benchmark::State& state) {
  if (!loadTables()) return state.SkipWithError("the assets are not built");
  const std::vector<Lineup> fights = lineups();
  size_t next = 0;
  // The index wraps round, so iteration 65 fights the first lineup again.
  for (auto _ : state) benchmark::DoNotOptimize(fightOnce(fights[next++ % fights.size()].entry));

  // What an average battle holds.
  double rounds = 0;
  double actions = 0;
  // Outside the timed loop, and once through each lineup, so these averages cost no measured time
  // and do not depend on the number of iterations.
  for (const Lineup& lineup : fights) {
    BattleSimulation battle;
    battle.load(lineup.entry);
    battle.runToEnd();
    rounds += battle.getTotalRound();
    actions += static_cast<double>(battle.getDS()->getAttacks().size());
  }
  state.counters["rounds"] = rounds / static_cast<double>(fights.size());
  state.counters["attacks"] = actions / static_cast<double>(fights.size());
  // The lineups exist already, so the difference holds only what the battles allocate on this
  // thread: 6400 calls over 64 battles would report 100.
  const size_t allocatedBefore = bench::allocationCount();
  for (const Lineup& lineup : fights) benchmark::DoNotOptimize(fightOnce(lineup.entry));
  state.counters["allocations"] =
      static_cast<double>(bench::allocationCount() - allocatedBefore) / static_cast<double>(fights.size());
  state.counters["battles"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(SixAgainstSix)->Unit(benchmark::kMicrosecond);

/// A replay as the server makes it: the battle once to learn its orders, then again from them.
void SixAgainstSixReplayed(benchmark::State& state) {
  if (!loadTables()) return state.SkipWithError("the assets are not built");
  const std::vector<Lineup> fights = lineups();
  // Orders and fights share their index: each replay must get the orders of its own battle.
  std::vector<SpellOrders> orders;
  for (const Lineup& lineup : fights) {
    BattleSimulation battle;
    battle.load(lineup.entry);
    battle.runToEnd();
    orders.push_back(battle.getOrders());
  }

  size_t next = 0;
  for (auto _ : state) {
    const size_t index = next++ % fights.size();
    BattleReplay replay(orders[index]);
    benchmark::DoNotOptimize(replay.run(fights[index].entry));
  }
  const size_t allocatedBefore = bench::allocationCount();
  for (size_t index = 0; index < fights.size(); ++index) {
    BattleReplay replay(orders[index]);
    // The timed loop ignores the result of a replay; here every lineup is checked once, and one
    // failure ends the benchmark with an error.
    if (!replay.run(fights[index].entry)) return state.SkipWithError("a replay differs from its battle");
  }
  state.counters["allocations"] =
      static_cast<double>(bench::allocationCount() - allocatedBefore) / static_cast<double>(fights.size());
  state.counters["battles"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(SixAgainstSixReplayed)->Unit(benchmark::kMicrosecond);

void MemoryOver100000Battles(benchmark::State& state) {
  if (!loadTables()) return state.SkipWithError("the assets are not built");
  constexpr int kBattles = 100'000;
  const std::vector<Lineup> fights = lineups();
  for (auto _ : state) {
    size_t afterFirstTenth = 0;
    for (int battle = 0; battle < kBattles; ++battle) {
      benchmark::DoNotOptimize(fightOnce(fights[battle % fights.size()].entry));
      // Taken once, after the battle with index 10,000, so that memory claimed while the first
      // battles warm up does not count as growth.
      if (battle == kBattles / 10) afterFirstTenth = residentBytes();
    }
    state.counters["rss_kib"] = static_cast<double>(residentBytes()) / 1024;
    // Both sizes become double before the subtraction, so a process that shrank shows a negative
    // growth instead of a wrapped unsigned number.
    state.counters["growth_kib"] = (static_cast<double>(residentBytes()) - static_cast<double>(afterFirstTenth)) / 1024;
  }
}
// One iteration is enough, as the function fights all its battles within it.
BENCHMARK(MemoryOver100000Battles)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
