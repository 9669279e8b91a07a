/*
 * Turns an entry reply into the data that a battle starts from, and checks that data against the
 * tables. The set-up that `of` finds for a battle type tells the checks where the enemies come
 * from: another group, the zone's monsters or a jar. `type` has to be set before `read`, which
 * treats one field differently by type. `isPlayable` belongs after `read`, since it tests the
 * groups and the zone that `read` may have filled in.
 */
#include "Classes/battle/sim/BattleEntry.h"

#include <algorithm>

#include "Classes/battle/sim/BattleMonster.h"
#include "Classes/battle/sim/BattleSimulation.h"
#include "Classes/comm/MsgID.h"
#include "Classes/config/records/ModeRecords.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/config/records/StoryRecords.h"
#include "battletype.pb.h"

namespace velmora {
namespace {

/// The entry replies share the names of their fields, not the numbers. A field that a reply lacks reads as 0 or null.
class ReplyFields {
 public:
  explicit ReplyFields(const google::protobuf::Message& reply) : reply_(reply) {}

  // A field that exists must be a single uint32, because the reflection call does not convert
  // other types.
  uint32_t number(const std::string& name) const {
    const auto* field = reply_.GetDescriptor()->FindFieldByName(name);
    return field ? reply_.GetReflection()->GetUInt32(reply_, field) : 0;
  }

  // Null means that the reply's type has no such field. A field that exists but was never set
  // gives protobuf's default instance, a group without soldiers.
  const msg::battle::CombatGroup* group(const std::string& name) const {
    const auto* field = reply_.GetDescriptor()->FindFieldByName(name);
    if (!field) return nullptr;
    return static_cast<const msg::battle::CombatGroup*>(&reply_.GetReflection()->GetMessage(reply_, field));
  }

 private:
  const google::protobuf::Message& reply_;
};

// A null group passes, and so does one without soldiers; where a group is required, the caller
// tests for it.
bool areHeroesKnown(const msg::battle::CombatGroup* group) {
  return !group ||
         std::ranges::all_of(group->soldiers(), [](const auto& soldier) { return cfgRow<RoleCfg>(soldier.id()); });
}

/// An empty field would be a battle won for nothing.
bool areMonstersKnown(const std::vector<int>& cids) {
  // If 101 is a known monster, {0, 101, 0} passes, while {0, 0} and an empty list already fail the
  // first test.
  return std::ranges::any_of(cids, [](int cid) { return cid != 0; }) &&
         std::ranges::all_of(cids, [](int cid) { return cid == 0 || BattleMonster::isKnown(cid); });
}

bool areEnemiesKnown(const BattleEntry& entry) {
  std::vector<int> monsters;
  switch (BattleMode::of(entry.type).enemies) {
    case BattleMode::Enemies::Group: return entry.other && areHeroesKnown(entry.other);
    case BattleMode::Enemies::Waves: BattleUtil::getMonsterList(monsters, entry.zoneId); break;
    case BattleMode::Enemies::Boss: BattleUtil::getMonsterListByWave(monsters, entry.zoneId, 1); break;
    case BattleMode::Enemies::Jar:
      // A jar without a row leaves the list empty, which the final test turns down.
      if (const auto* jar = cfgRow<TeambattleJarCfg>(entry.jarId)) monsters = jar->getMonster();
      break;
  }
  return areMonstersKnown(monsters);
}

}  // namespace

const BattleMode& BattleMode::of(EnumBattleType type) {
  using Type = EnumBattleType;
  using enum Enemies;
  using enum Control;
  constexpr uint32_t kRounds = BattleSimulation::kRoundLimit;
  // clang-format off
  static constexpr BattleMode kModes[] = {
      // type               request                             enemies  one wave  control     rounds
      {Type::None,          eMessage_None,                      Waves,   false,    Manual,     kRounds},
      {Type::Story,         eMessageBattle_IntoLevels_C,        Waves,   false,    Manual,     kRounds},
      {Type::Arena,         eMessageBattle_Challenge_C,         Group,   true,     ForcedAuto, kRounds},
      {Type::Warrior,       eMessageBattle_EnterGoldExpLevel_C, Waves,   false,    Manual,     kRounds},
      {Type::GoldBall,      eMessageBattle_EnterGoldExpLevel_C, Waves,   false,    Manual,     kRounds},
      {Type::Tower,         eMessageBattle_EnterTowerLevel_C,   Waves,   false,    Manual,     kRounds},
      {Type::TowerRob,      eMessageBattle_StartTowerRob_C,     Group,   true,     ForcedAuto, kRounds},
      {Type::Rich,          eMessageBattle_EnterRichLevel_C,    Group,   true,     ForcedAuto, kRounds},
      {Type::Guard,         eMessageBattle_EnterGuardLevel_C,   Waves,   false,    Manual,     kRounds},
      {Type::WorldBoss,     eMessageBattle_AttackBoss_C,        Boss,    true,     ForcedAuto, kRounds},
      {Type::EscortRob,     eMessageBattle_StartRob_C,          Group,   false,    ForcedAuto, kRounds},
      {Type::EscortRevenge, eMessageBattle_Revenge_C,           Group,   false,    Auto,       kRounds},
      {Type::Team,          eMessageBattle_TeamBattle_C,        Jar,     true,     Manual,     kRounds},
      {Type::Tutorial,      eMessage_None,                      Waves,   false,    Manual,     1},
  };
  // clang-format on
  const auto* mode = std::ranges::find(kModes, type, &BattleMode::type);
  // A type without a row of its own gets the `None` set-up, so that row has to stay first. The
  // table is static, so the reference stays valid after the call.
  return mode == std::end(kModes) ? kModes[0] : *mode;
}

void BattleEntry::read(const google::protobuf::Message& reply) {
  const ReplyFields fields(reply);
  // Stream 0 reads "seed1" and stream 5 reads "seed6"; a seed that the reply lacks becomes 0.
  for (size_t stream = 0; stream < seeds.size(); ++stream) {
    seeds[stream] = fields.number("seed" + std::to_string(stream + 1));
  }
  // What counts is whether the reply's type has the field: a "group" that exists but is unset
  // still wins over "self".
  own = fields.group("group") ? fields.group("group") : fields.group("self");
  other = fields.group("other");
  weaken = fields.number("weaken");
  ownBuff = {fields.number("insbuff"), fields.number("bufflv")};
  bossHp = fields.number("bosshp");
  bossMaxHp = fields.number("maxhp");

  // In these two replies "level" matters, and means different things.
  if (type == EnumBattleType::TowerRob) zoneId = fields.number("level");
  // For other types `enemyBuff` keeps what it held before the call, unlike `ownBuff`, which is
  // overwritten each time.
  if (type == EnumBattleType::EscortRob) enemyBuff = {fields.number("buff"), fields.number("level")};
}

// Ids of 0 or less in `tableHeroes` are empty places and pass. The list is checked even when `own`
// is given.
bool BattleEntry::isPlayable() const {
  return cfgRow<AreaZoneCfg>(zoneId) && areHeroesKnown(own) && areEnemiesKnown(*this) &&
         std::ranges::all_of(tableHeroes, [](int cid) { return cid <= 0 || cfgRow<RoleCfg>(cid); });
}

const DefendCfg* findGuardCfg(uint32_t zoneId, uint32_t activityId) {
  const DefendCfg* found = nullptr;
  for (const DefendCfg* row : cfgRows<DefendCfg>()) {
    // The loop goes on after a match, so a later row replaces an earlier one. `cmp_equal` compares
    // by value across signedness, so a negative id in a row matches no zone.
    if (std::cmp_equal(row->getId(), zoneId) && std::cmp_equal(row->getActivityid(), activityId)) found = row;
  }
  return found;
}

}  // namespace velmora
