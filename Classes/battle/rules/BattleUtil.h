#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Classes/battle/BattleTypes.h"
#include "engine/base/Geometry.h"

namespace velmora {

class AreaZoneCfg;
class RoledisplayCfg;
class SkillCfg;

/// How one role shows one skill. The hit count and the distance also enter the rules.
struct StructSkillInfo {
  uint16_t hitCount = 0;
  uint16_t distance = 0;
  std::string sound;
  std::string movement;
};

enum class DialogueMoment : uint8_t { BeforeWave = 1, AfterWave = 2 };

struct StructBattleDialogue {
  uint8_t wave = 0;
  DialogueMoment moment{};
  int32_t dialogueId = 0;
  bool shown = false;
};

/// Lookups that the simulation, its display and the hero screens share. A missing row gives null, 0 or nothing.
class BattleUtil {
 public:
  static BattleSide getOtherSide(BattleSide side) {
    if (side == BattleSide::Own) return BattleSide::Enemy;
    return side == BattleSide::Enemy ? BattleSide::Own : BattleSide::None;
  }

  /// Where a slot is on the screen, and how high its figure is drawn.
  static engine::Vec2 getOriginPosition(BattleSide side, int slot);
  /// Where it is in a window of that size.
  static engine::Vec2 getOriginPosition(BattleSide side, int slot, engine::Size window);
  static int getOriginZorder(int slot);
  static engine::Vec2 getRoleDOsCenterPosition(const std::vector<uint32_t>& roleIds);

  static const RoledisplayCfg* getDisplayCfg(uint32_t cid, EnumRoleType type);
  static float getRoleEnterInAnimDuration(uint32_t cid, EnumRoleType type);
  static StructSkillInfo getSkillInfo(uint32_t cid, uint32_t skillId, EnumRoleType type);
  /// The two numbers of the above, from rows at hand.
  struct Reach {
    uint16_t hitCount = 0;
    uint16_t distance = 0;
  };
  static Reach getSkillReach(const RoledisplayCfg* display, const SkillCfg* skill);
  static std::string_view getSkillMovement(const SkillCfg* skill);

  /// Appends each monster of the zone once.
  static void getMonsterList(std::vector<int>& monsters, uint32_t zoneId);
  /// Appends one id for each position of a wave (counted from 1), 0 for an empty one.
  static void getMonsterListByWave(std::vector<int>& monsters, uint32_t zoneId, uint16_t wave);
  static void parseBattleDialogue(const AreaZoneCfg* zone, std::map<uint8_t, StructBattleDialogue>& dialogues);

  static uint32_t getHeroSpSklCfgId(uint32_t heroCid);
  static uint32_t getHeroPurSklCfgId(uint32_t heroCid);
  /// The state that the hero's spell leaves and the one that it follows up; either is left alone without the skill.
  static void getHeroPursueStatus(uint32_t heroCid, PursueStatus& creates, PursueStatus& follows);

  /// A skill's value with the base attributes of one of the player's heroes.
  static int getSkillEffect(uint32_t heroId, uint32_t skillId, uint16_t level);
  static int getBuffEffect(uint32_t heroId, uint32_t skillId, uint32_t statusId, uint16_t level);
  static int getSkillAddition(float base, uint32_t skillId, uint32_t level);
  static int getSklDamageType(const SkillCfg* skill);
  static int getSklDamageType(uint32_t skillId);
  static int buffEffect2DamageType(int effect);
  static int getSpByAtk(ActionType type);
  static int getSpByBeenAtk(ActionType type);
};

}  // namespace velmora
