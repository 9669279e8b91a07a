/*
 * Serves the daily quests and achievements: lists them, pays out those handed in and the stages of
 * the day's activity, and pushes progress. Which quests are open is not stored; openQuests works
 * it out afresh from the Task table, the player's level, today's counts and the saved
 * achievements. Deeds come in through countForQuests. After each request, follow compares the open
 * quests with what told() holds as last sent to the client, and sends the difference. That starts
 * only once listQuests has run for the role; greet and forget clear the entry on entering and
 * leaving.
 */
#include <map>
#include <unordered_set>

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/DailyRecords.h"
#include "Classes/model/rules/QuestRules.h"
#include "Classes/model/rules/Rewards.h"
#include "devkit/server/core/Deal.h"
#include "devkit/server/core/Kept.h"
#include "devkit/server/core/World.h"
#include "devkit/server/modules/Modules.h"
#include "devkit/server/modules/QuestGoals.h"
#include "devkit/server/modules/story/LevelPlay.h"
#include "quest.pb.h"

namespace server {
namespace {

using namespace velmora;
namespace quest = msg::quest;

enum class Kind : int { Daily = 1, Achievement = 2 };

/// What the player has done for good: the achievements handed in and the people talked to, each looked up at once
/// however long their saved lists grew.
class Done {
 public:
  explicit Done(const Player& player)
      : achieved_(player.data.quests().achieved().begin(), player.data.quests().achieved().end()),
        talked_(player.data.quests().npcs_talked().begin(), player.data.quests().npcs_talked().end()) {}

  bool achieved(int questId) const { return questId > 0 && achieved_.contains(static_cast<uint32_t>(questId)); }
  bool talkedTo(int npc) const { return npc > 0 && talked_.contains(static_cast<uint32_t>(npc)); }

 private:
  std::unordered_set<uint32_t> achieved_;
  std::unordered_set<uint32_t> talked_;
};

/// The goals that follow from the player as he stands; the others are counted as they are done.
uint32_t standing(const Player& player, const Done& done, const TaskCfg& row) {
  // The yes-or-no goals yield 1 or 0, since the bool turns into the counter: a cleared level gives
  // 1, which reaches a goal number of 1 but not of 2.
  switch (static_cast<QuestGoal>(row.getGoal())) {
    case QuestGoal::LevelCleared: {
      const auto& levels = row.getGoal_limit();
      return !levels.empty() && levels.front() > 0 && gradeOf(player, static_cast<uint32_t>(levels.front())) > 0;
    }
    case QuestGoal::RoleLevel: return player.level();
    case QuestGoal::HeroesOwned: return static_cast<uint32_t>(player.data.heroes_size());
    case QuestGoal::StoryStars: return player.get(Property::LevelStars);
    case QuestGoal::TowerFloor: return player.data.tower().cleared();
    case QuestGoal::NpcTalks: {
      const auto& npcs = row.getGoal_limit();
      return !npcs.empty() && done.talkedTo(npcs.front());
    }
    default: {
      // Goals without a case of their own read the running total that countForQuests adds to; one
      // never counted has no entry and stands at 0.
      const auto& totals = player.data.quests().totals();
      const auto total = totals.find(static_cast<uint32_t>(row.getGoal()));
      return total == totals.end() ? 0 : total->second;
    }
  }
}

uint32_t counterOf(const Player& player, const Done& done, const TaskCfg& row) {
  // A daily quest reads today's count of its goal even where standing has a case for that goal, so
  // a daily quest on RoleLevel would not see the player's level.
  if (static_cast<Kind>(row.getType()) == Kind::Daily) {
    return player.today(kQuestGoals, static_cast<uint32_t>(row.getGoal()));
  }
  return standing(player, done, row);
}

bool isHandedInToday(const Player& player, const TaskCfg& row) {
  return static_cast<Kind>(row.getType()) == Kind::Daily &&
         player.today(kQuestsHandedIn, static_cast<uint32_t>(row.getId())) > 0;
}

/// Whether the quest stands open to the player: given, and not yet handed in.
bool isOpen(const Player& player, const Done& done, const TaskCfg& row) {
  if (std::cmp_less(player.level(), row.getLevel())) return false;
  switch (static_cast<Kind>(row.getType())) {
    case Kind::Daily: return player.today(kQuestsHandedIn, static_cast<uint32_t>(row.getId())) == 0;
    case Kind::Achievement:
      // An achievement waits for its predecessor: with a pre_id of 5 it opens once 5 is handed in,
      // and a pre_id of 0 means it has none.
      return !done.achieved(row.getId()) && (row.getPre_id() == 0 || done.achieved(row.getPre_id()));
  }
  // A row of a type outside Kind is never open, so it can be neither listed nor handed in.
  return false;
}

bool isComplete(const Player& player, const Done& done, const TaskCfg& row) {
  // A goal number below 1 counts as 1, so with 0 in the table a counter of 0 is not yet enough.
  // The clamp also keeps a negative number from wrapping to a huge one in the cast.
  return counterOf(player, done, row) >= static_cast<uint32_t>(std::max(row.getGoal_num(), 1));
}

/// The open quests with their counters, by id.
std::map<uint32_t, uint32_t> openQuests(const Player& player) {
  std::map<uint32_t, uint32_t> open;
  const Done done(player);
  for (const TaskCfg* row : cfgRows<TaskCfg>()) {
    if (isOpen(player, done, *row)) open[static_cast<uint32_t>(row->getId())] = counterOf(player, done, *row);
  }
  return open;
}

void describe(const TaskCfg& row, uint32_t counter, quest::QuestInfoBase& info) {
  info.set_type(static_cast<uint32_t>(row.getType()));
  info.set_questid(static_cast<uint32_t>(row.getId()));
  info.set_timestamp(0);
  info.set_counter(counter);
}

// The points are not stored but summed from the daily quests handed in today, so changing a row's
// value also changes points already earned. A negative value adds nothing.
uint32_t activityPoints(const Player& player) {
  uint32_t points = 0;
  for (const TaskCfg* row : cfgRows<TaskCfg>()) {
    if (isHandedInToday(player, *row)) {
      points += static_cast<uint32_t>(std::max(row->getValue(), 0));
    }
  }
  return points;
}

/// What each client that holds the lists was last told, so that only what changed is pushed.
struct Told {
  int day = 0;
  std::map<uint32_t, uint32_t> counters;
};
Kept<uint64_t, Told>& told() {
  static Kept<uint64_t, Told> byRole;
  return byRole;
}

void listQuests(Call& call) {
  const Player& player = call.player();
  const std::map<uint32_t, uint32_t> open = openQuests(player);

  quest::MessageDailyQuestList daily;
  quest::MessageAchievementList achievements;
  uint32_t drawn = 0;
  for (uint32_t stage = 0; stage < rules::kActivityStagePoints.size(); ++stage) {
    if (player.today(kQuestStagesDrawn, stage)) drawn |= rules::activityStageBit(stage);
  }
  daily.set_status(drawn);
  for (const TaskCfg* row : cfgRows<TaskCfg>()) {
    const auto questId = static_cast<uint32_t>(row->getId());
    if (isHandedInToday(player, *row)) daily.add_donelist(questId);
    const auto counter = open.find(questId);
    if (counter == open.end()) continue;
    describe(*row, counter->second,
             static_cast<Kind>(row->getType()) == Kind::Daily ? *daily.add_doinglist() : *achievements.add_doinglist());
  }
  call.send(daily);
  call.send(achievements);
  // Day and counters are set together, as follow compares the counters only within the same day.
  told().edit(call, player.data.id()) = {player.data.day(), open};
}

void handIn(Call& call, const quest::MessageSubmitQuestRequest& request) {
  Player& player = call.player();
  const TaskCfg* row = cfgRow<TaskCfg>(request.questid());
  const Done done(player);
  require(row && isOpen(player, done, *row), quest::eErrorcodeQuest_QuestIsntDoing);
  require(isComplete(player, done, *row), quest::eErrorcodeQuest_QuestIsntComplete);
  const Goods rewards = rules::readRewards(row->getReward());
  // Reward text that yields no goods stops the request before the quest is marked; a row with no
  // reward text may be handed in for nothing.
  require(!rewards.empty() || row->getReward().empty(), quest::eErrorcodeQuest_QuestConfigError);

  // This mark is what closes the quest: isOpen reads it for both kinds, so a second request for
  // the same id ends at QuestIsntDoing.
  if (static_cast<Kind>(row->getType()) == Kind::Daily) {
    player.countToday(kQuestsHandedIn, request.questid());
  } else {
    player.data.mutable_quests()->add_achieved(request.questid());
  }
  spendAndGrant(call, {.grant = rewards});

  quest::MessageSubmitQuestResponse reply;
  reply.set_questid(request.questid());
  call.send(reply);
}

void drawStage(Call& call, const quest::MessageDrawDailyQuestRewardsRequest& request) {
  Player& player = call.player();
  const uint32_t stage = request.stage();
  // The stage's points serve three times: 0 rejects the stage, the day's sum must reach them, and
  // they are the key of the prize row, so a stage of 60 points takes its reward from row 60.
  const uint32_t needed = rules::activityStagePoints(stage);
  require(needed > 0, quest::eErrorcodeQuest_StageInvalid);
  require(player.today(kQuestStagesDrawn, stage) == 0, quest::eErrorcodeQuest_HavebeenDrawed);
  require(activityPoints(player) >= needed, quest::eErrorcodeQuest_ScoreNotEnough);
  const TaskValue_rewardCfg& prize =
      need(cfgRow<TaskValue_rewardCfg>(static_cast<int>(needed)), quest::eErrorcodeQuest_DropIDInvalid);
  const Goods rewards = rules::readRewards(prize.getReward());
  require(!rewards.empty(), quest::eErrorcodeQuest_DropIDInvalid);

  player.countToday(kQuestStagesDrawn, stage);
  spendAndGrant(call, {.grant = rewards});

  quest::MessageDrawDailyQuestRewardsResponse reply;
  reply.set_stage(stage);
  call.send(reply);
}

/// Tells a client that holds the lists what the request has changed: new quests, progress, or after the day's change
/// the whole daily list.
void follow(Call& call, uint16_t request) {
  if (!call.session.player) return;
  const Player& player = call.player();

  // No entry means the client has not asked for the lists since it entered; after a list request
  // it has just been told everything.
  const Told* known = told().find(player.data.id());
  if (!known || request == eMessageQuest_GetQuestList_C) return;
  if (known->day != player.data.day()) return listQuests(call);

  const std::map<uint32_t, uint32_t> open = openQuests(player);
  if (open == known->counters) return;
  // A quest that has left the open set gets no message and only drops out of the kept counters. If
  // achievement 5 is handed in and 6 has it as pre_id, 5 goes silently and 6 is announced as new,
  // provided the level allows.
  for (const auto& [questId, counter] : open) {
    const TaskCfg& row = *cfgRow<TaskCfg>(questId);
    const auto before = known->counters.find(questId);
    if (before == known->counters.end()) {
      quest::MessageAcceptQuest notice;
      describe(row, counter, *notice.mutable_questinfo());
      call.send(notice);
    } else if (before->second != counter) {
      quest::MessageQuestProgress notice;
      notice.mutable_progress()->set_questid(questId);
      notice.mutable_progress()->set_counter(counter);
      call.send(notice);
    }
  }
  told().edit(call, player.data.id()).counters = open;
}

/// A client that enters hears of the quests that wait to be handed in, which its town marks, before it asks for the
/// lists.
void greet(Call& call) {
  const Player& player = call.player();
  const Done done(player);
  for (const auto& [questId, counter] : openQuests(player)) {
    if (!isComplete(player, done, *cfgRow<TaskCfg>(questId))) continue;
    quest::MessageQuestProgress notice;
    notice.mutable_progress()->set_questid(questId);
    notice.mutable_progress()->set_counter(counter);
    call.send(notice);
  }
  told().erase(call, player.data.id());
}

void forget(Call& call) { told().erase(call, call.player().data.id()); }

}  // namespace

// A deed is counted twice, for today and for good: daily quests read the first, achievements on
// goals without a case in standing the second. Calls with times 1 and 2 reach a goal number of 3,
// but for a daily quest only within one day.
void countForQuests(Player& player, QuestGoal goal, uint32_t times) {
  const auto key = static_cast<uint32_t>(goal);
  player.countToday(kQuestGoals, key, times);
  (*player.data.mutable_quests()->mutable_totals())[key] += times;
}

void addQuestRoutes(Routes& routes) {
  routes.add(eMessageQuest_GetQuestList_C, listQuests);
  routes.add(eMessageQuest_SubmitQuest_C, handIn);
  routes.add(eMessageQuest_DrawDailyRewards_C, drawStage);
  routes.afterEach.emplace_back(follow);
  routes.onEnter.emplace_back(greet);
  routes.onLeave.emplace_back(forget);
}

VELMORA_SERVER_ROUTES(addQuestRoutes);

}  // namespace server
