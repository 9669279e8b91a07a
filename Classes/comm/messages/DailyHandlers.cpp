/*
 * Registers handlers for the quest, activity and operation messages. Each of the three add
 * functions pairs message ids with reply types and, where a model is concerned, with an accessor
 * such as quests or worldBoss. The accessor is called when a message arrives and not at
 * registration, so the table holds no model itself. Replies reach the models through apply and
 * sync. The two answer reward replies are turned into a GachaResultVO, so their listeners see that
 * object and not the decoded reply.
 */
#include <utility>

#include "Classes/comm/messages/HandlerTable.h"
#include "Classes/model/dataInfo/daily/OPActivityInfo.h"
#include "Classes/model/dataInfo/daily/OperationInfo.h"
#include "Classes/model/dataInfo/daily/TaskInfo.h"
#include "Classes/model/dataInfo/minigame/ActivityAnswerInfo.h"
#include "Classes/model/dataInfo/minigame/HotPotInfo.h"
#include "Classes/model/dataInfo/modes/ActivityInfo.h"
#include "Classes/model/dataInfo/modes/WorldBossInfo.h"
#include "Classes/model/vo/PrizeRes.h"
#include "Classes/model/vo/shop/GachaResultVO.h"
#include "activity.pb.h"
#include "operation.pb.h"
#include "quest.pb.h"

namespace velmora {
namespace {

// The return type of each operation is deduced and decides what listeners get: the returned data,
// or the decoded message when the operation returns void. Changing a return type in TaskInfo
// therefore changes what listeners must expect.
void addQuest(HandlerTable& table) {
  using namespace msg::quest;
  table.apply<MessageDailyQuestList>(eMessageQuest_DailyQuestList_S, quests, &TaskInfo::parseDaily);
  table.apply<MessageAchievementList>(eMessageQuest_AchievementList_S, quests, &TaskInfo::parseAchievement);
  table.apply<MessageAcceptQuest>(eMessageQuest_AcceptQuest_S, quests, &TaskInfo::ParseAcceptQuest);
  table.apply<MessageQuestProgress>(eMessageQuest_QuestProgress_S, quests, &TaskInfo::parseProgress);
  table.apply<MessageSubmitQuestResponse>(eMessageQuest_SubmitQuest_S, quests, &TaskInfo::parseSubmitQueat);
  table.apply<MessageDrawDailyQuestRewardsResponse>(eMessageQuest_DrawDailyRewards_S, quests,
                                                    &TaskInfo::parseDailyRewards);
}

// Copies the rewards, in the order in which proResources yields them, into a fresh GachaResultVO.
// Two prizes, say {type 1, object 30, count 5} and {type 2, object 0, count 100}, become two
// GachaResource objects with those values. When proResources yields nothing, the result is still
// an object, with no entries added.
engine::Handle<GachaResultVO> rewardList(const google::protobuf::RepeatedPtrField<msg::Resource>& rewards) {
  auto result = engine::makeHandle<GachaResultVO>();
  for (const PrizeRes& prize : InfoUtil::proResources(rewards)) {
    auto resource = engine::makeHandle<GachaResource>();
    resource->setType(prize.type);
    resource->setObject(prize.object);
    resource->setCount(prize.count);
    result->rewardList.push_back(std::move(resource));
  }
  return result;
}

void addActivity(HandlerTable& table) {
  using namespace msg::activity;
  table.sync<MessageGetActivityListResponse>(eMessageActivity_GetActivityList_S, activities);
  table.sync<MessageBuyGoldExpTimesResponse>(eMessageActivity_BuyGoldExpTimes_S, activities);
  table.apply<MessageAnswerActivityListResponse>(eMessageActivity_AnswerActivityList_S, quiz,
                                                 &ActivityAnswerInfo::parseMsg);
  table.apply<MessageAnswerActivityResponse>(eMessageActivity_AnswerActivity_S, quiz, &ActivityAnswerInfo::parseMsg);
  // Needs a lambda because the reply does two jobs: its flag is stored in the quiz model and its
  // rewards become the user data. The flag is not copied into the returned object, so listeners
  // have to look for it in the model.
  table.on<MessageAnswerDrawRewardResponse>(eMessageActivity_AnswerGetReward_S, [](const auto& reply) {
    quiz().setGotFlag(reply.flag());
    return rewardList(reply.rewards());
  });
  table.apply<MessageHotPotReportResponse>(eMessageActivity_HotPotReport_S, hotPot, &HotPotInfo::processMsg);
  table.on<MessageAnswerRewardListResponse>(eMessageActivity_AnswerRewardList_S,
                                            [](const auto& reply) { return rewardList(reply.rewards()); });
  table.sync<MessageGetBossInfoResponse>(eMessageActivity_GetBossInfo_S, worldBoss);
  table.sync<MessageDamageListResponse>(eMessageActivity_GetDamageList_S, worldBoss);
  table.sync<MessageBossHpNotify>(eMessageActivity_NotifyBossHp_S, worldBoss);
  table.sync<MessageBossReviveResponse>(eMessageActivity_BossRevive_S, worldBoss);
  table.sync<MessageBossInspireResponse>(eMessageActivity_BossInspire_S, worldBoss);
  // The two start replies touch no model. Their bodies must decode, and listeners then get empty
  // user data, so they learn of the arrival alone.
  table.check<MessageHotPotReportStartResponse>(eMessageActivity_HotPotReportStart_S);
  table.check<MessageAnswerActivityStartResponse>(eMessageActivity_AnswerActivityStart_S);
}

// Replies are split between two models, operations and opActivities. A sync line compiles only if
// the model has a void sync overload that takes exactly that reply, so pairing a reply with a
// model that lacks one fails at build time.
void addOperation(HandlerTable& table) {
  using namespace msg::operation;
  table.sync<MessageSigninResponse>(eMessageOperation_Signin_S, operations);
  table.sync<MessageQuerySigninInfoResponse>(eMessageOperation_QuerySigninInfo_S, operations);
  table.sync<MessageGetTotalSigninRewardResponse>(eMessageOperation_GetTotalSigninReward_S, operations);
  table.sync<MessageGetSevenOnlineInfoResponse>(eMessageOperation_GetSevenOnlineInfo_S, operations);
  table.sync<MessageGetSevenOnlineRewardResponse>(eMessageOperation_GetSevenOnlineReward_S, operations);
  table.sync<MessageGetOperationInfoResponse>(eMessageOperation_GetOperationInfo_S, opActivities);
  table.sync<MessageGetLevelupInfoResponse>(eMessageOperation_GetLevelupInfo_S, opActivities);
  table.sync<MessageDrawLevelupRewardsResponse>(eMessageOperation_DrawLevelupRewards_S, opActivities);
  table.sync<MessageCollectExchangeResponse>(eMessageOperation_CollectExchange_S, opActivities);
  table.sync<MessageGetArenaRankInfoResponse>(eMessageOperation_GetArenaRankInfo_S, opActivities);
  table.sync<MessageDrawArenaRankRewardsResponse>(eMessageOperation_DrawArenaRankRewards_S, opActivities);
  table.sync<MessageGetGardenInfoResponse>(eMessageOperation_GetGardenInfo_S, operations);
  table.sync<MessageGetGardenItemRewardResponse>(eMessageOperation_GetGardenItemReward_S, operations);
  table.sync<MessageGetGardenRewardResponse>(eMessageOperation_GetGardenReward_S, operations);
  table.sync<MessageNotifyGardenItemInfo>(eMessageOperation_NotifyGardenItemInfo_S, operations);
}

}  // namespace

void addDailyHandlers(HandlerTable& table) {
  addQuest(table);
  addActivity(table);
  addOperation(table);
}

}  // namespace velmora
