/*
 * Answers the client's requests about story chapters: what is completed, the grades and day counts
 * of the levels, the star boxes, sweeps of levels already won, and bought entries. It works on the
 * player's saved story, which keeps grades by level and a mask of drawn boxes by chapter, and on
 * day counters keyed by level id. Entries, costs and wins are worked out in LevelPlay. A sweep
 * runs winStoryLevel once a round, and that call pays the strength, uses the entry and grants the
 * loot.
 */
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/model/rules/StoryRules.h"
#include "Classes/model/rules/VipRules.h"
#include "devkit/server/core/ListRoom.h"
#include "devkit/server/modules/Modules.h"
#include "devkit/server/modules/story/LevelPlay.h"
#include "level.pb.h"

namespace server {
namespace {

using namespace velmora;
namespace level = msg::level;

void listChapters(Call& call) {
  level::MessageAllChapterList reply;
  ListRoom room(reply);
  // A saved chapter counts as known while the chapter table has a row for it.
  listKnown(room, call.player().data.story().completed_chapters(), *reply.mutable_list(),
            [](uint32_t chapter) { return cfgRow<AreaCfg>(static_cast<int>(chapter)) != nullptr; });
  call.send(reply);
}

/// Lists the passed levels only.
void getChapter(Call& call, const level::MessageGetChapter& request) {
  const AreaCfg& chapter = need(cfgRow<AreaCfg>(request.chapter()), level::eErrorcodeLevel_InvalidChapterID);
  const Player& player = call.player();
  const saved::Story& story = player.data.story();

  level::MessageChapterInfo reply;
  reply.set_chapter(request.chapter());
  // A mask with one bit for each stage drawn, 0 when the chapter has no entry yet. The map is
  // const here and at() must not meet a missing key, hence the question first.
  reply.set_gotreward(story.star_boxes().contains(request.chapter()) ? story.star_boxes().at(request.chapter()) : 0);
  for (const AreaZoneCfg* row : cfgRows<AreaZoneCfg>()) {
    const uint32_t levelId = row->getZone_id();
    // Skipping levels without a saved grade also keeps the at() below from meeting a missing key.
    if (row->getChapter_id() != chapter.getId() || !story.grades().contains(levelId)) continue;
    auto& entry = *reply.add_levellist();
    entry.set_levelid(levelId);
    entry.set_grade(story.grades().at(levelId));
    entry.set_times(player.today(msg::eDoneType_Level, levelId));
    entry.set_buytimes(player.today(kLevelPurchases, levelId));
  }
  // Each window gives one level at most, and none while the level picked for today has not been
  // won.
  for (const uint32_t levelId : bonusLevels(player, request.chapter(), 0)) reply.add_addonlevels1(levelId);
  for (const uint32_t levelId : bonusLevels(player, request.chapter(), 1)) reply.add_addonlevels2(levelId);
  call.send(reply);
}

// Levels never won add 0. Extra levels are left out by their icon type here, while recordGrade
// leaves caches out by their zone type.
uint32_t starsIn(const Player& player, const AreaCfg& chapter) {
  uint32_t stars = 0;
  for (const AreaZoneCfg* row : cfgRows<AreaZoneCfg>()) {
    const bool counts = row->getIcon_type() != static_cast<int>(rules::LevelIcon::Extra);
    if (counts && row->getChapter_id() == chapter.getId()) stars += gradeOf(player, row->getZone_id());
  }
  return stars;
}

void drawStarBox(Call& call, const level::MessageDrawRewardsRequest& request) {
  const AreaCfg& chapter = need(cfgRow<AreaCfg>(request.chapter()), level::eErrorcodeLevel_ChapterConfigError);
  // Must come before the stage is used to look up the box and to shift the bit; being unsigned, it
  // needs no lower bound.
  require(request.stage() < rules::kStarStages, level::eErrorcodeLevel_StageInvalid);
  const auto stage = static_cast<int>(request.stage());
  const rules::StarBox box = rules::starBox(chapter, stage);
  // A reference into the saved map, so setting the bit below is what saves it. The lookup adds a
  // mask of 0 for a new chapter, which getChapter reports just like no entry.
  uint32_t& drawn = (*call.player().data.mutable_story()->mutable_star_boxes())[request.chapter()];
  require(!rules::isStarBoxDrawn(drawn, stage), level::eErrorcodeLevel_HaveDrawRewards);
  // Stars are compared, not spent, so the same stars count towards the later stages too.
  require(starsIn(call.player(), chapter) >= box.stars, level::eErrorcodeLevel_ChapterNotPerfectly);
  // With stage 0 drawn the mask is 1; drawing stage 2 adds 4 and makes it 5.
  drawn |= 1U << stage;
  spendAndGrant(call, {.grant = box.rewards});

  level::MessageDrawRewardsResponse reply;
  reply.set_chapter(request.chapter());
  reply.set_stage(stage);
  call.send(reply);
}

// An unknown level and one outside the story get the same refusal, which the caller picks for its
// own message.
const AreaZoneCfg& needStoryLevel(uint32_t levelId, uint32_t refusal) {
  const AreaZoneCfg& row = need(cfgRow<AreaZoneCfg>(levelId), refusal);
  require(rules::isStoryLevel(row), refusal);
  return row;
}

/// All the rounds or none.
void sweep(Call& call, const level::MessageLevelHosting& request) {
  const Player& player = call.player();
  const AreaZoneCfg& row = needStoryLevel(request.levelid(), level::eErrorcodeLevel_InvalidLevelID);
  const uint32_t grade = gradeOf(player, request.levelid());
  // A request without a number of rounds, or with 0, means one round.
  const uint32_t rounds = std::max(request.times(), 1U);
  require(row.getZone_type() != static_cast<int>(rules::ZoneType::Extra), level::eErrorcodeLevel_HidenLevelCantHost);
  // The VIP privilege lowers the bar from a full grade to any win; a level never won has grade 0
  // and is refused either way.
  require(grade >= (rules::vipGrants(player.vipLevel(), &VipCfg::getMopup) ? 1 : rules::kFullGrade),
          level::eErrorcodeLevel_LevelNotPerfectly);
  require(rounds == 1 || rules::vipGrants(player.vipLevel(), &VipCfg::getMopup10),
          level::eErrorcodeLevel_HostVipLvNotEnough);
  require(std::cmp_less_equal(rounds, levelEntriesLeft(player, row)), level::eErrorcodeLevel_LevelTimesLimit);
  // The strength for all rounds is asked for before the first is played, so that a sweep does not
  // run dry halfway. The product is taken in 64 bits, as a large number of rounds could overflow
  // 32.
  require(uint64_t{player.get(Property::Strength)} >= uint64_t{rounds} * strengthCost(player, row),
          level::eErrorcodeLevel_StrengthNotEnough);

  level::MessageHostingRewards reply;
  reply.set_levelid(request.levelid());
  for (uint32_t round = 1; round <= rounds; ++round) {
    auto& entry = *reply.add_rewards();
    entry.set_round(round);
    // The grade passed is the one already held, so a sweep gains no stars. Each round rolls its
    // own drops and uses one entry.
    listGoods(winStoryLevel(call, row, grade, level::eErrorcodeLevel_StrengthNotEnough), *entry.mutable_rewards());
  }
  call.send(reply);
}

void buyLevelEntries(Call& call, const level::MessageBuyLevelTimesRequest& request) {
  Player& player = call.player();
  const AreaZoneCfg& row = needStoryLevel(request.levelid(), level::eErrorcodeLevel_InvalidLevelID2);
  const uint32_t bought = player.today(kLevelPurchases, request.levelid());
  // More entries are sold only when today's are used up, those bought earlier included.
  require(levelEntriesLeft(player, row) == 0, level::eErrorcodeLevel_IntoTimesError);
  require(std::cmp_less(bought, rules::levelPurchaseLimit(row, player.vipLevel())),
          level::eErrorcodeLevel_BuyBuyTimesLimit);
  // Priced by the number bought before this one, 0 for the first; the purchase is counted only
  // below.
  spendAndGrant(call, {.spend = {amountOf(Property::Money, rules::levelEntryPrice(row, bought))},
                       .shortage = level::eErrorcodeLevel_MoneyNotEnough});

  level::MessageBuyLevelTimesResponse reply;
  reply.set_levelid(request.levelid());
  reply.set_buytimes(player.countToday(kLevelPurchases, request.levelid()));
  call.send(reply);
}

}  // namespace

void addLevelRoutes(Routes& routes) {
  routes.add(eMessageLevel_ChapterList_C, listChapters);
  routes.add(eMessageLevel_Chapter_C, getChapter);
  routes.add(eMessageLevel_DrawRewards_C, drawStarBox);
  routes.add(eMessageLevel_Hosting_C, sweep);
  routes.add(eMessageLevel_BuyLevelTimes_C, buyLevelEntries);
}

VELMORA_SERVER_ROUTES(addLevelRoutes);

}  // namespace server
