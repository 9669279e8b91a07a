/*
 * Keeps the draw state of each gacha pool and turns a draw reply into a result for display. The
 * list reply rebuilds the pools, a draw reply updates one of them, and the day change clears their
 * draw counts. Both replies go through poolOf and takeState.
 */
#include "Classes/model/dataInfo/shop/GachaInfo.h"

#include <algorithm>
#include <limits>
#include <random>

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/model/vo/PrizeRes.h"
#include "Classes/model/vo/VOLists.h"
#include "Classes/model/vo/hero/HeroVO.h"
#include "lumo/util/MathUtil.h"
#include "role.pb.h"

namespace velmora {
namespace {

// A template because the two messages share these fields but name the pool id differently, so the
// caller picks the pool.
template <class Record>
void takeState(GachaInfoVO& pool, const Record& record) {
  pool.setTimestamp(static_cast<int64_t>(record.timestamp()));
  pool.setTimes(record.times());
  pool.setgoodTimes(record.goodtimes());
}

void fillReward(GachaResource& reward, const PrizeRes& prize) {
  reward.setType(prize.type);
  reward.setObject(prize.object);
  reward.setCount(prize.count);
}

}  // namespace

void GachaInfo::processMsg(const msg::role::MessageRoleGachaInfoResponse& reply) {
  pools_.clear();
  // Gives each configured pool an entry first, so a pool that the reply leaves out still exists.
  for (const GachaCfg* row : cfgRows<GachaCfg>()) poolOf(row->getId());
  for (const auto& record : reply.list()) takeState(poolOf(record.id()), record);
}

engine::Handle<GachaResultVO> GachaInfo::processMsg(const msg::role::MessageRoleGachaResponse& reply) {
  takeState(poolOf(reply.gachaid()), reply);

  auto result = engine::makeHandle<GachaResultVO>();
  result->setGachaID(reply.gachaid());
  result->setTimestamp(reply.timestamp());
  result->setTimes(reply.times());
  for (const auto& resource : reply.rewards())
    fillReward(appendNew(result->rewardList), InfoUtil::proResource(resource));
  // Shuffle before the fragments are worked out, since they depend on the order. The seed stays
  // between 1 and 2147483646 because this generator works modulo 2147483647 and would replace a
  // zero state.
  std::ranges::shuffle(result->rewardList,
                       std::minstd_rand(lumo::MathUtil::random(1, std::numeric_limits<int>::max() - 1)));
  // In the order shown: the first copy of a hero not owned joins, the others come as fragments.
  std::vector<PrizeRes> shown;
  for (const GachaResource* reward : result->rewardList) shown.push_back({reward->getType(), reward->getObject(), 0});
  const std::vector<uint32_t> fragments = heroes().fragmentsInPlaceOf(shown);
  // Entry i of the fragments belongs to reward i, so the list must not be reordered in between.
  for (size_t i = 0; i < fragments.size(); ++i) result->rewardList[i]->setChipNum(fragments[i]);
  return result;
}

GachaInfoVO& GachaInfo::poolOf(uint32_t poolId) {
  GachaInfoVO& pool = obtain(pools_, poolId);
  pool.setID(poolId);
  return pool;
}

void GachaInfo::onCrossDay() {
  for (const auto& [id, pool] : pools_) pool->setTimes(0);
}

}  // namespace velmora
