/*
 * Stores each ranking list under its type and tells when one must be requested again.
 */
#include "Classes/model/dataInfo/pvp/RankInfo.h"

#include <cstdint>

#include "Classes/model/vo/VOLists.h"
#include "lumo/util/TimeUtil.h"
#include "role.pb.h"

namespace velmora {
namespace {

constexpr uint64_t kFreshSeconds = 300;

}  // namespace

void RankInfo::sync(const msg::role::MessageGetRankListResponse& reply) {
  if (reply.has_type()) obtain(lists_, static_cast<RankType>(reply.type())).parse(reply);
}

bool RankInfo::isNeedPullData(RankType type) const {
  const RankVO* list = getRankVO(type);
  // The first test guards the dereference; a list stamped 1000 stays fresh up to and including
  // 1300.
  return !list || list->getTimestamp() + kFreshSeconds < lumo::TimeUtil::getTimestamp();
}

}  // namespace velmora
