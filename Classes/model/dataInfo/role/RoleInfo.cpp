/*
 * Stores the role summaries from two kinds of reply in one cache keyed by role id, and tells when
 * one is due to be fetched again.
 */
#include "Classes/model/dataInfo/role/RoleInfo.h"

#include "Classes/model/vo/VOLists.h"
#include "base.pb.h"
#include "lumo/util/TimeUtil.h"
#include "role.pb.h"
#include "tower.pb.h"

namespace velmora {
namespace {

constexpr uint64_t kFreshSeconds = 5;

}  // namespace

void RoleInfo::sync(const msg::role::MessageGetRoleInfoResponse& reply) {
  if (reply.has_role()) store(reply.role());
}

void RoleInfo::sync(const msg::tower::MessageGetTowerRoleInfoResponse& reply) {
  if (reply.has_role()) store(reply.role());
}

void RoleInfo::store(const msg::RoleBaseInfo& info) { obtain(summaries_, info.roleid()).parse(info); }

bool RoleInfo::isNeedPullData(uint64_t roleId) const {
  const RoleBaseVO* summary = getRoleBaseVO(roleId);
  // A summary stamped 100 is still fresh at 105 and due from 106.
  return !summary || lumo::TimeUtil::getTimestamp() > summary->getTimestamp() + kFreshSeconds;
}

}  // namespace velmora
