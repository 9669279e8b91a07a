#include "Classes/comm/messages/CommSendFactory.h"

#include <initializer_list>
#include <map>
#include <memory>
#include <utility>

#include "Classes/comm/messages/ArgReader.h"
#include "Classes/comm/transport/SPackage.h"
#include "activity.pb.h"
#include "arena.pb.h"
#include "battle.pb.h"
#include "engine/base/Log.h"
#include "escort.pb.h"
#include "hero.pb.h"
#include "item.pb.h"
#include "level.pb.h"
#include "lumo/util/TimeUtil.h"
#include "mail.pb.h"
#include "operation.pb.h"
#include "quest.pb.h"
#include "rich.pb.h"
#include "role.pb.h"
#include "scene.pb.h"
#include "social.pb.h"
#include "team.pb.h"
#include "tower.pb.h"
#include "utils.pb.h"

namespace velmora {
namespace {

using google::protobuf::Message;

constexpr uint32_t kFirstHeroId = 10001;
constexpr uint32_t kExtraLocked = 1;
constexpr int kLockableExtras = 2;
constexpr int kTeamSeats = 6;

// The requests that do more than copy their arguments. Each comment lists those arguments.

/// None.
void ping(msg::utils::MessageUtilsPing& request, ArgReader&) { request.set_timestamp(lumo::TimeUtil::getTimestamp()); }

/// account, zoneindex, rolename, device, version.
void createRole(msg::role::MessageCreateRoleRequest& request, ArgReader& args) {
  args.fill(request, {"account", "zoneindex", "rolename", "device", "version"});
  request.set_heroid(kFirstHeroId);
}

/// roleid; or 0 and then rolename.
void MessageRole_QueryRoleStatus_C(msg::role::MessageQueryRoleStatusRequest& request, ArgReader& args) {
  if (const uint64_t roleId = args.uint64()) {
    request.set_roleid(roleId);
  } else {
    request.set_rolename(args.text());
  }
}

/// A SceneMovement. What has no meaningful value is left out.
void sceneMovement(msg::scene::MessageMoveInScene& request, ArgReader& args) {
  const SceneMovement& movement = args.record<SceneMovement>();
  if (movement.roleid != 0) request.set_roleid(movement.roleid);
  if (movement.movetype >= 1) request.set_movetype(movement.movetype);
  if (movement.direction >= -1) request.set_direction(movement.direction);
  if (movement.x > 0) request.set_pos_x(static_cast<int32_t>(movement.x));
  if (movement.y > 0) request.set_pos_y(static_cast<int32_t>(movement.y));
}

/// heroid, position.
void heroChangeState(msg::hero::MessageChangeStateRequest& request, ArgReader& args) {
  args.fill(request, {"heroid", "position"});
  request.set_state(msg::hero::eHeroState_Hire);
}

/// entityid, count, params (left out when empty).
void itemUse(msg::item::MessageUsePropRequest& request, ArgReader& args) {
  args.fill(request, {"entityid", "count", "params"});
  if (request.params().empty()) request.clear_params();
}

/// A SellList.
void itemSell(msg::item::MessageSellRequest& request, ArgReader& args) {
  for (const auto& [entityId, count] : args.record<SellList>()) {
    auto* item = request.add_items();
    item->set_entityid(entityId);
    item->set_count(count);
  }
}

/// entityid, and two locked positions (0 for none).
void itemExtraReq(msg::item::MessageExtrasRequest& request, ArgReader& args) {
  request.set_entityid(args.uint64());
  for (int lock = 0; lock < kLockableExtras; ++lock) {
    if (const uint32_t position = args.uint32()) {
      auto* extra = request.add_extra();
      extra->set_pos(position);
      extra->set_state(kExtraLocked);
    }
  }
}

/// TreasureMaterials.
void itemTrumpUpLevelReq(msg::item::MessageTrumpUpLevelRequest& request, ArgReader& args) {
  const TreasureMaterials& feed = args.record<TreasureMaterials>();
  request.set_entityid(feed.entityid);
  for (const auto& [entityId, count] : feed.materials) {
    auto* material = request.add_materials();
    material->set_entityid(entityId);
    material->set_count(count);
  }
}

/// None.
void QuestGetListReq(msg::quest::MessageGetQuestList& request, ArgReader&) { request.set_type(0); }

/// The role id on each of the six seats.
void MessageTeam_SetFormation_C(msg::team::MessageSetFormationRequest& request, ArgReader& args) {
  for (int seat = 0; seat < kTeamSeats; ++seat) request.add_formation(args.uint64());
}

/// result, grade, levelid and, unless the player has escaped, ShotOrders.
void battleResultRequest(msg::battle::MessageBattleResultRequest& request, ArgReader& args) {
  args.fill(request, {"result", "grade", "levelid"});
  if (request.result() == msg::battle::eBattleResult_Escape) return;

  for (const auto& [turn, casters] : args.record<ShotOrders>()) {
    auto* order = request.add_orders();
    order->set_index(turn);
    order->mutable_orderlist()->Add(casters.begin(), casters.end());
  }
}

struct Builder {
  const Message* prototype = nullptr;    ///< none: the request puts nothing on the wire
  std::vector<const char*> fields = {};  ///< filled from the arguments, in this order
  void (*build)(Message&, ArgReader&) = nullptr;
};

using Row = std::pair<const MsgID, Builder>;

template <class Request>
Row plain(MsgID id, std::initializer_list<const char*> fields = {}) {
  return {id, {&Request::default_instance(), fields}};
}

template <class Request>
Request requestOf(void (*build)(Request&, ArgReader&));

template <auto kBuild>
Row custom(MsgID id) {
  using Request = decltype(requestOf(kBuild));
  const auto build = [](Message& request, ArgReader& args) { kBuild(static_cast<Request&>(request), args); };
  return {id, {&Request::default_instance(), {}, build}};
}

/// Every request with its arguments. A listed field is sent even when it is 0 or empty; the message's own `id` never
/// is.
const std::map<MsgID, Builder>& builders() {
  static const std::map<MsgID, Builder> kBuilders{
      custom<ping>(eMessageUtils_Ping_CS),
      plain<msg::utils::MessageUtilsEcho>(eMessageUtils_Echo_CS, {"seq", "content"}),
      plain<msg::utils::MessageExchangeGiftTicketRequest>(eMessageUtils_ExchangeTicket_C, {"ticket", "affcode"}),

      plain<msg::role::MessageRoleLogin>(eMessageRole_Login_C, {"account", "zoneindex", "token", "credential"}),
      custom<createRole>(eMessageRole_CreateRole_C),
      plain<msg::role::MessageRoleEnterGame>(eMessageRole_EnterGame_C, {"roleid", "token", "device", "version"}),
      plain<msg::role::MessageCheckRolenameRequest>(eMessageRole_CheckRolename_C, {"rolename"}),
      plain<msg::role::MessageGetOpenSystemRequest>(eMessageRole_GetOpenSystem_C),
      plain<msg::role::MessageRoleChat>(eMessageRole_Chat_CS,
                                        {"channel", "senderid", "sendername", "heroid", "level", "viplevel", "platform",
                                         "zoneid", "receiverid", "receivername", "content"}),
      plain<msg::role::MessageRoleGachaInfoRequest>(eMessageRole_GachaInfo_C),
      plain<msg::role::MessageRoleGachaRequest>(eMessageRole_Gacha_C, {"gachaid", "method"}),
      plain<msg::role::MessageDailyDoTimesRequest>(eMessageRole_DailyDoTimes_C, {"type"}),
      plain<msg::role::MessageBuyStrengthRequest>(eMessageRole_BuyStrength_C),
      plain<msg::role::MessageGetRoleInfoRequest>(eMessageRole_GetRoleInfo_C, {"roleid"}),
      plain<msg::role::MessageGetRankListRequest>(eMessageRole_GetRankList_C, {"type"}),
      plain<msg::role::MessageGetVipLVRewardInfoRequest>(eMessageRole_GetVipLVRewardInfo_C),
      plain<msg::role::MessageGetVipLVRewardRequest>(eMessageRole_GetVipLVReward_C, {"level"}),
      plain<msg::role::MessageGetTiroGuideInfoRequest>(eMessageRole_GetTiroGuideInfo_C),
      plain<msg::role::MessageUpdateTiroGuideRequest>(eMessageRole_UpdateTiroGuide_C, {"guideid", "state"}),
      plain<msg::role::MessageGetSoulInfoRequest>(eMessageRole_GetSoulInfo_C),
      plain<msg::role::MessageActivateSoulRequest>(eMessageRole_ActivateSoul_C),
      plain<msg::role::MessageGetDialogueRequest>(eMessageRole_GetDialogue_C, {"index"}),
      plain<msg::role::MessageUpdateDialogueRequest>(eMessageRole_UpdateDialogue_C, {"dialogue"}),
      custom<MessageRole_QueryRoleStatus_C>(eMessageRole_QueryRoleStatus_C),
      plain<msg::role::MessageBuySkillPointRequest>(eMessageRole_BuySkillPoint_C),
      plain<msg::role::MessageExchangeGamecoinRequest>(eMessageRole_ExchangeGamecoin_C, {"times"}),

      custom<sceneMovement>(eMessageScene_Movement_CS),
      plain<msg::scene::MessageLeaveScene>(eMessageScene_LeaveScene_C),
      plain<msg::scene::MessageTalkNPC>(eMessageScene_TalkNPC_C, {"npcid"}),

      plain<msg::hero::MessageHeroListRequest>(eMessageHero_HeroList_C),
      plain<msg::hero::MessageCompoundHeroRequest>(eMessageHero_Compound_C, {"heroid"}),
      custom<heroChangeState>(eMessageHero_ChangeState_C),
      plain<msg::hero::MessageSetLeaderRequest>(eMessageHero_SetLeader_C, {"leaderid"}),
      plain<msg::hero::MessageSetFormationRequest>(eMessageHero_SetFormation_C, {"hero", "position"}),
      plain<msg::hero::MessageHeroEvolveRequest>(eMessageHero_Evolve_C, {"heroid"}),
      plain<msg::hero::MessageHeroUpgradeRequest>(eMessageHero_Upgrade_C, {"heroid"}),
      plain<msg::hero::MessageSkillUpLevelRequest>(eMessageHero_SkillUpLevel_C, {"heroid", "skillid"}),

      plain<msg::item::MessageItemDetailInfosRequest>(eMessageItem_DetailInfos_C),
      {eMessageItem_GetItemInfo_C, {}},
      plain<msg::item::MessageDressRequest>(eMessageItem_Dress_C, {"entityid", "heroid"}),
      plain<msg::item::MessageUndressRequest>(eMessageItem_Undress_C, {"entityid"}),
      plain<msg::item::MessageEnhanceRequest>(eMessageItem_Enhance_C, {"entityid", "operate"}),
      plain<msg::item::MessageUpgradeRequest>(eMessageItem_Upgrade_C, {"entityid"}),
      custom<itemUse>(eMessageItem_UseProp_C),
      custom<itemSell>(eMessageItem_Sell_C),
      custom<itemExtraReq>(eMessageItem_Extras_C),
      plain<msg::item::MessageMountGemRequest>(eMessageItem_MountGem_C, {"entityid", "slot", "baseid"}),
      plain<msg::item::MessageUnmountGemRequest>(eMessageItem_UnmountGem_C, {"entityid", "slot"}),
      plain<msg::item::MessageCompoundGemRequest>(eMessageItem_CompoundGem_C, {"entityid", "operate", "slot"}),
      plain<msg::item::MessageActivateExtraRequest>(eMessageItem_ActivateExtra_C, {"entityid"}),
      plain<msg::item::MessageGetShopInfoRequest>(eMessageItem_GetShopInfo_C, {"shopid"}),
      plain<msg::item::MessageRefreshShopRequest>(eMessageItem_RefreshShop_C, {"shopid"}),
      plain<msg::item::MessageBuyArticleRequest>(eMessageItem_BuyArticle_C, {"shopid", "index"}),
      plain<msg::item::MessageGetShopList>(eMessageItem_GetShopList_C),
      plain<msg::item::MessageCompoundEquipRequest>(eMessageItem_CompoundEquip_C, {"entityid", "operate"}),
      custom<itemTrumpUpLevelReq>(eMessageItem_TrumpUpLevel_C),
      plain<msg::item::MessageTrumpAwakeRequest>(eMessageItem_TrumpAwake_C, {"entityid"}),
      plain<msg::item::MessageTrumpAwakeReturnRequest>(eMessageItem_TrumpAwakeReturn_C, {"entityid"}),

      plain<msg::level::MessageGetChapterList>(eMessageLevel_ChapterList_C),
      plain<msg::level::MessageGetChapter>(eMessageLevel_Chapter_C, {"chapter"}),
      plain<msg::level::MessageDrawRewardsRequest>(eMessageLevel_DrawRewards_C, {"chapter", "stage"}),
      plain<msg::level::MessageLevelHosting>(eMessageLevel_Hosting_C, {"levelid", "times"}),
      plain<msg::level::MessageBuyLevelTimesRequest>(eMessageLevel_BuyLevelTimes_C, {"levelid"}),

      custom<QuestGetListReq>(eMessageQuest_GetQuestList_C),
      plain<msg::quest::MessageSubmitQuestRequest>(eMessageQuest_SubmitQuest_C, {"questid"}),
      plain<msg::quest::MessageDrawDailyQuestRewardsRequest>(eMessageQuest_DrawDailyRewards_C, {"stage"}),

      plain<msg::team::MessageGetTeamInfoRequest>(eMessageTeam_GetTeamInfo_C),
      plain<msg::team::MessageCreateTeamRequest>(eMessageTeam_CreatetTeam_C, {"heroid"}),
      plain<msg::team::MessageJoinTeamRequest>(eMessageTeam_JoinTeam_C, {"teamid"}),
      plain<msg::team::MessageFastJoinTeamRequest>(eMessageTeam_FastJoinTeam_C, {"heroid"}),
      plain<msg::team::MessageLeaveTeamRequest>(eMessageTeam_LeaveTeam_C),
      custom<MessageTeam_SetFormation_C>(eMessageTeam_SetFormation_C),
      plain<msg::team::MessageChooseHeroRequest>(eMessageTeam_ChooseHero_C, {"heroid"}),
      plain<msg::team::MessageGotRewardRequest>(eMessageTeam_GotReward_C),

      plain<msg::mail::MessageGetInBoxRequest>(eMessageMail_GetInBox_C),
      plain<msg::mail::MessageReadMailRequest>(eMessageMail_ReadMail_C, {"mailid"}),
      plain<msg::mail::MessageGotAttachmentRequest>(eMessageMail_GotAttachment_C, {"mailid"}),
      plain<msg::mail::MessageRemoveMailRequest>(eMessageMail_RemoveMail_C, {"mailid"}),

      plain<msg::social::MessageGetRelationRequest>(eMessageSocial_GetRelation_C),
      plain<msg::social::MessageGetInvitationRequest>(eMessageSocial_GetInvitation_C),
      plain<msg::social::MessageGetRecommendListRequest>(eMessageSocial_GetRecommendList_C),
      plain<msg::social::MessageSendFriendInvitation>(eMessageSocial_SendInvitation_CS, {"roleid"}),
      plain<msg::social::MessageConfirmInvitationRequest>(eMessageSocial_ConfirmInvitation_C, {"roleid", "result"}),
      plain<msg::social::MessageRemoveFriendRequest>(eMessageSocial_RemoveFriend_C, {"roleid"}),
      plain<msg::social::MessageGiftStrengthRequest>(eMessageSocial_Gift_C, {"roleid"}),
      plain<msg::social::MessageDrawStrengthRequest>(eMessageSocial_DrawStrength_C, {"roleid"}),

      plain<msg::arena::MessageGetArenaInfoRequest>(eMessageArena_ArenaInfo_C),
      plain<msg::arena::MessageGetPKRecordsRequest>(eMessageArena_PKRecords_C),
      plain<msg::arena::MessageClearPKCDRequest>(eMessageArena_ClearPKCD_C),
      plain<msg::arena::MessageBuyPKTimesRequest>(eMessageArena_BuyPKTimes_C, {"times"}),
      plain<msg::arena::MessageArenaArticleInfoRequest>(eMessageArena_ArenaArticleInfo_C),
      plain<msg::arena::MessageBuyArticleRequest>(eMessageArena_BuyArticle_C, {"articleid"}),

      plain<msg::tower::MessageGetTowerInfoRequest>(eMessageTower_TowerInfo_C),
      plain<msg::tower::MessageGetFloorInfoRequest>(eMessageTower_FloorInfo_C, {"lowfloor", "highfloor"}),
      plain<msg::tower::MessageGetTowerRoleInfoRequest>(eMessageTower_GetRoleInfo_C, {"floor", "roleid"}),
      plain<msg::tower::MessageGetFloorHostInfoRequest>(eMessageTower_FloorHostInfo_C, {"floor"}),
      plain<msg::tower::MessageDrawRewardsRequest>(eMessageTower_DrawRewards_C, {"area"}),
      plain<msg::tower::MessageStartHostRequest>(eMessageTower_StartHost_C, {"floor", "slot"}),
      plain<msg::tower::MessageCancelHostRequest>(eMessageTower_CancelHost_C),
      plain<msg::tower::MessageClearRobCDRequest>(eMessageTower_ClearRobCD_C),

      plain<msg::rich::MessageRichInfoRequest>(eMessageRich_RichInfo_C),
      plain<msg::rich::MessageRichDiceRequest>(eMessageRich_Dice_C, {"dicevalue"}),
      plain<msg::rich::MessageRichThrowDiceRequest>(eMessageRich_ThrowDice_C),
      plain<msg::rich::MessageOpenBoxRequest>(eMessageRich_OpenBox_C, {"index"}),
      plain<msg::rich::MessageDrawTerminalGiftRequest>(eMessageRich_DrawTerminalGift_C),
      plain<msg::rich::MessageJumpFloorRequest>(eMessageRich_JumpFloor_C),

      plain<msg::escort::MessageGetEscortInfoRequest>(eMessageEscort_GetEscortInfo_C),
      plain<msg::escort::MessageGetCargoInfoRequest>(eMessageEscort_GetCargoInfo_C),
      plain<msg::escort::MessageChooseFriendRequest>(eMessageEscort_ChooseFriend_C, {"helper"}),
      plain<msg::escort::MessageRefreshCargoRequest>(eMessageEscort_RefreshCargo_C),
      plain<msg::escort::MessageStartEscortRequest>(eMessageEscort_StartEscort_C),
      plain<msg::escort::MessageGetRewardRequest>(eMessageEscort_GetReward_C),
      plain<msg::escort::MessageGetRobRecordRequest>(eMessageEscort_GetRobRecord_C),
      plain<msg::escort::MessageDetectRequest>(eMessageEscort_Detect_C),
      plain<msg::escort::MessageGetDetectListRequest>(eMessageEscort_GetDetectList_C),
      plain<msg::escort::MessageInspireRequest>(eMessageEscort_Inspire_C),

      plain<msg::battle::MessageIntoLevelsRequest>(eMessageBattle_IntoLevels_C, {"level"}),
      custom<battleResultRequest>(eMessageBattle_Result_C),
      plain<msg::battle::MessageChallengeRequest>(eMessageBattle_Challenge_C, {"method", "place", "roleid"}),
      plain<msg::battle::MessageEnterGoldExpLevelRequest>(eMessageBattle_EnterGoldExpLevel_C, {"activity", "level"}),
      plain<msg::battle::MessageEnterTowerLevelRequest>(eMessageBattle_EnterTowerLevel_C, {"floor"}),
      plain<msg::battle::MessageStartTowerRobRequest>(eMessageBattle_StartTowerRob_C, {"floor", "slot"}),
      plain<msg::battle::MessageEnterRichLevelRequest>(eMessageBattle_EnterRichLevel_C),
      plain<msg::battle::MessageEnterGuardLevelRequest>(eMessageBattle_EnterGuardLevel_C, {"activity", "level"}),
      plain<msg::battle::MessageAttackBossRequest>(eMessageBattle_AttackBoss_C, {"activity", "levelid"}),
      plain<msg::battle::MessageStartRobRequest>(eMessageBattle_StartRob_C, {"owner"}),
      plain<msg::battle::MessageRevengeRequest>(eMessageBattle_Revenge_C, {"robber", "times", "helper", "robtimes"}),
      plain<msg::battle::MessageTeamBattleRequest>(eMessageBattle_TeamBattle_C),

      plain<msg::activity::MessageGetActivityListRequest>(eMessageActivity_GetActivityList_C),
      plain<msg::activity::MessageBuyGoldExpTimesRequest>(eMessageActivity_BuyGoldExpTimes_C, {"activity"}),
      plain<msg::activity::MessageAnswerActivityListRequest>(eMessageActivity_AnswerActivityList_C, {"activity"}),
      plain<msg::activity::MessageAnswerActivityRequest>(eMessageActivity_AnswerActivity_C,
                                                         {"activity", "questionid", "index"}),
      plain<msg::activity::MessageAnswerDrawRewardRequest>(eMessageActivity_AnswerGetReward_C, {"activity"}),
      plain<msg::activity::MessageHotPotReportRequest>(eMessageActivity_HotPotReport_C, {"type", "score", "activity"}),
      plain<msg::activity::MessageAnswerRewardListRequest>(eMessageActivity_AnswerRewardList_C, {"activity"}),
      plain<msg::activity::MessageGetBossInfoRequest>(eMessageActivity_GetBossInfo_C, {"activityid"}),
      plain<msg::activity::MessageDamageListRequest>(eMessageActivity_GetDamageList_C, {"activityid"}),
      plain<msg::activity::MessageBossReviveRequest>(eMessageActivity_BossRevive_C, {"activityid"}),
      plain<msg::activity::MessageBossInspireRequest>(eMessageActivity_BossInspire_C, {"activityid"}),
      plain<msg::activity::MessageEnterBossHall>(eMessageActivity_EnterBossHall_C, {"activityid"}),
      plain<msg::activity::MessageHotPotReportStartRequest>(eMessageActivity_HotPotReportStart_C, {"activityid"}),
      plain<msg::activity::MessageAnswerActivityStartRequest>(eMessageActivity_AnswerActivityStart_C, {"activityid"}),

      plain<msg::operation::MessageSigninRequest>(eMessageOperation_Signin_C),
      plain<msg::operation::MessageQuerySigninInfoRequest>(eMessageOperation_QuerySigninInfo_C),
      plain<msg::operation::MessageGetTotalSigninRewardRequest>(eMessageOperation_GetTotalSigninReward_C, {"day"}),
      plain<msg::operation::MessageGetSevenOnlineInfoRequest>(eMessageOperation_GetSevenOnlineInfo_C),
      plain<msg::operation::MessageGetSevenOnlineRewardRequest>(eMessageOperation_GetSevenOnlineReward_C, {"day"}),
      plain<msg::operation::MessageGetOperationInfoRequest>(eMessageOperation_GetOperationInfo_C),
      plain<msg::operation::MessageGetLevelupInfoRequest>(eMessageOperation_GetLevelupInfo_C, {"actid"}),
      plain<msg::operation::MessageDrawLevelupRewardsRequest>(eMessageOperation_DrawLevelupRewards_C,
                                                              {"actid", "index"}),
      plain<msg::operation::MessageCollectExchangeRequest>(eMessageOperation_CollectExchange_C, {"actid", "collectid"}),
      plain<msg::operation::MessageGetArenaRankInfoRequest>(eMessageOperation_GetArenaRankInfo_C, {"actid"}),
      plain<msg::operation::MessageDrawArenaRankRewardsRequest>(eMessageOperation_DrawArenaRankRewards_C,
                                                                {"actid", "index"}),
      plain<msg::operation::MessageGetGardenInfoRequest>(eMessageOperation_GetGardenInfo_C),
      plain<msg::operation::MessageGetGardenItemRewardRequest>(eMessageOperation_GetGardenItemReward_C, {"itemid"}),
      plain<msg::operation::MessageGetGardenRewardResquest>(eMessageOperation_GetGardenReward_C, {"rewardid"}),
  };
  return kBuilders;
}

}  // namespace

bool CommSendFactory::parse(SPackage* frame, MsgID id, CommArgs args) {
  const auto row = builders().find(id);
  if (row == builders().end() || !row->second.prototype) return true;
  const Builder& builder = row->second;

  const std::unique_ptr<Message> request(builder.prototype->New());
  ArgReader reader(args);
  for (const char* field : builder.fields) reader.fill(*request, field);
  if (builder.build) builder.build(*request, reader);
  if (const size_t position = reader.getMismatch()) {
    engine::logError("request %d is not sent: argument %zu is missing or does not fit", id, position);
    return false;
  }

  frame->setMsgId(id);
  return frame->writeProtoBufMsg(*request);
}

std::vector<MsgID> CommSendFactory::getIds() {
  std::vector<MsgID> ids;
  for (const auto& entry : builders()) ids.push_back(entry.first);
  return ids;
}

}  // namespace velmora
