#include "Classes/battle/rules/GenerateEnemyUtil.h"

#include <algorithm>
#include <array>
#include <climits>

#include "Classes/battle/sim/BattleRole.h"
#include "Classes/battle/sim/BattleSimulation.h"

namespace velmora {
namespace {

using Candidate = GenerateEnemyUtil::Candidate;
using Candidates = GenerateEnemyUtil::Candidates;

// The `target`, `target_type` and `type_param1` of a skill row.
enum class Aim { Enemies = 1, Allies = 2, Self = 4, Given = 5 };
constexpr int kByShape = 1;
enum class Shape { Single = 1, FrontRow = 2, BackRow = 3, Column = 4, All = 5, Random = 6 };
enum class Ranking { HpRatio = 1, Hp = 2, Attack = 3, Defence = 4 };

/// The slots that an attacker prefers, by its own column.
using SlotOrders = std::array<std::array<uint8_t, kLastSlot>, kSlotsPerRow>;
constexpr SlotOrders kNearestFirst{{{1, 2, 3, 4, 5, 6}, {2, 1, 3, 5, 4, 6}, {3, 1, 2, 6, 4, 5}}};
constexpr SlotOrders kColumnByColumn{{{1, 4, 2, 5, 3, 6}, {2, 5, 1, 4, 3, 6}, {3, 6, 2, 5, 1, 4}}};

/// A role that stands outside the six slots aims like the first.
int columnOf(int slot) { return slot >= 1 && slot <= kLastSlot ? (slot - 1) % kSlotsPerRow : 0; }

/// For each slot number, its place in an order; a slot that the order lacks ranks after all six.
using SlotRanks = std::array<uint8_t, 256>;

SlotRanks ranksOf(std::span<const uint8_t> order) {
  SlotRanks ranks;
  ranks.fill(static_cast<uint8_t>(order.size()));
  for (size_t place = order.size(); place-- > 0;) ranks[order[place]] = static_cast<uint8_t>(place);
  return ranks;
}

using RanksByColumn = std::array<SlotRanks, kSlotsPerRow>;

RanksByColumn ranksOf(const SlotOrders& orders) {
  RanksByColumn ranks{};
  for (int column = 0; column < kSlotsPerRow; ++column) ranks[column] = ranksOf(orders[column]);
  return ranks;
}

const RanksByColumn kNearestFirstRanks = ranksOf(kNearestFirst);
const RanksByColumn kColumnByColumnRanks = ranksOf(kColumnByColumn);

/// An insertion sort by rank: stable, and without the buffer that a general stable sort asks for, which a handful
/// of candidates does not need.
void sortByRanks(const SlotRanks& ranks, Candidates& candidates) {
  for (size_t next = 1; next < candidates.size(); ++next) {
    const Candidate moving = candidates[next];
    const uint8_t movingRank = ranks[moving.slot];
    size_t place = next;
    for (; place > 0 && ranks[candidates[place - 1].slot] > movingRank; --place) {
      candidates[place] = candidates[place - 1];
    }
    candidates[place] = moving;
  }
}

/// The living roles of the side aimed at, in the order of their ids.
Candidates livingCandidates(const BattleRole& actor, Aim aim) {
  Candidates candidates;
  if (aim != Aim::Enemies && aim != Aim::Allies) return candidates;
  const BattleSide side = aim == Aim::Allies ? actor.getSide() : BattleUtil::getOtherSide(actor.getSide());
  for (BattleRole* role : actor.getDS()->getSideRoles(side)) {
    if (role->isAlive()) candidates.push_back({static_cast<uint8_t>(role->getPosition()), role});
  }
  return candidates;
}

/// The chosen, in the order of the attacker's preference: in `chosen`, or in `candidates` when all of them are.
const Candidates& pickByShape(const BattleRole& actor, const SkillCfg& skill, Candidates& candidates,
                              Candidates& chosen) {
  const SlotRanks& nearestFirst = kNearestFirstRanks[columnOf(actor.getPosition())];
  switch (static_cast<Shape>(skill.getType_param1())) {
    case Shape::Single: {
      // The first of the sorted list: the earliest candidate of the best place.
      const auto rank = [&nearestFirst](const Candidate& candidate) { return nearestFirst[candidate.slot]; };
      chosen.push_back(*std::ranges::min_element(candidates, {}, rank));
      return chosen;
    }
    case Shape::FrontRow:
      GenerateEnemyUtil::getFrontRow(candidates, chosen);
      if (chosen.empty()) GenerateEnemyUtil::getBackRow(candidates, chosen);
      break;
    case Shape::BackRow:
      GenerateEnemyUtil::getBackRow(candidates, chosen);
      if (chosen.empty()) GenerateEnemyUtil::getFrontRow(candidates, chosen);
      break;
    case Shape::Column: GenerateEnemyUtil::getColumn(actor.getPosition(), candidates, chosen); break;
    case Shape::All: sortByRanks(nearestFirst, candidates); return candidates;
    case Shape::Random:
      for (int pick = 0; pick < skill.getType_param2(); ++pick) {
        chosen.push_back(candidates[actor.getBattle().getRandExtra()->rand(candidates.size())]);
      }
      break;
  }
  sortByRanks(nearestFirst, chosen);
  return chosen;
}

float rankOf(const BattleRole& role, Ranking ranking) {
  switch (ranking) {
    case Ranking::HpRatio: return role.getHpRatio();
    case Ranking::Hp: return static_cast<float>(role.getHp());
    case Ranking::Attack: return static_cast<float>(role.getAttr()->getAttack());
    case Ranking::Defence: return static_cast<float>(role.getAttr()->getDefence());
  }
  return 0;
}

/// The first of equals wins.
BattleRole* pickByRank(const SkillCfg& skill, const Candidates& candidates) {
  const auto rank = [ranking = static_cast<Ranking>(skill.getType_param1())](const Candidate& candidate) {
    return rankOf(*candidate.role, ranking);
  };
  const bool lowest = skill.getType_param2() == 0;
  return (lowest ? std::ranges::min_element(candidates, {}, rank) : std::ranges::max_element(candidates, {}, rank))
      ->role;
}

}  // namespace

void GenerateEnemyUtil::getBeenAtkers(BattleRole* actor, const SkillCfg* skill, RoleList& targets,
                                      const RoleList& given) {
  const auto aim = static_cast<Aim>(skill->getTarget());
  if (aim == Aim::Self) return targets.push_back(actor);
  if (aim == Aim::Given) {
    std::ranges::copy_if(given, std::back_inserter(targets), &BattleRole::isAlive);
    return;
  }

  if (skill->getTarget_type() == kByShape && static_cast<Shape>(skill->getType_param1()) == Shape::Single &&
      (aim == Aim::Enemies || aim == Aim::Allies)) {
    // The commonest aim, taken in one walk: the earliest living role of the best place.
    const SlotRanks& nearestFirst = kNearestFirstRanks[columnOf(actor->getPosition())];
    const BattleSide side = aim == Aim::Allies ? actor->getSide() : BattleUtil::getOtherSide(actor->getSide());
    BattleRole* best = nullptr;
    unsigned bestRank = UINT_MAX;
    for (BattleRole* role : actor->getDS()->getSideRoles(side)) {
      if (!role->isAlive()) continue;
      const unsigned rank = nearestFirst[static_cast<uint8_t>(role->getPosition())];
      if (rank < bestRank) {
        best = role;
        bestRank = rank;
      }
    }
    if (best) targets.push_back(best);
    return;
  }

  Candidates candidates = livingCandidates(*actor, aim);
  if (candidates.empty()) return;
  if (skill->getTarget_type() != kByShape) return targets.push_back(pickByRank(*skill, candidates));
  Candidates chosen;
  for (const Candidate& each : pickByShape(*actor, *skill, candidates, chosen)) targets.push_back(each.role);
}

bool GenerateEnemyUtil::picksAtRandom(const SkillCfg& skill) {
  return skill.getTarget_type() == kByShape && static_cast<Shape>(skill.getType_param1()) == Shape::Random;
}

void GenerateEnemyUtil::sortList(std::span<const uint8_t> order, Candidates& candidates) {
  sortByRanks(ranksOf(order), candidates);
}

void GenerateEnemyUtil::getColumn(int attackerSlot, const Candidates& candidates, Candidates& column) {
  column = candidates;
  sortByRanks(kColumnByColumnRanks[columnOf(attackerSlot)], column);
  if (column.size() < 2) return;
  const bool sameColumn = column[0].slot % kSlotsPerRow == column[1].slot % kSlotsPerRow;
  column.resize(sameColumn ? 2 : 1);
}

void GenerateEnemyUtil::getFrontRow(const Candidates& candidates, Candidates& row) {
  std::ranges::copy_if(candidates, std::back_inserter(row), [](const Candidate& c) { return c.slot <= kSlotsPerRow; });
}

void GenerateEnemyUtil::getBackRow(const Candidates& candidates, Candidates& row) {
  std::ranges::copy_if(candidates, std::back_inserter(row),
                       [](const Candidate& c) { return c.slot > kSlotsPerRow && c.slot <= kLastSlot; });
}

}  // namespace velmora
