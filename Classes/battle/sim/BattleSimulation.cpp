// The set-up, the waves and the result. The turn loop is in BattleSimulationTurns.cpp.

#include "Classes/battle/sim/BattleSimulation.h"

#include <algorithm>

#include "Classes/battle/BattleLog.h"
#include "Classes/battle/sim/BattleRole.h"
#include "Classes/config/records/ModeRecords.h"
#include "Classes/config/records/StoryRecords.h"
#include "battletype.pb.h"

namespace velmora {
namespace {

constexpr int kBossZoneIcon = 2;
/// A battle of three full waves takes a few thousand steps at most.
constexpr int kMaxSteps = 100'000;
// The own side opens only when strictly faster, so table heroes at 1 go first against an enemy
// speed of 0 and second against 1 or more.
constexpr int kTableHeroSpeed = 1;

std::array<Random, 6> seededStreams(const std::array<uint32_t, 6>& seeds) {
  return {Random(seeds[0]), Random(seeds[1]), Random(seeds[2]), Random(seeds[3]), Random(seeds[4]), Random(seeds[5])};
}

}  // namespace

// The data store receives a reference to this object before the random streams are initialised, so
// its creation must not draw from them.
BattleSimulation::BattleSimulation()
    : presenter_(std::make_unique<BattlePresenter>()), ds_(BattleDS::create(*this)), streams_(seededStreams({})) {}

BattleSimulation::~BattleSimulation() = default;

// Every flag is assigned from the mode's row rather than toggled, so nothing lingers from a
// previous mode. Forced auto fight sets both the auto and the locked flag.
void BattleSimulation::setMode(EnumBattleType type) {
  const BattleMode& mode = BattleMode::of(type);
  battleType_ = type;
  useZoneMonsters_ = mode.enemies != BattleMode::Enemies::Group;
  autoFight_ = mode.control != BattleMode::Control::Manual;
  autoLocked_ = mode.control == BattleMode::Control::ForcedAuto;
  roundLimit_ = mode.roundLimit;
}

// Reads the battle type, so setMode must run first. The wave starts at -1 because nextWave
// increments before it opens a wave. An unknown zone has no waves unless the mode fixes the count
// at one.
void BattleSimulation::setZone(uint32_t zoneId) {
  zoneCfg_ = cfgRow<AreaZoneCfg>(zoneId);
  wave_ = -1;
  waveCount_ = zoneCfg_ ? zoneCfg_->getWave() : 0;
  if (BattleMode::of(battleType_).singleWave) waveCount_ = 1;
}

// The order matters: the mode before the zone, and both sides fielded before buffs are planned,
// since planning walks the roles now in formation. Later steps use the zone row and the opposing
// group without checks and rely on isPlayable for them.
bool BattleSimulation::load(const BattleEntry& entry) {
  if (!entry.isPlayable()) return false;
  setMode(entry.type);
  setZone(entry.zoneId);
  streams_ = seededStreams(entry.seeds);
  show_ = Random(entry.seeds[0] ^ entry.seeds[5]);
  weights_ = DamageWeights::fromOptions();

  if (entry.own) {
    ds_->loadHeros(*entry.own, BattleSide::Own, 0);
    ownSpeed_ = static_cast<int>(entry.own->firstshot());
  } else {
    ds_->loadHeros(BattleSide::Own, entry.tableHeroes);
    ownSpeed_ = kTableHeroSpeed;
  }
  fieldEnemies(entry);

  planBuff(BattleSide::Own, entry.ownBuff);
  planBuff(BattleSide::Enemy, entry.enemyBuff);
  if (entry.type == EnumBattleType::Guard) planGuardBuffs(entry);
  return true;
}

void BattleSimulation::fieldEnemies(const BattleEntry& entry) {
  // A default from the zone's first wave; a group replaces it with its own speed, and loadMonsters
  // sets it again for each wave it fields.
  enemySpeed_ = zoneCfg_->getMonster1speed();
  switch (BattleMode::of(entry.type).enemies) {
    case BattleMode::Enemies::Waves: break;  // each comes when its wave opens
    case BattleMode::Enemies::Group:
      // The weakening is a percentage passed on as a fraction: 25 becomes 0.25.
      ds_->loadHeros(*entry.other, BattleSide::Enemy, static_cast<float>(entry.weaken) / 100.0F);
      enemySpeed_ = static_cast<int>(entry.other->firstshot());
      break;
    case BattleMode::Enemies::Jar: ds_->loadMonster(cfgRow<TeambattleJarCfg>(entry.jarId), 0); break;
    case BattleMode::Enemies::Boss: {
      loadMonsters(0);
      BattleRole* boss = getBoss();
      // The baseline for the damage dealt to the boss, which may enter already wounded. Starting
      // at 1000 and ending at 400, it has lost 600.
      bossStartHp_ = entry.bossHp;
      boss->setHp(entry.bossHp);
      boss->getAttr()->setMaxHP(entry.bossMaxHp);
      boss->getOriginAttr()->setMaxHP(entry.bossMaxHp);
      break;
    }
  }
}

// Each row's first number is matched against a hero's CID and its last is the status granted, at
// level 1. Heroes not named get nothing, and a zone without a guard row plans no buffs.
void BattleSimulation::planGuardBuffs(const BattleEntry& entry) {
  const DefendCfg* guard = findGuardCfg(entry.zoneId, entry.activityId);
  if (!guard) return;
  for (const std::vector<int>& favoured : guard->getHero()) {
    for (const auto& [position, role] : ds_->getRoleFormation(BattleSide::Own)) {
      // The comparison handles mixed signedness, so a negative table value cannot match an
      // unsigned CID by wrapping round.
      if (favoured.empty() || std::cmp_not_equal(role->getCID(), favoured.front())) continue;
      ownBuffs_[role->getCID()].push_back({static_cast<uint32_t>(favoured.back()), 1});
    }
  }
}

// A status or level of 0 means no grant, so callers can pass table values unchecked. Only roles
// already in formation are planned for.
void BattleSimulation::planBuff(BattleSide side, BuffGrant grant) {
  if (grant.statusId == 0 || grant.level == 0) return;
  BuffsByCid& planned = side == BattleSide::Own ? ownBuffs_ : enemyBuffs_;
  for (const auto& [position, role] : ds_->getRoleFormation(side)) planned[role->getCID()].push_back(grant);
}

// Plans are looked up by CID and not used up. The enemy plan is therefore applied again in every
// wave to whoever stands there, while the own side receives its plan once, at the start.
void BattleSimulation::attachPlannedBuffs(BattleSide side) {
  const BuffsByCid& planned = side == BattleSide::Own ? ownBuffs_ : enemyBuffs_;
  for (const auto& [position, role] : ds_->getRoleFormation(side)) {
    const auto grants = planned.find(role->getCID());
    if (grants == planned.end()) continue;
    for (const BuffGrant& grant : grants->second) {
      BattleBuff* buff = ds_->createBattleBuff(grant.statusId, static_cast<uint16_t>(grant.level), role, 0);
      // Creation can yield no buff, in which case that grant is skipped.
      if (buff) role->attachBuff(buff);
    }
  }
}

void BattleSimulation::start() {
  onBattleStart();
  nextWave();
}

// The step limit turns an endless battle into a false result instead of a hang. A battle decided
// on the very last permitted step still counts as decided.
bool BattleSimulation::runToEnd() {
  start();
  for (int steps = 0; !isDecided() && steps < kMaxSteps; ++steps) step();
  return isDecided();
}

void BattleSimulation::onBattleStart() {
  // The zone's buff must join the plan before the line below attaches it; a zone value of 0 is
  // dropped by planBuff.
  planBuff(BattleSide::Own, {static_cast<uint32_t>(zoneCfg_->getZone_buffer()), 1});
  attachPlannedBuffs(BattleSide::Own);
}

// Modes without waves have fielded their enemies in load, so opening a wave must not add monsters
// there.
void BattleSimulation::loadBattleWave(int wave) {
  const bool fightsWaves = BattleMode::of(battleType_).enemies == BattleMode::Enemies::Waves;
  if (zoneCfg_ && fightsWaves && wave >= 0 && wave < waveCount_) loadMonsters(wave);
}

void BattleSimulation::loadMonsters(int wave) {
  const std::array speeds{zoneCfg_->getMonster1speed(), zoneCfg_->getMonster2speed(), zoneCfg_->getMonster3speed()};
  // The table has speeds for three waves; from a fourth wave on, the last speed stays in force.
  if (wave < std::ssize(speeds)) enemySpeed_ = speeds[wave];
  ds_->loadMonster(zoneCfg_, wave);
}

// Opens the next wave: clears what belongs to the old one, fields the enemies, attaches their
// buffs, then starts the first round.
void BattleSimulation::nextWave() {
  // Leaves before wave_ moves, so a dialogue never finds the wave half opened. A skipped battle
  // does not ask.
  if (!skipped_ && needDialog(wave_ + 1, DialogueMoment::BeforeWave)) return;
  if (log_) log_->startLog();
  ++wave_;
  round_ = 0;
  spQueue_.clear();
  targetlessCasters_.clear();
  loadBattleWave(wave_);
  // Decided after loading, because loading sets the enemy's speed for this wave. A tie goes to the
  // enemy: 5 against 5 lets it open.
  firstSide_ = ownSpeed_ > enemySpeed_ ? BattleSide::Own : BattleSide::Enemy;
  lastActorSide_ = BattleSide::None;

  // Heroes carry over from the previous wave, so their per-wave buffs must be cleared; in the
  // first wave this would have nothing to follow.
  if (wave_ > 0) {
    for (const auto& [position, role] : ds_->getRoleFormation(BattleSide::Own)) role->clearEveryWaveBuff();
  }
  // Must come after loading, as buffs are attached to roles in formation.
  attachPlannedBuffs(BattleSide::Enemy);
  phase_ = Phase::PreBattle;
  bringRolesOn();
  announceWave();
  onRoundChange();
  checkSpAttack();
}

void BattleSimulation::bringRolesOn() {
  // Heroes enter once and stay on the field, whereas the enemies enter anew in each wave.
  if (wave_ == 0) {
    RoleList heroes;
    for (const auto& [position, role] : ds_->getRoleFormation(BattleSide::Own)) {
      role->enterIn();
      heroes.push_back(role);
    }
    presenter_->initAvatarFrames(heroes);
  }
  for (const auto& [position, role] : ds_->getRoleFormation(BattleSide::Enemy)) role->enterIn();
}

void BattleSimulation::announceWave() {
  using enum EnumDisplayType;
  // Without a watcher no records are built.
  if (!isWatched()) return;
  const bool isFirst = wave_ == 0;
  const bool isBossWave = zoneCfg_->getIcon_type() == kBossZoneIcon && isLastWave();

  show(Round);
  show(FramesReset);
  ds_->pushDisplayData({.type = Wave, .params = {wave_, isBossWave}, .text = zoneCfg_->getName()});
  show(isFirst ? BothSidesEnter : EnemiesEnter);
  show(isFirst ? AllBuffIcons : EnemyBuffIcons);
  initHeroEffect();
  if (isFirst && zoneCfg_->getZone_buffer() >= 1) show(ZoneBuff);
  show(OwnFrames);
}

// The flag is cleared before moving on, so the finished wave is not closed twice. When a dialogue
// begins, its end must open the next wave.
void BattleSimulation::finishWave() {
  if (log_) log_->saveLog(wave_);
  waveOver_ = false;
  if (skipped_ || !needDialog(wave_, DialogueMoment::AfterWave)) nextWave();
}

// The own side is tested first, so if both sides are wiped out together the battle is lost. With a
// limit of 20, round 20 is still played and round 21 loses while enemies stand.
bool BattleSimulation::checkResult() {
  const bool enemiesStand = !ds_->getRoleFormation(BattleSide::Enemy).empty();
  if (ds_->getRoleFormation(BattleSide::Own).empty() || (enemiesStand && round_ > roundLimit_)) {
    result_ = EnumBattleResult::Lose;
  } else if (enemiesStand) {
    return false;
  } else if (wave_ < waveCount_ - 1) {
    pause(false);
    waveOver_ = true;
    return true;
  } else {
    result_ = EnumBattleResult::Win;
    // The victory is already set, but exeResult is left out here while the closing dialogue runs.
    if (!skipped_ && needDialog(wave_, DialogueMoment::AfterWave)) return true;
  }
  pause(false);
  exeResult();
  return true;
}

// Counts the fallen from the full role list, since fallen heroes are not to be expected in the
// formation. None lost gives 3, one gives 2, and five would give -2, raised to 1; the count is
// signed, so the subtraction does not wrap.
uint32_t BattleSimulation::calcResultStar() const {
  if (result_ != EnumBattleResult::Win) return kFullGrade;
  const auto fallen = std::ranges::count_if(ds_->getRoleDict(), [](const auto& entry) {
    return entry.second->getSide() != BattleSide::Enemy && !entry.second->isAlive();
  });
  return std::max<int64_t>(1, kFullGrade - fallen);
}

bool BattleSimulation::needDropBox() const { return isLastWave() && zoneCfg_ && zoneCfg_->getMonster_drop() > 0; }

BattleRole* BattleSimulation::getBoss() const { return ds_->getRole(BattleDS::createRoleId(BattleSide::Enemy, 1)); }

// Other modes, or a boss that is not there, report 0.
int64_t BattleSimulation::getBossDamage() const {
  const BattleRole* boss = battleType_ == EnumBattleType::WorldBoss ? getBoss() : nullptr;
  return boss ? bossStartHp_ - boss->getHp() : 0;
}

std::optional<int64_t> BattleSimulation::bossLossAt(const BattleRole& role, int64_t hp) const {
  // Compared by address, so another role with equal values is not mistaken for the boss.
  if (battleType_ != EnumBattleType::WorldBoss || &role != getBoss()) return std::nullopt;
  return bossStartHp_ - hp;
}

void BattleSimulation::show(EnumDisplayType type, std::vector<int> params) {
  ds_->pushDisplayData({.type = type, .params = std::move(params)});
}

}  // namespace velmora
