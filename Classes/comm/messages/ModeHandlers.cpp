/*
 * Registers handlers for the level, battle, team, arena, tower, rich and escort messages, with one
 * add function for each protobuf package. Each function opens only its own msg namespace, which
 * keeps equal names apart: MessageDrawRewardsResponse exists in both level and tower. Replies that
 * start a battle are passed to the listeners untouched, while the other replies go to a model
 * found through an accessor such as story or teamwar. The end of hosting in the tower is a bare
 * notice whose body is not read.
 */
#include "Classes/comm/messages/HandlerTable.h"
#include "Classes/model/dataInfo/minigame/RichInfo.h"
#include "Classes/model/dataInfo/modes/EscortInfo.h"
#include "Classes/model/dataInfo/modes/TeamwarInfo.h"
#include "Classes/model/dataInfo/pvp/ArenaInfo.h"
#include "Classes/model/dataInfo/pvp/TowerInfo.h"
#include "Classes/model/dataInfo/shop/ShopInfo.h"
#include "Classes/model/dataInfo/story/BattleInfo.h"
#include "Classes/model/dataInfo/story/StoryInfo.h"
#include "arena.pb.h"
#include "battle.pb.h"
#include "escort.pb.h"
#include "level.pb.h"
#include "rich.pb.h"
#include "team.pb.h"
#include "tower.pb.h"

namespace velmora {
namespace {

// Each line picks the story model's sync overload for its reply type. Since sync accepts only
// operations that return void, listeners get the decoded reply itself.
void addLevel(HandlerTable& table) {
  using namespace msg::level;
  table.sync<MessageAllChapterList>(eMessageLevel_ChapterList_S, story);
  table.sync<MessageChapterInfo>(eMessageLevel_Chapter_S, story);
  table.sync<MessageDrawRewardsResponse>(eMessageLevel_DrawRewards_S, story);
  table.sync<MessageHostingRewards>(eMessageLevel_Hosting_S, story);
  table.sync<MessageBuyLevelTimesResponse>(eMessageLevel_BuyLevelTimes_S, story);
}

// Replies passed on here change no model, so listeners must take what they need from the decoded
// message. The result alone goes into a model, lastBattle, and the return type of
// proProtocolBattleResult decides what its listeners see.
void addBattle(HandlerTable& table) {
  using namespace msg::battle;
  table.pass<MessageIntoLevelsResponse>(eMessageBattle_IntoLevels_S);
  table.apply<MessageBattleResultResponse>(eMessageBattle_Result_S, lastBattle, &BattleInfo::proProtocolBattleResult);
  table.pass<MessageChallengeResponse>(eMessageBattle_Challenge_S);
  table.pass<MessageEnterGoldExpLevelResponse>(eMessageBattle_EnterGoldExpLevel_S);
  table.pass<MessageEnterTowerLevelResponse>(eMessageBattle_EnterTowerLevel_S);
  table.pass<MessageStartTowerRobResponse>(eMessageBattle_StartTowerRob_S);
  table.pass<MessageEnterRichLevelResponse>(eMessageBattle_EnterRichLevel_S);
  table.pass<MessageEnterGuardLevelResponse>(eMessageBattle_EnterGuardLevel_S);
  table.pass<MessageAttackBossResponse>(eMessageBattle_AttackBoss_S);
  table.pass<MessageStartRobResponse>(eMessageBattle_StartRob_S);
  table.pass<MessageRevengeResponse>(eMessageBattle_Revenge_S);
  table.pass<MessageTeamBattleResponse>(eMessageBattle_TeamBattle_S);
}

void addTeam(HandlerTable& table) {
  using namespace msg::team;
  table.sync<MessageGetTeamInfoResponse>(eMessageTeam_GetTeamInfo_S, teamwar);
  table.sync<MessageCreateTeamResponse>(eMessageTeam_CreatetTeam_S, teamwar);
  table.sync<MessageJoinTeamResponse>(eMessageTeam_JoinTeam_S, teamwar);
  table.sync<MessageFastJoinTeamResponse>(eMessageTeam_FastJoinTeam_S, teamwar);
  table.sync<MessageLeaveTeamResponse>(eMessageTeam_LeaveTeam_S, teamwar);
  table.sync<MessageSetFormationResponse>(eMessageTeam_SetFormation_S, teamwar);
  table.sync<MessageChooseHeroResponse>(eMessageTeam_ChooseHero_S, teamwar);
  table.sync<MessageNotifyMemberInfo>(eMessageTeam_NotifyMemberInfo_S, teamwar);
  table.sync<MessageGotRewardResponse>(eMessageTeam_GotReward_S, teamwar);
  // This id and the next differ by one letter, and so do their types. The table's add asserts that
  // the id equals the one in the reply's default instance, so a mixed-up pair stops the program at
  // registration when asserts are compiled in.
  table.sync<MessageNotifyBattleTimes>(eMessageTeam_NotifyBattleTimes, teamwar);
  table.sync<MessageNotifyBattleTime>(eMessageTeam_NotifyBattleTime, teamwar);
}

void addArena(HandlerTable& table) {
  using namespace msg::arena;
  table.apply<MessageGetArenaInfoResponse>(eMessageArena_ArenaInfo_S, arena, &ArenaInfo::parse);
  table.apply<MessageGetPKRecordsResponse>(eMessageArena_PKRecords_S, arena, &ArenaInfo::setPKRecords);
  // The setter takes the cdtime field and not the whole reply, so apply does not fit and a lambda
  // unpacks it. The lambda returns nothing, which leaves the decoded reply to the listeners.
  table.on<MessageClearPKCDResponse>(eMessageArena_ClearPKCD_S,
                                     [](const auto& reply) { arena().setCdTime(reply.cdtime()); });
  table.apply<MessageBuyPKTimesResponse>(eMessageArena_BuyPKTimes_S, arena, &ArenaInfo::setBuyTimes);
  table.apply<MessageDanRewardsNotify>(eMessageArena_DanRewards_S, arena, &ArenaInfo::parseDanRewards);
  // The arena's article replies go to the same shops model as those of the item package.
  // MessageBuyArticleResponse is here the type from msg::arena, distinct from its namesake in
  // msg::item, so shops needs a sync overload for each.
  table.sync<MessageArenaArticleInfoResponse>(eMessageArena_ArenaArticleInfo_S, shops);
  table.sync<MessageBuyArticleResponse>(eMessageArena_BuyArticle_S, shops);
}

void addTower(HandlerTable& table) {
  using namespace msg::tower;
  table.sync<MessageGetTowerInfoResponse>(eMessageTower_TowerInfo_S, tower);
  table.sync<MessageGetFloorInfoResponse>(eMessageTower_FloorInfo_S, tower);
  table.sync<MessageGetTowerRoleInfoResponse>(eMessageTower_GetRoleInfo_S, tower);
  table.sync<MessageGetFloorHostInfoResponse>(eMessageTower_FloorHostInfo_S, tower);
  table.sync<MessageDrawRewardsResponse>(eMessageTower_DrawRewards_S, tower);
  table.sync<MessageStartHostResponse>(eMessageTower_StartHost_S, tower);
  table.sync<MessageCancelHostResponse>(eMessageTower_CancelHost_S, tower);
  table.sync<MessageClearRobCDResponse>(eMessageTower_ClearRobCD_S, tower);
  // Calls the sync overload that takes no arguments. With onNotice there is no prototype and
  // listeners get empty user data, so anything they want to know about the end of hosting has to
  // come from elsewhere, such as the tower model.
  table.onNotice(eMessageTower_EndHost_S, [] { tower().sync(); });
}

void addRich(HandlerTable& table) {
  using namespace msg::rich;
  table.sync<MessageRichInfoResponse>(eMessageRich_RichInfo_S, diceBoard);
  table.sync<MessageRichGotoSlot>(eMessageRich_GotoSlot_S, diceBoard);
  table.sync<MessageRichDiceChange>(eMessageRich_DiceChange_S, diceBoard);
  table.sync<MessageRichDiceResponse>(eMessageRich_Dice_S, diceBoard);
  table.sync<MessageRichThrowDiceResponse>(eMessageRich_ThrowDice_S, diceBoard);
  table.sync<MessageOpenBoxResponse>(eMessageRich_OpenBox_S, diceBoard);
  table.sync<MessageRandEventIDNotify>(eMessageRich_RandEventID_S, diceBoard);
  table.sync<MessageDrawTerminalGiftResponse>(eMessageRich_DrawTerminalGift_S, diceBoard);
  table.sync<MessageJumpFloorResponse>(eMessageRich_JumpFloor_S, diceBoard);
}

// All escort replies go to the name processMsg, and the explicit Reply argument picks the version
// whose parameter matches. The table's own sync does not fit, because it looks for a member called
// sync. The result type is deduced line by line, so two versions may hand different things to
// their listeners.
void addEscort(HandlerTable& table) {
  using namespace msg::escort;
  table.apply<MessageGetEscortInfoResponse>(eMessageEscort_GetEscortInfo_S, escort, &EscortInfo::processMsg);
  table.apply<MessageGetCargoInfoResponse>(eMessageEscort_GetCargoInfo_S, escort, &EscortInfo::processMsg);
  table.apply<MessageChooseFriendResponse>(eMessageEscort_ChooseFriend_S, escort, &EscortInfo::processMsg);
  table.apply<MessageRefreshCargoResponse>(eMessageEscort_RefreshCargo_S, escort, &EscortInfo::processMsg);
  table.apply<MessageStartEscortResponse>(eMessageEscort_StartEscort_S, escort, &EscortInfo::processMsg);
  table.apply<MessageGetRewardResponse>(eMessageEscort_GetReward_S, escort, &EscortInfo::processMsg);
  table.apply<MessageGetRobRecordResponse>(eMessageEscort_GetRobRecord_S, escort, &EscortInfo::processMsg);
  table.apply<MessageDetectResponse>(eMessageEscort_Detect_S, escort, &EscortInfo::processMsg);
  table.apply<MessageGetDetectListResponse>(eMessageEscort_GetDetectList_S, escort, &EscortInfo::processMsg);
  table.apply<MessageNotifyCargoResult>(eMessageEscort_NotifyCargoResult_S, escort, &EscortInfo::processMsg);
  table.apply<MessageNotifyRobTimes>(eMessageEscort_NotifyRobTimes_S, escort, &EscortInfo::processMsg);
  table.apply<MessageInspireResponse>(eMessageEscort_Inspire_S, escort, &EscortInfo::processMsg);
  table.apply<MessageNotifyRobbedTimes>(eMessageEscort_NotifyRobbedTimes_S, escort, &EscortInfo::processMsg);
}

}  // namespace

// The table keeps one handler for an id, and registering the id again silently replaces the first.
// The order of these calls therefore matters only if two of them register the same id.
void addModeHandlers(HandlerTable& table) {
  addLevel(table);
  addBattle(table);
  addTeam(table);
  addArena(table);
  addTower(table);
  addRich(table);
  addEscort(table);
}

}  // namespace velmora
