/*
 * Turns a ranking reply into a RankVO: the player's own figures are copied, and parseAll() makes a
 * RankDetailVO for the rows.
 */
#include "Classes/model/vo/pvp/RankVO.h"

#include "Classes/model/vo/VOLists.h"
#include "lumo/util/TimeUtil.h"
#include "role.pb.h"

namespace velmora {

void RankDetailVO::parse(const msg::role::MessageGetRankListResponse_RankInfo& row) {
  roleId_ = row.roleid();
  rank_ = row.rank();
  score_ = row.score();
  leaderId_ = row.leader();
  roleName_ = row.rolename();
  level_ = row.level();
  vipLevel_ = row.viplevel();
  battlePoint_ = row.battlepoint();
}

void RankVO::parse(const msg::role::MessageGetRankListResponse& reply) {
  // Read from the clock at parse time, not from the reply.
  timestamp_ = lumo::TimeUtil::getTimestamp();
  // The cast does no range check: 3 becomes Tower, and an unlisted number is kept as it is.
  rankType_ = static_cast<RankType>(reply.type());
  rank_ = reply.rank();
  score_ = reply.score();
  battlePoint_ = reply.battlepoint();
  rankList_ = parseAll<RankDetailVO>(reply.ranklist());
}

}  // namespace velmora
