#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "Classes/model/vo/PrizeRes.h"
#include "engine/base/Containers.h"

namespace msg::role {
class MessageBuySkillPointResponse;
class MessageBuyStrengthResponse;
class MessageDailyDoTimesResponse;
}  // namespace msg::role

namespace velmora {

/// The numbers of the player's own role, and what it has done how often today.
class RoleDetailVO : public engine::Object {
 public:
  enum class DoneType : uint32_t {
    Level = 1,
    ArenaPK = 2,
    Gacha = 3,
    ExtraTicket = 4,
    RefreshShop = 5,
    BuyArenaTimes = 6,
    BuyArenaArticleTimes = 7,
    BuyItem = 8,
    BuyStrength = 11,
    RichResetTimes = 12,
    RichControlDiceCount = 13,
    BuySkillPoint = 14,
    ExchangeTimes = 16,
    EscortInspireTimes = 17,
    BossInspireTimes = 18
  };

  /// One daily counter, identified by its type and id.
  class DoneTimes : public engine::Object {
   public:
    DoneType getType() const { return type_; }
    void setType(DoneType type) { type_ = type; }
    uint32_t getId() const { return id_; }
    void setId(uint32_t id) { id_ = id; }
    uint32_t getTimes() const { return times_; }
    void setTimes(uint32_t times) { times_ = times; }

   private:
    DoneType type_ = DoneType::Level;
    uint32_t id_ = 0;
    uint32_t times_ = 0;
  };

  void parse(const msg::role::MessageDailyDoTimesResponse& reply);
  void updateTimes(const msg::role::MessageBuyStrengthResponse& reply);
  void updateTimes(const msg::role::MessageBuySkillPointResponse& reply);

  /// Sets a counter, making it when it is absent.
  void updateTimesFunc(DoneType type, uint32_t id, uint32_t times);
  DoneTimes* findDoneTimes(DoneType type, uint32_t id = 0) const;
  /// A counter's value; 0 when it is absent.
  uint32_t getTimes(DoneType type, uint32_t id = 0) const;
  /// Zeroes a counter if it exists.
  void resetTimes(DoneType type, uint32_t id = 0);

  /// Sums the formation's powers and announces a change with kEventPowerChange.
  void updateBattlePoint();

  /// A currency or other stored number by its code; 0 for those that the client does not keep.
  uint32_t getProperty(PropertyTypeEnum property) const;
  void setProperty(PropertyTypeEnum property, uint32_t value);

  /// 0 while no role is logged in.
  uint64_t getRoleID() const { return roleId_; }
  void setRoleID(uint64_t roleId) { roleId_ = roleId; }
  const std::string& getRoleName() const { return roleName_; }
  void setRoleName(std::string roleName) { roleName_ = std::move(roleName); }
  uint32_t getEXP() const { return exp_; }
  void setEXP(uint32_t exp) { exp_ = exp; }
  uint32_t getMoney() const { return money_; }
  void setMoney(uint32_t money) { money_ = money; }
  uint32_t getGameCoin() const { return gameCoin_; }
  void setGameCoin(uint32_t gameCoin) { gameCoin_ = gameCoin; }
  uint32_t getStrength() const { return strength_; }
  void setStrength(uint32_t strength) { strength_ = strength; }
  uint32_t getVipExp() const { return vipExp_; }
  void setVipExp(uint32_t vipExp) { vipExp_ = vipExp; }
  uint32_t getBattlePoint() const { return battlePoint_; }
  void setBattlePoint(uint32_t battlePoint) { battlePoint_ = battlePoint; }
  uint32_t getHonor() const { return honor_; }
  void setHonor(uint32_t honor) { honor_ = honor; }
  uint32_t getLevelStars() const { return levelStars_; }
  void setLevelStars(uint32_t levelStars) { levelStars_ = levelStars; }
  uint32_t getHeroTicket() const { return heroTicket_; }
  void setHeroTicket(uint32_t heroTicket) { heroTicket_ = heroTicket; }
  uint32_t getEquipTicket() const { return equipTicket_; }
  void setEquipTicket(uint32_t equipTicket) { equipTicket_ = equipTicket; }
  uint32_t getExtraTicket() const { return extraTicket_; }
  void setExtraTicket(uint32_t extraTicket) { extraTicket_ = extraTicket; }
  uint32_t getTotalConsume() const { return totalConsume_; }
  void setTotalConsume(uint32_t totalConsume) { totalConsume_ = totalConsume; }
  uint32_t getRichScore() const { return richScore_; }
  void setRichScore(uint32_t richScore) { richScore_ = richScore; }
  uint32_t getSkillPoint() const { return skillPoint_; }
  void setSkillPoint(uint32_t skillPoint) { skillPoint_ = skillPoint; }
  uint32_t getLv() const { return lv_; }
  void setLv(uint32_t lv) { lv_ = lv; }
  /// Progress inside the level, 0 to 100.
  uint32_t getPercent() const { return percent_; }
  void setPercent(uint32_t percent) { percent_ = percent; }
  /// Experience gained inside the level.
  uint32_t getLvExp() const { return lvExp_; }
  void setLvExp(uint32_t lvExp) { lvExp_ = lvExp; }
  /// Experience that the level spans.
  uint32_t getCfgLvExp() const { return cfgLvExp_; }
  void setCfgLvExp(uint32_t cfgLvExp) { cfgLvExp_ = cfgLvExp; }
  /// Total experience at which the level starts.
  uint32_t getCfgLvTotalExp() const { return cfgLvTotalExp_; }
  void setCfgLvTotalExp(uint32_t exp) { cfgLvTotalExp_ = exp; }
  uint32_t getStrengthLimit() const { return strengthLimit_; }
  void setStrengthLimit(uint32_t limit) { strengthLimit_ = limit; }
  uint32_t getVipLv() const { return vipLv_; }
  void setVipLv(uint32_t vipLv) { vipLv_ = vipLv; }
  uint32_t getVipReward() const { return vipReward_; }
  void setVipReward(uint32_t vipReward) { vipReward_ = vipReward; }
  const engine::Vector<DoneTimes>& getDoneTimesList() const { return doneTimesList_; }
  void setDoneTimesList(engine::Vector<DoneTimes> list) { doneTimesList_ = std::move(list); }

 private:
  using Field = uint32_t RoleDetailVO::*;
  static Field fieldOf(PropertyTypeEnum property);

  uint64_t roleId_ = 0;
  std::string roleName_;
  uint32_t exp_ = 0;
  uint32_t money_ = 0;
  uint32_t gameCoin_ = 0;
  uint32_t strength_ = 0;
  uint32_t vipExp_ = 0;
  uint32_t battlePoint_ = 0;
  uint32_t honor_ = 0;
  uint32_t levelStars_ = 0;
  uint32_t heroTicket_ = 0;
  uint32_t equipTicket_ = 0;
  uint32_t extraTicket_ = 0;
  uint32_t totalConsume_ = 0;
  uint32_t richScore_ = 0;
  uint32_t skillPoint_ = 0;
  uint32_t lv_ = 0;
  uint32_t percent_ = 0;
  uint32_t lvExp_ = 0;
  uint32_t cfgLvExp_ = 0;
  uint32_t cfgLvTotalExp_ = 0;
  uint32_t strengthLimit_ = 0;
  uint32_t vipLv_ = 0;
  uint32_t vipReward_ = 0;
  engine::Vector<DoneTimes> doneTimesList_;
};

/// Custom event without data: the player's battle point has changed.
inline constexpr char kEventPowerChange[] = "EventPowerChange";

}  // namespace velmora
