/*
 * Registers handlers for the utility, role, hero, scene, social and mail messages. Replies mostly
 * go to a model through apply or sync, which fetch it through an accessor on each arrival. Three
 * other routes are used: pass leaves the decoded message to the listeners, raiseOn also sends it
 * out as an event for code above the network layer, and a few lambdas build user data or update a
 * second model. Whatever a handler returns is what listeners see, so a change of return type
 * reaches them too.
 */
#include "Classes/base/Events.h"
#include "Classes/base/NotifyMgr.h"
#include "Classes/comm/SessionEvents.h"
#include "Classes/comm/messages/HandlerTable.h"
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/model/dataInfo/hero/SoulInfo.h"
#include "Classes/model/dataInfo/pvp/RankInfo.h"
#include "Classes/model/dataInfo/role/OpenFuncInfo.h"
#include "Classes/model/dataInfo/role/RoleInfo.h"
#include "Classes/model/dataInfo/role/SceneInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/dataInfo/shop/CoinExchangeInfo.h"
#include "Classes/model/dataInfo/shop/GachaInfo.h"
#include "Classes/model/dataInfo/social/ChatInfo.h"
#include "Classes/model/dataInfo/social/FriendsInfo.h"
#include "Classes/model/dataInfo/social/MailInfo.h"
#include "Classes/model/dataInfo/social/UtilsInfo.h"
#include "Classes/model/vo/shop/GachaResultVO.h"
#include "hero.pb.h"
#include "mail.pb.h"
#include "role.pb.h"
#include "scene.pb.h"
#include "social.pb.h"
#include "utils.pb.h"

namespace velmora {
namespace {

using engine::ValueMap;

void addUtils(HandlerTable& table) {
  using namespace msg::utils;
  // Listeners get a map in place of the reply: a reply with result 5 and cmd 300 arrives as code 5
  // and msgid 300. The two keys are the only names these values have, so a listener that looks
  // them up depends on the exact spelling.
  table.on<MessageUtilsErrorcode>(eMessageUtils_Errorcode_S, [](const auto& reply) {
    return ValueMap{{"code", reply.result()}, {"msgid", reply.cmd()}};
  });
  table.pass<MessageUtilsPing>(eMessageUtils_Ping_CS);
  table.pass<MessageUtilsEcho>(eMessageUtils_Echo_CS);
  table.apply<MessageUtilsBulletin>(eMessageUtils_Bulletin_S, bulletins, &UtilsInfo::parse);
  table.pass<MessageUtilsSkipday>(eMessageUtils_Skipday_S);
  table.apply<MessageExchangeGiftTicketResponse>(eMessageUtils_ExchangeTicket_S, bulletins, &UtilsInfo::parse);
  // The empty function gives this id an entry in the table though there is nothing to do: the body
  // is not read and listeners get empty user data.
  table.onNotice(eMessage_Test, [] {});
}

// Adapts a class that hands out its instance as a pointer to the plain function returning a
// reference that apply expects. The pointer is dereferenced without a check, so getInstance must
// not return null. It is called on each arrival and not at registration.
template <class Manager>
Manager& instanceOf() {
  return *Manager::getInstance();
}

/// For a message whose handler lives above the network layer (the guides and the dialogues): it arrives as an event.
template <class Reply>
void raiseOn(HandlerTable& table, MsgID id) {
  // The lambda returns nothing, so the event does not replace the usual route: once it has been
  // raised, the table's listeners still get the decoded reply.
  table.on<Reply>(id, [](const Reply& reply) { events::raise(events::Arrived<Reply>{reply}); });
}

void addRole(HandlerTable& table) {
  using namespace msg::role;
  table.apply<MessageRoleList>(eMessageRole_RoleList_S, account, &UserRoleInfo::parseRoleList);
  table.apply<MessageCreateRoleResponse>(eMessageRole_CreateRole_S, account, &UserRoleInfo::parseCreateRole);
  table.apply<MessageRoleDetailInfo>(eMessageRole_RoleDetail_S, account, &UserRoleInfo::parseRoleDetail);
  table.apply<MessageRolePropChange>(eMessageRole_PropChange_S, account, &UserRoleInfo::parseRolePropChange);
  table.apply<MessageRoleExpChange>(eMessageRole_ExpChange_S, account, &UserRoleInfo::parseRoleExpChange);
  table.pass<MessageCheckRolenameResponse>(eMessageRole_CheckRolename_S);
  table.apply<MessageGetOpenSystemResponse>(eMessageRole_GetOpenSystem_S, features,
                                            &OpenFuncInfo::proProtocolOpenFuncInfo);
  table.apply<MessageNotifyOpenSystem>(eMessageRole_NotifyOpenSystem_S, features,
                                       &OpenFuncInfo::proProtocolOpenFuncNotify);
  // NotifyMgr is reached through instanceOf, since apply needs a function that returns a reference
  // to the model.
  table.apply<MessageSendNotifyList>(eMessageRole_NotifyList_S, instanceOf<NotifyMgr>,
                                     &NotifyMgr::proProtocolNotifyList);
  table.sync<MessageRoleChat>(eMessageRole_Chat_CS, chat);
  table.apply<MessageRoleGachaInfoResponse>(eMessageRole_GachaInfo_S, gacha, &GachaInfo::processMsg);
  table.apply<MessageRoleGachaResponse>(eMessageRole_Gacha_S, gacha, &GachaInfo::processMsg);
  table.apply<MessageDailyDoTimesResponse>(eMessageRole_DailyDoTimes_S, player, &RoleDetailVO::parse);
  table.apply<MessageBuyStrengthResponse>(eMessageRole_BuyStrength_S, player, &RoleDetailVO::updateTimes);
  table.sync<MessageGetRoleInfoResponse>(eMessageRole_GetRoleInfo_S, otherRoles);
  table.sync<MessageGetRankListResponse>(eMessageRole_GetRankList_S, rankings);
  table.apply<MessageGetVipLVRewardInfoResponse>(eMessageRole_GetVipLVRewardInfo_S, account,
                                                 &UserRoleInfo::parseVipLvReward);
  // The name parseVipLvReward also serves the info reply above. Here the model and the void result
  // are spelled out, which fixes the operation's type completely instead of leaving it to
  // deduction. As it returns void, listeners get the decoded reply.
  table.apply<MessageGetVipLVRewardResponse, UserRoleInfo, void>(eMessageRole_GetVipLVReward_S, account,
                                                                 &UserRoleInfo::parseVipLvReward);
  raiseOn<MessageGetTiroGuideInfoResponse>(table, eMessageRole_GetTiroGuideInfo_S);
  raiseOn<MessageUpdateTiroGuideResponse>(table, eMessageRole_UpdateTiroGuide_S);
  table.apply<MessageGetSoulInfoResponse>(eMessageRole_GetSoulInfo_S, souls, &SoulInfo::processMsg);
  // Unlike the soul info reply above, this one also recomputes the attributes of every hero and
  // not of a single one. The souls model must take the reply first, or the heroes would be
  // recomputed before the activation is stored. Any result of processMsg is dropped, so listeners
  // get the decoded reply.
  table.on<MessageActivateSoulResponse>(eMessageRole_ActivateSoul_S, [](const auto& reply) {
    souls().processMsg(reply);
    heroes().updateAllHeroAttrs();
  });
  raiseOn<MessageGetDialogueResponse>(table, eMessageRole_GetDialogue_S);
  raiseOn<MessageUpdateDialogueResponse>(table, eMessageRole_UpdateDialogue_S);
  // Registered here because its type belongs to msg::role, but it goes to the friends model, which
  // also takes the messages in addSocial.
  table.sync<MessageQueryRoleStatusResponse>(eMessageRole_QueryRoleStatus_S, friends);
  table.apply<MessageBuySkillPointResponse>(eMessageRole_BuySkillPoint_S, account, &UserRoleInfo::parseBuySkillPoint);
  table.apply<MessageExchangeGamecoinResponse>(eMessageRole_ExchangeGamecoin_S, coinExchange,
                                               &CoinExchangeInfo::parseExchangeGamecoin);
}

void addHero(HandlerTable& table) {
  using namespace msg::hero;
  table.apply<MessageHeroListResponse>(eMessageHero_HeroList_S, heroes, &HeroInfo::processHeroList);
  // Only decoded: this handler adds no hero to the model and gives listeners empty user data. A
  // new hero has its own message below, handled by processNewHero.
  table.check<MessageCompoundHeroResponse>(eMessageHero_Compound_S);
  table.apply<MessageChangeStateResponse>(eMessageHero_ChangeState_S, heroes, &HeroInfo::processChangeState);
  table.apply<MessageSetLeaderResponse>(eMessageHero_SetLeader_S, heroes, &HeroInfo::processSetLeader);
  table.apply<MessageSetFormationResponse>(eMessageHero_SetFormation_S, heroes, &HeroInfo::processSetFormation);
  table.apply<MessageHeroEvolveResponse>(eMessageHero_Evolve_S, heroes, &HeroInfo::processHeroEvolve);
  table.apply<MessageHeroUpgradeResponse>(eMessageHero_Upgrade_S, heroes, &HeroInfo::processHeroUpgrade);
  table.apply<MessageNewHeroNotify>(eMessageHero_NewHero_S, heroes, &HeroInfo::processNewHero);
  table.apply<MessageSkillUpLevelResponse>(eMessageHero_SkillUpLevel_S, heroes, &HeroInfo::processSkillUpLevel);
  table.apply<MessageNewSkillNotify>(eMessageHero_NewSkill_S, heroes, &HeroInfo::processNewSkill);
}

// The table stores the accessor sharedScene and not a reference to a scene, so each message goes
// to whatever model the accessor returns at that moment.
void addScene(HandlerTable& table) {
  using namespace msg::scene;
  table.sync<MessageEnterScene>(eMessageScene_EnterScene_S, sharedScene);
  table.sync<MessageMoveInScene>(eMessageScene_Movement_CS, sharedScene);
  table.sync<MessageUnitList>(eMessageScene_UnitList_S, sharedScene);
  table.sync<MessageUnitEnter>(eMessageScene_UnitEnter_S, sharedScene);
  table.sync<MessageUnitLeave>(eMessageScene_UnitLeave_S, sharedScene);
}

void addSocial(HandlerTable& table) {
  using namespace msg::social;
  table.sync<MessageGetRelationResponse>(eMessageSocial_GetRelation_S, friends);
  table.sync<MessageGetInvitationResponse>(eMessageSocial_GetInvitation_S, friends);
  table.sync<MessageGetRecommendListResponse>(eMessageSocial_GetRecommendList_S, friends);
  table.sync<MessageSendFriendInvitation>(eMessageSocial_SendInvitation_CS, friends);
  table.sync<MessageConfirmInvitationResponse>(eMessageSocial_ConfirmInvitation_S, friends);
  table.sync<MessageRemoveFriendNotify>(eMessageSocial_RemoveFriend_S, friends);
  table.sync<MessageGiftStrengthResponse>(eMessageSocial_Gift_S, friends);
  table.sync<MessageDrawStrengthResponse>(eMessageSocial_DrawStrength_S, friends);
  table.sync<MessageNewFriendNotify>(eMessageSocial_NewFriend_S, friends);
  table.sync<MessageRecvInvitationNotify>(eMessageSocial_RecvInvitation_S, friends);
  table.sync<MessageRecvGiftStrengthNotify>(eMessageSocial_RecvGift_S, friends);
}

// A further mail message takes a void sync overload in the model behind mailbox and a line here.
// Without the overload the build fails; an id that does not belong to the reply type trips the
// assert in the table's add, where asserts are compiled in.
void addMail(HandlerTable& table) {
  using namespace msg::mail;
  table.sync<MessageGetInBoxResponse>(eMessageMail_GetInBox_S, mailbox);
  table.sync<MessageNewMailNotify>(eMessageMail_NewMail_S, mailbox);
  table.sync<MessageReadMailResponse>(eMessageMail_ReadMail_S, mailbox);
  table.sync<MessageGotAttachmentResponse>(eMessageMail_GotAttachment_S, mailbox);
  table.sync<MessageRemoveMailNotify>(eMessageMail_RemoveMail_S, mailbox);
}

}  // namespace

// Only fills the table; no model is touched until a message arrives, so this can run before the
// models hold data.
void addPlayerHandlers(HandlerTable& table) {
  addUtils(table);
  addRole(table);
  addHero(table);
  addScene(table);
  addSocial(table);
  addMail(table);
}

}  // namespace velmora
