#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/battle/BattleTypes.h"

namespace velmora {

class RoledisplayCfg;

/// The armature files that a battle loads behind its loading screen. Every function appends to the caller's list.
class ResUtil {
 public:
  using FileList = std::vector<std::string>;

  /// The effects that every battle shows, whatever its mode.
  static void getBattleEffectFileList(FileList& files);
  /// The figures of heroes (or of monsters, for any other type), each file once.
  static void getRoleArmFileList(const std::vector<uint32_t>& cids, EnumRoleType type, FileList& files);
  /// The figures of the zone's monsters.
  static void getMonsterArmFileList(uint32_t zoneId, FileList& files);
  /// The figures of the player's formation.
  static void getHeroInBattleArmFileList(FileList& files);

  /// "animate/…" of a hero or monster, or "" when one of its rows is missing.
  static std::string getRoleArmFile(uint32_t cid, EnumRoleType type);

  /// The description files of the bitmap fonts that the battle's numbers are written in.
  static void getBattleFontFileList(FileList& files);
  /// The sound effects that the figures of these roles play, each once: names below the sound directory.
  static void getRoleSoundList(const std::vector<const RoledisplayCfg*>& displays, FileList& sounds);
};

}  // namespace velmora
