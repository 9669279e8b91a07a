#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Classes/model/dataInfo/DataMgr.h"
#include "Classes/model/dataInfo/FeatureModel.h"

namespace msg::activity {
class MessageBossHpNotify;
class MessageBossInspireResponse;
class MessageBossReviveResponse;
class MessageDamageListResponse;
class MessageGetBossInfoResponse;
}  // namespace msg::activity

namespace velmora {

/// The world boss: its hit points, the player's damage, revives and inspires, the ranking and the times of the week.
class WorldBossInfo : public FeatureModel<WorldBossInfo> {
 public:
  /// Where the boss hall was entered from.
  enum class PrevScene { Battle = 0, Other = 2 };

  struct DamageData {
    uint32_t damage = 0;
    std::string name;
    uint64_t roleId = 0;
  };

  struct BossData {
    int activityId = 0;
    int day = 0;  ///< 0 today; 1 to 7 Monday to Sunday; 8 to 14 next week
    std::string startTime;
  };

  bool init();

  void sync(const msg::activity::MessageGetBossInfoResponse& reply);
  void sync(const msg::activity::MessageBossHpNotify& notice);
  void sync(const msg::activity::MessageBossReviveResponse& reply);
  void sync(const msg::activity::MessageBossInspireResponse& reply);
  void sync(const msg::activity::MessageDamageListResponse& reply);

  /// -1 before the selected activity's daily window, 0 inside it, 1 after it.
  int isEffectiveTime() const;
  bool doEnter();
  bool isReviveCD() const;
  int getReviveCostCash() const;
  int getInspireEffect(int level) const;
  /// Whether one more inspire may be bought; the common tips hold the prompt or the refusal.
  bool doInspire(int& price);
  /// The mail ids of the kill reward and then of each rank's reward; null beyond the table.
  const std::vector<int>* getBossReward(int bossLevel);
  /// Fills the guide list with the next three appearances.
  void calcGuideBoss();
  BossData getLatestBossData() const;
  bool isNeedPullDamageList() const;

  const std::vector<BossData>& getBossGuideList() const { return bossGuideList_; }
  const std::vector<DamageData>& getDamageList() const { return damageList_; }
  bool getInited() const { return inited_; }
  void setInited(bool inited) { inited_ = inited; }
  uint32_t getDamage() const { return damage_; }
  uint32_t getBossHp() const { return bossHp_; }
  uint32_t getTotalHp() const { return totalHp_; }
  /// The end of the revive cool-down.
  uint64_t getReviveTime() const { return reviveTime_; }
  uint32_t getInspireValue() const { return inspireValue_; }
  uint32_t getAttackTimes() const { return attackTimes_; }
  uint32_t getReviveTimes() const { return reviveTimes_; }
  uint32_t getPrevDamage() const { return prevDamage_; }
  const std::string& getCommonTips() const { return commonTips_; }
  bool getShowKill() const { return showKill_; }
  void setShowKill(bool showKill) { showKill_ = showKill; }
  /// The last battle was won.
  bool getBattleResult() const { return battleResult_; }
  void setBattleResult(bool battleResult) { battleResult_ = battleResult; }
  PrevScene getPrevScene() const { return prevScene_; }
  void setPrevScene(PrevScene prevScene) { prevScene_ = prevScene; }

 private:
  uint64_t damageListTime_ = 0;
  std::map<int, std::vector<int>> rewards_;  ///< by boss level, as asked for
  std::vector<BossData> bossGuideList_;
  std::vector<DamageData> damageList_;
  bool inited_ = false;
  uint32_t damage_ = 0;
  uint32_t bossHp_ = 0;
  uint32_t totalHp_ = 0;
  uint64_t reviveTime_ = 0;
  uint32_t inspireValue_ = 0;
  uint32_t attackTimes_ = 0;
  uint32_t reviveTimes_ = 0;
  uint32_t prevDamage_ = 0;
  std::string commonTips_;
  bool showKill_ = false;
  bool battleResult_ = false;
  PrevScene prevScene_ = PrevScene::Other;
};

inline WorldBossInfo& worldBoss() { return *DataMgr::getInstance()->getWorldBossInfo(); }

}  // namespace velmora
