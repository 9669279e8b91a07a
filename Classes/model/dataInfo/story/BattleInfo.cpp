/*
 * Rebuilds the result of the last battle from the server's reply, adding basic and extra rewards
 * into the same totals.
 */
#include "Classes/model/dataInfo/story/BattleInfo.h"

#include "Classes/model/vo/PrizeRes.h"
#include "battle.pb.h"

namespace velmora {
namespace {

// Repeated rewards add up: 100 coins in the basic part and 50 in the extra part give 150. A type
// other than Item or Property is left out.
void addReward(BattleInfo::Result& result, const PrizeRes& reward) {
  if (reward.type == CommonResourceType::Item) result.items[reward.object] += reward.count;
  if (reward.type != CommonResourceType::Property) return;
  switch (static_cast<PropertyTypeEnum>(reward.object)) {
    case PropertyTypeEnum::GameCoin: result.gameCoin += reward.count; break;
    case PropertyTypeEnum::Exp: result.exp += reward.count; break;
    case PropertyTypeEnum::HeroExp: result.heroExp += reward.count; break;
    default: result.otherProperties[reward.object] += reward.count;
  }
}

}  // namespace

void BattleInfo::proProtocolBattleResult(const msg::battle::MessageBattleResultResponse& reply) {
  // Reset first, since addReward only adds and would otherwise carry over the previous battle's
  // rewards.
  battleResult_ = {};
  battleResult_.result = reply.result();
  battleResult_.grade = reply.grade();
  for (const auto& resource : reply.basic()) addReward(battleResult_, InfoUtil::proResource(resource));
  for (const auto& resource : reply.extra()) addReward(battleResult_, InfoUtil::proResource(resource));
}

}  // namespace velmora
