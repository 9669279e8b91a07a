/*
 * Copies each field of the status message, including its timestamp, so the time is the sender's
 * and not that of parsing.
 */
#include "Classes/model/vo/role/RoleStatusVO.h"

#include "base.pb.h"

namespace velmora {

void RoleStatusVO::parse(const msg::RoleStatus& status) {
  roleId_ = status.roleid();
  leaderId_ = status.leaderid();
  roleName_ = status.rolename();
  level_ = status.level();
  vipLevel_ = status.viplevel();
  battlePoint_ = status.battlepoint();
  isOnline_ = status.isonline();
  timestamp_ = status.timestamp();
}

}  // namespace velmora
