#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "Classes/model/dataInfo/DataMgr.h"
#include "Classes/model/dataInfo/FeatureModel.h"
#include "Classes/model/vo/role/RoleBaseVO.h"
#include "engine/base/Containers.h"

namespace msg {
class RoleBaseInfo;
}  // namespace msg

namespace msg::role {
class MessageGetRoleInfoResponse;
}  // namespace msg::role

namespace msg::tower {
class MessageGetTowerRoleInfoResponse;
}  // namespace msg::tower

namespace velmora {

/// Other players: a cache of their summaries, the one last picked in a list, and the one to whisper to.
class RoleInfo : public FeatureModel<RoleInfo> {
 public:
  struct RoleData {
    uint32_t level = 0;
    uint32_t heroId = 0;
    uint32_t vipLevel = 0;
    uint64_t roleId = 0;
    std::string roleName;
  };

  struct WhisperPlayer {
    uint64_t roleId = 0;
    std::string roleName;
  };

  void sync(const msg::role::MessageGetRoleInfoResponse& reply);
  void sync(const msg::tower::MessageGetTowerRoleInfoResponse& reply);

  RoleBaseVO* getRoleBaseVO(uint64_t roleId) const { return summaries_.at(roleId); }
  /// Whether the summary is absent or more than five seconds old.
  bool isNeedPullData(uint64_t roleId) const;

  const RoleData& getSltRoleData() const { return sltRoleData_; }
  void setSltRoleData(RoleData sltRoleData) { sltRoleData_ = std::move(sltRoleData); }
  const WhisperPlayer& getWhisperPlayer() const { return whisperPlayer_; }
  void setWhisperPlayer(WhisperPlayer player) { whisperPlayer_ = std::move(player); }

 private:
  void store(const msg::RoleBaseInfo& info);

  engine::Map<uint64_t, RoleBaseVO> summaries_;
  RoleData sltRoleData_;
  WhisperPlayer whisperPlayer_;
};

inline RoleInfo& otherRoles() { return *DataMgr::getInstance()->getOtherRoleInfo(); }

}  // namespace velmora
