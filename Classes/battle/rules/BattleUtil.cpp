/*
 * Answers questions about a battle from the config tables: where a slot stands on the screen, how
 * a role shows a skill, which monsters and dialogues a zone brings, and what a hero's skill is
 * worth. No method keeps state between calls; an id leads to its row, often on to a second one,
 * and a value is taken from there. A skill row's `roledisplay` selects one of seven attack
 * animations, and the role's display row supplies the numbers and the sound for it. A hero's spell
 * and pursuit are found by type in the hero's skill list.
 */
#include "Classes/battle/rules/BattleUtil.h"

#include <algorithm>
#include <array>

#include "Classes/app/armature/ArmatureUtil.h"
#include "Classes/battle/rules/Arithmetic.h"
#include "Classes/battle/rules/SkillUtil.h"
#include "Classes/battle/sim/BattleSkill.h"
#include "Classes/config/CfgUtil.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "engine/core/Director.h"

namespace velmora {
namespace {

/// One kind of attack animation, and the columns of a display row that describe it.
struct AttackAnimation {
  std::string_view movement;
  // Getters rather than values, so that one entry serves every role: the display row is supplied
  // only at the call, as in `(display->*animation->sound)()`.
  int (RoledisplayCfg::*hitCount)() const;
  int (RoledisplayCfg::*distance)() const;
  const std::string& (RoledisplayCfg::*sound)() const;
};

/// By a skill's `roledisplay`, from 1. The last two kinds borrow the columns of the one before.
const AttackAnimation* animationOf(const SkillCfg* skill) {
  using Row = RoledisplayCfg;
  // Static, because `animationOf` hands out pointers into it. A change to the hit count or
  // distance columns must be repeated in `getSkillReach`, which does not read this table.
  static constexpr std::array<AttackAnimation, 7> kAnimations{{
      {"Attack", &Row::getAtk_cnt, &Row::getAtk_distance, &Row::getAtk_sound},
      {"Spell_attack", &Row::getSpatk_cnt, &Row::getSpatk_distance, &Row::getSpatk_sound},
      {"Pursue_attack", &Row::getPuratk_cnt, &Row::getPuratk_distance, &Row::getPuratk_sound},
      {"Extra1_attack", &Row::getExatk1_cnt, &Row::getExatk1_distance, &Row::getExatk1_sound},
      {"Extra2_attack", &Row::getExatk2_cnt, &Row::getExatk2_distance, &Row::getExatk2_sound},
      {"Extra3_attack", &Row::getExatk2_cnt, &Row::getExatk2_distance, &Row::getExatk2_sound},
      {"Extra4_attack", &Row::getExatk2_cnt, &Row::getExatk2_distance, &Row::getExatk2_sound},
  }};
  const int kind = skill ? skill->getRoledisplay() : 0;
  // A null skill counts as kind 0 and fails the same range check as an unknown kind. Kind 3 gives
  // index 2, `Pursue_attack`; kinds 0 and 8 give null.
  return kind >= 1 && kind <= std::ssize(kAnimations) ? &kAnimations[kind - 1] : nullptr;
}

// The order of the hero's list decides when several skills have the type. Ids without a row are
// passed over and do not end the search.
const SkillCfg* firstSkillOfType(uint32_t heroCid, int type) {
  const auto* hero = cfgRow<RoleCfg>(heroCid);
  if (!hero) return nullptr;
  for (const int skillId : hero->getSpelllist()) {
    const auto* skill = cfgRow<SkillCfg>(skillId);
    if (skill && skill->getType() == type) return skill;
  }
  return nullptr;
}

// Slots count from 1, so 1 is taken off before the remainder. With three slots in a row, slots 2
// and 5 both give column 1.
int columnOfSlot(int slot) { return (slot - 1) % kSlotsPerRow; }

}  // namespace

engine::Vec2 BattleUtil::getOriginPosition(BattleSide side, int slot) {
  return getOriginPosition(side, slot, engine::Director::getInstance().getWinSize());
}

// Works outwards from the middle of the window, so the two sides mirror each other; a side other
// than `Own` goes to the right. With three slots in a row, slot 5 has column 1 in the second row:
// 196 + 24 + 132 = 352 from the middle. In a window of 1024 by 768 that is x = 160 for `Own` and
// 864 for the other side, with y = 330 - 82 = 248.
engine::Vec2 BattleUtil::getOriginPosition(BattleSide side, int slot, engine::Size window) {
  constexpr int kTallWindow = 768;
  constexpr int kFrontGap = 196;
  constexpr int kColumnShift = 24;
  constexpr int kColumnDrop = 82;
  constexpr int kRowShift = 132;

  // The height loses its fraction before the comparison, so 768.5 still counts as the tall window.
  const int top = static_cast<int>(window.height) == kTallWindow ? 330 : 280;
  const int column = columnOfSlot(slot);
  const int outward = kFrontGap + kColumnShift * column + kRowShift * ((slot - 1) / kSlotsPerRow);
  return {window.width / 2 + static_cast<float>(side == BattleSide::Own ? -outward : outward),
          static_cast<float>(top - kColumnDrop * column)};
}

// A later column stands lower on the screen and has to cover the one before it, hence the higher
// order. The columns get 10, 14, 18, and both rows share these values.
int BattleUtil::getOriginZorder(int slot) { return 10 + 4 * columnOfSlot(slot); }

// The ids have no influence: even an empty list gives the middle of the window.
engine::Vec2 BattleUtil::getRoleDOsCenterPosition(const std::vector<uint32_t>&) {
  const engine::Size window = engine::Director::getInstance().getWinSize();
  return {window.width / 2, window.height / 2};
}

// The type decides which table `cid` belongs to. A hero's row names its display row directly,
// while a monster's row leads there through its base row; a break anywhere on the way gives null.
const RoledisplayCfg* BattleUtil::getDisplayCfg(uint32_t cid, EnumRoleType type) {
  if (type == EnumRoleType::Hero) {
    const auto* hero = cfgRow<RoleCfg>(cid);
    return hero ? cfgRow<RoledisplayCfg>(hero->getRoledisplay()) : nullptr;
  }
  const auto* monster = cfgRow<MonsterCfg>(cid);
  const auto* kind = monster ? cfgRow<MonsterBaseCfg>(monster->getBase()) : nullptr;
  return kind ? cfgRow<RoledisplayCfg>(kind->getRoledisplay()) : nullptr;
}

float BattleUtil::getRoleEnterInAnimDuration(uint32_t cid, EnumRoleType type) {
  const RoledisplayCfg* display = getDisplayCfg(cid, type);
  return display ? ArmatureUtil::getMovementDuration(display->getBattle_res(), "JumpIn") : 0;
}

StructSkillInfo BattleUtil::getSkillInfo(uint32_t cid, uint32_t skillId, EnumRoleType type) {
  const RoledisplayCfg* display = getDisplayCfg(cid, type);
  const auto* skill = cfgRow<SkillCfg>(skillId);
  const AttackAnimation* animation = animationOf(skill);
  if (!display || !animation) return {};
  // The numbers come from `getSkillReach`, so that the display and the rules agree on them. Both
  // rows are known to exist here, since `animationOf` gives null for a null skill.
  const Reach reach = getSkillReach(display, skill);
  return {reach.hitCount, reach.distance, (display->*animation->sound)(), std::string(animation->movement)};
}

BattleUtil::Reach BattleUtil::getSkillReach(const RoledisplayCfg* display, const SkillCfg* skill) {
  // The columns of `animationOf`, read directly: each attack asks twice.
  const auto reach = [](int hitCount, int distance) {
    return Reach{static_cast<uint16_t>(hitCount), static_cast<uint16_t>(distance)};
  };
  if (!display || !skill) return {};
  switch (skill->getRoledisplay()) {
    case 1: return reach(display->getAtk_cnt(), display->getAtk_distance());
    case 2: return reach(display->getSpatk_cnt(), display->getSpatk_distance());
    case 3: return reach(display->getPuratk_cnt(), display->getPuratk_distance());
    case 4: return reach(display->getExatk1_cnt(), display->getExatk1_distance());
    case 5:
    case 6:
    case 7: return reach(display->getExatk2_cnt(), display->getExatk2_distance());
    default: return {};
  }
}

std::string_view BattleUtil::getSkillMovement(const SkillCfg* skill) {
  const AttackAnimation* animation = animationOf(skill);
  return animation ? animation->movement : std::string_view();
}

// Collects into a list of its own first, because the raw waves hold zeros and repeats. Ids that
// the caller's list already has are not added again: waves of 5, 0, 5 and 7 append 5 and 7 to an
// empty list.
void BattleUtil::getMonsterList(std::vector<int>& monsters, uint32_t zoneId) {
  constexpr uint16_t kWaveColumns = 3;
  std::vector<int> placed;
  for (uint16_t wave = 1; wave <= kWaveColumns; ++wave) getMonsterListByWave(placed, zoneId, wave);
  for (const int id : placed) {
    if (id != 0 && std::ranges::find(monsters, id) == monsters.end()) monsters.push_back(id);
  }
}

void BattleUtil::getMonsterListByWave(std::vector<int>& monsters, uint32_t zoneId, uint16_t wave) {
  const auto* zone = cfgRow<AreaZoneCfg>(zoneId);
  // The zone's own wave count has the last word: a column beyond it is ignored even if it is
  // filled.
  if (!zone || zone->getWave() < wave) return;
  const std::array waves{&zone->getMonster1(), &zone->getMonster2(), &zone->getMonster3()};
  // Keeps the index `wave - 1` inside the array; wave 0 would otherwise wrap round to a huge
  // index.
  if (wave < 1 || wave > waves.size()) return;
  monsters.insert(monsters.end(), waves[wave - 1]->begin(), waves[wave - 1]->end());
}

// An entry's place in the list is its wave, counted from 0, unlike in `getMonsterListByWave`. The
// first number is the dialogue and the last its moment: the entries {12, 1}, {0}, {15, 2} give
// dialogue 12 before wave 0 and 15 after wave 2. `emplace` leaves a wave that the map already
// holds unchanged.
void BattleUtil::parseBattleDialogue(const AreaZoneCfg* zone, std::map<uint8_t, StructBattleDialogue>& dialogues) {
  if (!zone) return;
  uint8_t wave = 0;
  for (const std::vector<int>& entry : CfgUtil::readIntList2(zone->getDialogue())) {
    if (!entry.empty() && entry.front() != 0) {
      dialogues.emplace(wave, StructBattleDialogue{wave, static_cast<DialogueMoment>(entry.back()), entry.front()});
    }
    // Counts skipped entries too, or later dialogues would move to an earlier wave.
    ++wave;
  }
}

uint32_t BattleUtil::getHeroSpSklCfgId(uint32_t heroCid) {
  const SkillCfg* spell = firstSkillOfType(heroCid, kSpellSkillType);
  return spell ? spell->getId() : 0;
}

uint32_t BattleUtil::getHeroPurSklCfgId(uint32_t heroCid) {
  const SkillCfg* pursuit = firstSkillOfType(heroCid, kPursueSkillType);
  return pursuit ? pursuit->getId() : 0;
}

void BattleUtil::getHeroPursueStatus(uint32_t heroCid, PursueStatus& creates, PursueStatus& follows) {
  if (const SkillCfg* spell = firstSkillOfType(heroCid, kSpellSkillType)) {
    creates = static_cast<PursueStatus>(spell->getFollow_type());
  }
  if (const SkillCfg* pursuit = firstSkillOfType(heroCid, kPursueSkillType)) {
    follows = static_cast<PursueStatus>(pursuit->getFollow_condition());
  }
}

// Works on the base attributes and without a target, so a strike is valued against a default-built
// defender.
int BattleUtil::getSkillEffect(uint32_t heroId, uint32_t skillId, uint16_t level) {
  const HeroVO* hero = heroes().findHeroByID(heroId);
  return hero ? SkillUtil::getSkillEffect(skillId, static_cast<uint8_t>(level), &hero->baseAttribute, nullptr) : 0;
}

int BattleUtil::getBuffEffect(uint32_t heroId, uint32_t skillId, uint32_t statusId, uint16_t level) {
  const auto* status = cfgRow<SkillStatusCfg>(statusId);
  // The hero and the skill only have to exist; the value rests on the status and the level alone.
  if (!heroes().findHeroByID(heroId) || !cfgRow<SkillCfg>(skillId) || !status) return 0;
  return toAmount(status->getEffect1_constant1() + static_cast<float>(level) * status->getEffect1_constant2());
}

// Both the constant and the coefficient grow with the level. Constants 20 and 5 with coefficients
// 0.5 and 0.25 give, at level 4 and base 100, 40 + 1.5 * 100 = 190. There is no lower limit here.
int BattleUtil::getSkillAddition(float base, uint32_t skillId, uint32_t level) {
  const auto* skill = cfgRow<SkillCfg>(skillId);
  if (!skill) return 0;
  const auto steps = static_cast<float>(level);
  return toAmount((skill->getConstant1() + steps * skill->getConstant2()) +
                  (skill->getCoefficient1() + steps * skill->getCoefficient2()) * base);
}

int BattleUtil::getSklDamageType(const SkillCfg* skill) {
  const int classify = skill ? skill->getClassify() : 0;
  switch (classify) {
    case 1: return 2;
    case 2: return 1;
    case 3: return 4;
    case 4: return 5;
    case 5: return 3;
    case 41: return 6;
    // 13 is left out of the range and gives 0, as do a null skill and any number not covered here.
    default: return classify >= 11 && classify <= 28 && classify != 13 ? 11 : 0;
  }
}

int BattleUtil::getSklDamageType(uint32_t skillId) { return getSklDamageType(cfgRow<SkillCfg>(skillId)); }

int BattleUtil::buffEffect2DamageType(int effect) { return effect >= 1 && effect <= 4 ? effect : 1; }

int BattleUtil::getSpByAtk(ActionType type) {
  if (type == ActionType::Normal) return 25;
  return type == ActionType::Pursue ? 5 : 0;
}

int BattleUtil::getSpByBeenAtk(ActionType) { return 5; }

}  // namespace velmora
