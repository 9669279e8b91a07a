#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "Classes/model/dataInfo/DataMgr.h"
#include "Classes/model/dataInfo/FeatureModel.h"
#include "Classes/model/rules/RoleRules.h"
#include "Classes/model/vo/PrizeRes.h"
#include "Classes/model/vo/role/LoginVO.h"
#include "Classes/model/vo/role/RoleDetailVO.h"
#include "Classes/model/vo/role/RoleVO.h"
#include "Classes/model/vo/role/ServerVO.h"
#include "Classes/model/vo/role/UpdateVO.h"
#include "engine/base/Containers.h"
#include "engine/base/Value.h"

namespace msg::role {
class MessageBuySkillPointResponse;
class MessageCreateRoleResponse;
class MessageGetVipLVRewardInfoResponse;
class MessageGetVipLVRewardResponse;
class MessageRoleDetailInfo;
class MessageRoleExpChange;
class MessageRoleList;
class MessageRolePropChange;
}  // namespace msg::role

namespace velmora {

/// Custom event: the role has gained a level. Its data points at the new level, a uint32_t.
inline constexpr char kEventAccountUpgrade[] = "EventAccountUpgrade";

/// The player's account and logged-in role: the login record, the game servers, the role list and the role's numbers.
/// When a reply shows that the role is no longer the one held, all models start afresh; the login record and the
/// servers stay.
class UserRoleInfo : public FeatureModel<UserRoleInfo> {
 public:
  enum class RoleInfoType { Exp = 0, Level, Percent, LvExp, CfgLvExp, CfgLvTotalExp };

  /// The terms of the next purchase of strength or skill points.
  struct Purchase {
    int price = 0;
    int amount = 0;
    int times = 0;  ///< purchases made today
    int limit = 0;  ///< purchases allowed a day; strength only
  };

  void parseRoleList(const msg::role::MessageRoleList& reply);
  void parseCreateRole(const msg::role::MessageCreateRoleResponse& reply);
  void parseRoleDetail(const msg::role::MessageRoleDetailInfo& reply);
  void parseRolePropChange(const msg::role::MessageRolePropChange& notice);
  /// Returns {"heroExp": [{"heroID": int, "totalExp": text}, ...]}.
  engine::ValueMap parseRoleExpChange(const msg::role::MessageRoleExpChange& notice);
  void parseBuySkillPoint(const msg::role::MessageBuySkillPointResponse& reply);
  void parseVipLvReward(const msg::role::MessageGetVipLVRewardInfoResponse& reply);
  void parseVipLvReward(const msg::role::MessageGetVipLVRewardResponse& reply);
  void onCrossDay();

  bool hasRoleCurrent() const { return roleDetail_->getRoleID() != 0; }
  uint32_t getRoleLvInfo(RoleInfoType type) const;
  /// The strength limit at a level.
  uint32_t initRoleStrength(uint32_t level) const;
  /// Stores the strength limit of the current level.
  void initRoleStrength();
  /// The strength that the latest level gained brought: what arrived with its experience, as the server grants it
  /// only up to the new limit.
  uint32_t getLevelUpStrength() const { return levelUpStrength_; }
  /// The strength just before and just after the role's latest level was reached, as it was then, also after the game
  /// has started again; none for another level.
  struct LevelUpStrength {
    uint32_t before = 0;
    uint32_t after = 0;
  };
  std::optional<LevelUpStrength> getLevelUpStrength(uint32_t level) const;
  /// Whether the celebration of that level has shown, also before the game started again: a level reached in a
  /// battle left before its result has not.
  bool isLevelCelebrated(uint32_t level) const;
  void setLevelCelebrated(uint32_t level);
  /// Spends one skill point; the first one below the cap starts the regeneration.
  void useSkillPoint();
  Purchase buySkillPoint() const;
  Purchase buyStrenght() const;
  /// Opens the dialog that buys strength, or says in `tip` why not.
  bool doBuyStrenght(std::string& tip);

  void setSelectedServer(int sid) { selectedServerId_ = sid; }
  /// Selects a usable server at random; false when there is none.
  bool autoSetSelectedServer();
  ServerVO* getSelectedServer() const;
  /// The server that cacheSelectedServer() last stored in the settings.
  ServerVO* getCachedServer() const;
  void cacheSelectedServer() const;
  /// The first server of the list.
  ServerVO* getTagServer() const;
  ServerVO* getCommendServer() const;

  RoleDetailVO* getRoleDetail() const { return roleDetail_.get(); }
  void setRoleDetail(engine::Handle<RoleDetailVO> detail) { roleDetail_ = std::move(detail); }
  LoginVO* getLoginVO() const { return login_.get(); }
  void setLoginVO(engine::Handle<LoginVO> login) { login_ = std::move(login); }
  UpdateVO* getUpdateVO() const { return update_.get(); }
  const engine::Vector<ServerVO>& getServerList() const { return serverList_; }
  engine::Vector<ServerVO>& getServerList() { return serverList_; }
  const engine::Vector<RoleVO>& getRoleList() const { return roleList_; }
  int getSelectedServerId() const { return selectedServerId_; }
  void setSelectedServerId(int id) { selectedServerId_ = id; }
  bool getMerged() const { return merged_; }
  void setMerged(bool merged) { merged_ = merged; }
  /// The server's time when the role's details arrived.
  uint64_t getServerTime() const { return serverTime_; }
  void setServerTime(uint64_t serverTime) { serverTime_ = serverTime; }
  /// When the zone opened.
  uint64_t getStartDate() const { return startDate_; }
  void setStartDate(uint64_t startDate) { startDate_ = startDate; }
  /// The hero who stands for the player.
  uint32_t getLeader() const { return leader_; }
  void setLeader(uint32_t leader) { leader_ = leader; }
  uint64_t getCreateTime() const { return createTime_; }
  /// The time from which skill points regenerate; 0 after a purchase has refilled them.
  uint64_t getRecoverTime() const { return recoverTime_; }
  void setRecoverTime(uint64_t recoverTime) { recoverTime_ = recoverTime; }
  uint64_t getSkillTimes() const { return skillTimes_; }
  void setSkillTimes(uint64_t skillTimes) { skillTimes_ = skillTimes; }
  const std::string& getEntertoken() const { return entertoken_; }
  void setEntertoken(std::string entertoken) { entertoken_ = std::move(entertoken); }

 private:
  bool isCurrentRole(uint64_t roleId) const;
  void forgetRole();
  void changeProperty(PropertyTypeEnum property, uint32_t value);
  void setAttrToChangeList(PropertyTypeEnum property, uint32_t value) const;
  void initRoleLvParame();
  void initVipLvParame();

  engine::Handle<RoleDetailVO> roleDetail_ = engine::makeHandle<RoleDetailVO>();
  engine::Handle<LoginVO> login_ = engine::makeHandle<LoginVO>();
  engine::Handle<UpdateVO> update_ = engine::makeHandle<UpdateVO>();
  int roleServerId_ = 0;  ///< the server of the role held: role ids repeat between servers
  engine::Vector<ServerVO> serverList_;
  engine::Vector<RoleVO> roleList_;
  int selectedServerId_ = 0;
  bool merged_ = false;
  uint64_t serverTime_ = 0;
  uint64_t startDate_ = 0;
  uint32_t leader_ = 0;
  uint64_t createTime_ = 0;
  uint64_t recoverTime_ = 0;
  uint64_t skillTimes_ = 0;
  std::string entertoken_;
  int64_t pushedStrength_ = 0;  ///< what the latest property push changed the strength by, until the experience
  uint32_t levelUpStrength_ = rules::kLevelUpStrength;
};

inline UserRoleInfo& account() { return *DataMgr::getInstance()->getRoleInfo(); }
inline RoleDetailVO& player() { return *account().getRoleDetail(); }

}  // namespace velmora
