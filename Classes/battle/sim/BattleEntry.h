#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Classes/battle/BattleTypes.h"

namespace google::protobuf {
class Message;
}
namespace msg::battle {
class CombatGroup;
}

namespace velmora {

class DefendCfg;

/// The zones of the modes that always fight on the same field.
inline constexpr uint32_t kArenaZone = 999999;
inline constexpr uint32_t kTeamZone = 999501;
inline constexpr uint32_t kTutorialZone = 999401;

/// How a kind of battle is set up.
struct BattleMode {
  enum class Enemies {
    Waves,  ///< the zone's monsters, wave by wave
    Group,  ///< another player's heroes
    Boss,   ///< the zone's first wave, with the hit points that the server names
    Jar,    ///< the monsters of a team jar
  };
  enum class Control { Manual, Auto, ForcedAuto };

  EnumBattleType type;
  uint16_t request;  ///< id of the entry request, 0 for none; the reply has the next id
  Enemies enemies;
  bool singleWave;
  Control control;
  uint32_t roundLimit;

  static const BattleMode& of(EnumBattleType type);
};

/// A status that a side starts with.
struct BuffGrant {
  uint32_t statusId = 0;
  uint32_t level = 0;
};

/// All that a battle follows from, besides the tables and the spells cast by hand. The groups are borrowed.
struct BattleEntry {
  EnumBattleType type = EnumBattleType::Story;
  uint32_t zoneId = 0;
  uint32_t activityId = 0;  ///< of a guard battle
  uint32_t jarId = 0;       ///< of a team battle

  std::array<uint32_t, 6> seeds{};  ///< hit, critical, counter, skill, sub-skill, extra
  const msg::battle::CombatGroup* own = nullptr;
  const msg::battle::CombatGroup* other = nullptr;
  std::vector<int> tableHeroes;  ///< without an own group: hero ids by position
  uint32_t weaken = 0;           ///< per cent to which the other group is scaled; 0 leaves it whole
  BuffGrant ownBuff;
  BuffGrant enemyBuff;
  uint32_t bossHp = 0;
  uint32_t bossMaxHp = 0;

  /// Takes over what the entry reply of this type of battle says. The reply must outlive the entry's use.
  void read(const google::protobuf::Message& reply);
  /// Whether the tables hold every row that the battle needs.
  bool isPlayable() const;
};

/// The last row for that zone and activity, or null.
const DefendCfg* findGuardCfg(uint32_t zoneId, uint32_t activityId);

}  // namespace velmora
