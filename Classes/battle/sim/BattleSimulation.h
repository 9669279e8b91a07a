#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "Classes/base/util/Random.h"
#include "Classes/battle/BattlePresenter.h"
#include "Classes/battle/BattleTypes.h"
#include "Classes/battle/rules/BattleUtil.h"
#include "Classes/battle/rules/SkillUtil.h"
#include "Classes/battle/sim/BattleDS.h"
#include "Classes/battle/sim/BattleEntry.h"

namespace velmora {

class BattleLog;

/// The rules of a battle: its waves, rounds and turns, its result and its stars. The outcome follows from the entry and
/// the spells cast by hand alone; it reads no clock and touches nothing but the tables, so the server runs it too.
///
///     BattleSimulation battle;
///     if (battle.load(entry)) battle.runToEnd();
class BattleSimulation {
 public:
  enum class Phase { Idle, PreBattle, Rounds };
  static constexpr uint32_t kRoundLimit = 20;
  static constexpr uint32_t kFullGrade = 3;

  BattleSimulation();
  BattleSimulation(const BattleSimulation&) = delete;
  virtual ~BattleSimulation();

  /// Sets the mode up, seeds the streams and fields the sides. False, with nothing changed, for an unplayable entry.
  bool load(const BattleEntry& entry);
  /// Hands out the opening buffs and opens the first wave.
  virtual void start();
  /// Starts at most one action, or opens the next wave when that is due.
  void step();
  /// Starts the battle and steps until it is decided. False if it gave up on tables that let it go on for ever.
  bool runToEnd();

  // The player's part.

  virtual void pause(bool withScene);
  virtual void resume();
  virtual void setAutoFight(bool on);
  /// Casts that role's spell by hand.
  virtual void callbackSpellAtk(uint32_t roleId);

  // For the roles.

  Random* getRandHit() { return &streams_[0]; }
  Random* getRandCrit() { return &streams_[1]; }
  Random* getRandCounter() { return &streams_[2]; }
  Random* getRandSkill() { return &streams_[3]; }
  Random* getRandSubSkill() { return &streams_[4]; }
  Random* getRandExtra() { return &streams_[5]; }
  /// For what is only shown, such as the pieces of a split hit. Seeded from the six, it leaves their draws alone.
  Random* getRandShow() { return &show_; }
  const std::array<Random, 6>& getStreams() const { return streams_; }
  const DamageWeights& getWeights() const { return weights_; }
  /// Queues the pursuit chain of an attack just made.
  void reportAttack(const BattleAtk* attack);
  const RoleList& getPursuedRoles() const { return pursuedRoles_; }

  // The state of the battle.

  BattleDS* getDS() const { return ds_.get(); }
  EnumBattleType getBattleType() const { return battleType_; }
  const AreaZoneCfg* getZoneCfg() const { return zoneCfg_; }
  /// Actions that wait: a dozen fit without an allocation.
  using ActionQueue = InlineList<AttackInfo, 2 * kLastSlot>;
  const ActionQueue& getAttackQueue() const { return attackQueue_; }
  const ActionQueue& getSpQueue() const { return spQueue_; }
  bool isInSpAttackQueue(const BattleRole* role) const;
  BattleRole* getCurrentActor() const { return currentActor_; }
  bool isRunning() const { return running_; }
  Phase getPhase() const { return phase_; }
  BattleSide getFirstSide() const { return firstSide_; }
  /// From 0; -1 before the first.
  int getWave() const { return wave_; }
  int getWaveCount() const { return waveCount_; }
  bool isLastWave() const { return wave_ + 1 == waveCount_; }
  /// Whether the last enemy to fall now drops a treasure box.
  bool needDropBox() const;
  /// Within the wave; 0 before its first round.
  uint32_t getRound() const { return round_; }
  uint32_t getTotalRound() const { return totalRound_; }
  uint32_t getRoundLimit() const { return roundLimit_; }
  uint32_t getActionIndex() const { return actionIndex_; }
  bool isAutoFight() const { return autoFight_; }
  /// The mode forces auto fight.
  bool isAutoLocked() const { return autoLocked_; }
  bool isSkipped() const { return skipped_; }
  /// Hits since the last regular action began; the display counts them.
  int getCombo() const { return combo_; }
  void setCombo(int combo) { combo_ = combo; }

  EnumBattleResult getResult() const { return result_; }
  bool isDecided() const { return result_ != EnumBattleResult::Undecided; }
  /// Three, less one for each hero lost in a victory, but at least one. A defeat carries three.
  uint32_t calcResultStar() const;
  /// The spells of both sides.
  const SpellOrders& getOrders() const { return orders_; }
  /// What the boss has lost since the start; 0 in other modes.
  int64_t getBossDamage() const;
  /// What the boss has lost once it has `hp` left, as the result will count it; nothing for another role or in
  /// another mode.
  std::optional<int64_t> bossLossAt(const BattleRole& role, int64_t hp) const;

  // Onlookers. With neither, a battle spends nothing on records or texts.

  BattlePresenter& getPresenter() const { return *presenter_; }
  /// Whether display records are kept.
  bool isWatched() const { return watched_ && !skipped_; }
  void setWatched(bool watched) { watched_ = watched; }
  BattleLog* getLog() const { return log_; }
  void setLog(BattleLog* log) { log_ = log; }

  // The steps of the turn loop.

  virtual void onRoundChange();
  void createActionQueue();
  void createPreBattleAttackQueue();
  void updateAttackQueue();
  /// Queues the spells that are cast automatically.
  virtual void checkSpAttack();
  void pushSpAttack(BattleRole* role);
  /// Takes the role whose turn it is out of the round's waiting line.
  BattleRole* getNextActionRole();

 protected:
  virtual void loadBattleWave(int wave);
  virtual void onBattleStart();
  virtual void nextWave();
  virtual void initHeroEffect() {}
  /// True when the turn loop must stop: the wave or the battle is over.
  virtual bool checkResult();
  /// The battle is decided.
  virtual void exeResult() {}
  /// True when a dialogue has begun, whose end carries the battle on.
  virtual bool needDialog(int /*wave*/, DialogueMoment) { return false; }

  /// Sets all the flags of a mode, whatever an earlier start has left.
  void setMode(EnumBattleType type);
  void setZone(uint32_t zoneId);
  bool canCastNow(const BattleRole& role) const;
  /// The first role that the enemy side has had.
  BattleRole* getBoss() const;
  void show(EnumDisplayType type, std::vector<int> params = {});

  std::unique_ptr<BattlePresenter> presenter_;
  std::unique_ptr<BattleDS> ds_;
  EnumBattleType battleType_ = EnumBattleType::None;
  bool useZoneMonsters_ = true;
  const AreaZoneCfg* zoneCfg_ = nullptr;
  bool running_ = false;
  bool waveOver_ = false;
  bool autoFight_ = false;
  bool autoLocked_ = false;
  bool skipped_ = false;
  ActionQueue spQueue_;

 private:
  using BuffsByCid = std::map<uint32_t, std::vector<BuffGrant>>;

  void fieldEnemies(const BattleEntry& entry);
  void loadMonsters(int wave);
  void planGuardBuffs(const BattleEntry& entry);
  void planBuff(BattleSide side, BuffGrant grant);
  void attachPlannedBuffs(BattleSide side);
  void bringRolesOn();
  void announceWave();
  void finishWave();

  void takeTurn();
  void runPursuit();
  void castSpell();
  void takeRegularAction();
  bool isRoundSpent() const;
  void startRound();

  std::array<Random, 6> streams_;
  Random show_{0};
  DamageWeights weights_;
  int ownSpeed_ = 0;
  int enemySpeed_ = 0;
  int wave_ = -1;
  int waveCount_ = 0;
  uint32_t round_ = 0;
  uint32_t totalRound_ = 0;
  uint32_t roundLimit_ = kRoundLimit;
  Phase phase_ = Phase::Idle;
  bool roundOver_ = false;
  BattleSide firstSide_ = BattleSide::None;
  BattleSide lastActorSide_ = BattleSide::None;
  RoleList ownActors_;  // yet to act this round
  RoleList enemyActors_;
  uint64_t fallsSeen_ = 0;  // by the waiting lines
  BattleRole* currentActor_ = nullptr;
  ActionQueue attackQueue_;
  RoleList pursuedRoles_;       // have pursued this round
  RoleList targetlessCasters_;  // sit out until the next regular action
  BuffsByCid ownBuffs_;
  BuffsByCid enemyBuffs_;
  int64_t bossStartHp_ = 0;
  EnumBattleResult result_ = EnumBattleResult::Undecided;
  uint32_t actionIndex_ = 0;
  SpellOrders orders_;
  int combo_ = 0;
  bool watched_ = false;
  BattleLog* log_ = nullptr;
};

}  // namespace velmora
