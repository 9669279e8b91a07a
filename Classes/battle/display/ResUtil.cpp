/*
 * Collects the animation, font and sound files that a battle needs, looked up from configuration
 * rows by hero, monster or zone. The list methods append to the caller's list and never clear it,
 * so several calls can build one list. Entries whose configuration is missing are left out without
 * an error.
 */
#include "Classes/battle/display/ResUtil.h"

#include <algorithm>
#include <array>

#include "Classes/battle/rules/BattleUtil.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/model/vo/hero/HeroVO.h"
#include "lumo/core/LumoMgr.h"

namespace velmora {
namespace {

constexpr std::array<const char*, 12> kBattleEffects = {
    "avatarframe/data.xml", "actionEffect/data.xml",   "beenAtkEffect/data.xml", "battleresult/data.xml",
    "layground/data.xml",   "pursueArchieve/data.xml", "pursueeffect/data.xml",  "stigma/data.xml",
    "guardCircle/data.xml", "goldballDie/data.xml",    "buffot/data.xml",        "buffnot/data.xml"};

// A hero's row names its display directly, while a monster's leads there through its base row. Any
// type other than Hero takes the monster path, and a missing row on the way gives null.
const RoledisplayCfg* displayRowOf(uint32_t cid, EnumRoleType type) {
  int displayId = 0;
  if (type == EnumRoleType::Hero) {
    const RoleCfg* hero = cfgRow<RoleCfg>(static_cast<int>(cid));
    if (!hero) return nullptr;
    displayId = hero->getRoledisplay();
  } else {
    const MonsterCfg* monster = cfgRow<MonsterCfg>(static_cast<int>(cid));
    const MonsterBaseCfg* base = monster ? cfgRow<MonsterBaseCfg>(monster->getBase()) : nullptr;
    if (!base) return nullptr;
    displayId = base->getRoledisplay();
  }
  return cfgRow<RoledisplayCfg>(displayId);
}

/// The fonts of the damage, healing, combo and skill point numbers.
constexpr std::array<const char*, 4> kBattleFonts = {"battle_damage", "battle_cure", "battle_combo", "battle_sp"};

// Leaves out unknown files but does not look for duplicates, so two monsters with the same figure
// add its file twice.
void appendIfKnown(std::string file, ResUtil::FileList& files) {
  if (!file.empty()) files.push_back(std::move(file));
}

}  // namespace

// An empty string means that no display row was found, which the list methods use as their sign to
// skip the role.
std::string ResUtil::getRoleArmFile(uint32_t cid, EnumRoleType type) {
  const RoledisplayCfg* display = displayRowOf(cid, type);
  return display ? "animate/" + display->getBattle_avatar() : std::string();
}

void ResUtil::getBattleEffectFileList(FileList& files) {
  const std::string base = lumo::LumoMgr::getInstance()->getAnimFullPath("battle_effect/");
  for (const char* name : kBattleEffects) files.push_back(base + name);
}

void ResUtil::getRoleArmFileList(const std::vector<uint32_t>& cids, EnumRoleType type, FileList& files) {
  for (const uint32_t cid : cids) {
    std::string file = getRoleArmFile(cid, type == EnumRoleType::Hero ? EnumRoleType::Hero : EnumRoleType::Monster);
    // The search covers the whole list, including files that earlier calls put there, so a figure
    // shared by two ids is added once.
    if (!file.empty() && std::ranges::find(files, file) == files.end()) files.push_back(std::move(file));
  }
}

void ResUtil::getMonsterArmFileList(uint32_t zoneId, FileList& files) {
  std::vector<int> monsters;
  BattleUtil::getMonsterList(monsters, zoneId);
  for (const int monster : monsters)
    appendIfKnown(getRoleArmFile(static_cast<uint32_t>(monster), EnumRoleType::Monster), files);
}

void ResUtil::getHeroInBattleArmFileList(FileList& files) {
  const HeroInfo& owned = heroes();
  for (const uint32_t heroId : owned.getFormation()) {
    // A formation entry that matches no owned hero is skipped. The formation's id finds the hero,
    // and the hero's own getHeroId() then finds the configuration.
    if (const HeroVO* hero = owned.findHeroByID(heroId))
      appendIfKnown(getRoleArmFile(hero->getHeroId(), EnumRoleType::Hero), files);
  }
}

void ResUtil::getBattleFontFileList(FileList& files) {
  const lumo::LumoMgr& library = *lumo::LumoMgr::getInstance();
  for (const char* name : kBattleFonts) {
    // A font that the library does not define is passed over.
    if (const lumo::FontDef* font = library.getConfig()->getFontDefWithName(name)) {
      files.push_back(library.getFontFullPath(font->fontFile));
    }
  }
}

void ResUtil::getRoleSoundList(const std::vector<const RoledisplayCfg*>& displays, FileList& sounds) {
  for (const RoledisplayCfg* display : displays) {
    if (!display) continue;
    // Pointers to the rows' own strings avoid copying ten of them per display; only a sound that
    // is neither empty nor already listed is copied.
    for (const std::string* sound :
         {&display->getJumpin_sound(), &display->getAtk_sound(), &display->getSpatk_sound(), &display->getSpatk_voice(),
          &display->getPuratk_sound(), &display->getPuratk_voice(), &display->getExatk1_sound(),
          &display->getExatk1_voice(), &display->getExatk2_sound(), &display->getExatk2_voice()}) {
      if (!sound->empty() && std::ranges::find(sounds, *sound) == sounds.end()) sounds.push_back(*sound);
    }
  }
}

}  // namespace velmora
