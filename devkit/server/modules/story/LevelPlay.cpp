/*
 * Holds the rules of playing levels that the story and activity handlers share: whether a level is
 * open, how many entries are left, what it costs and what a win pays. They read and change the
 * saved grades, the completed chapters and the day counters. A story win goes through
 * winStoryLevel, which prices the level and rolls the loot from the grade held before, then
 * records the new grade, counts the entry and settles it all in one deal. An activity win takes a
 * shorter path without grades or chapter bonus.
 */
#include "devkit/server/modules/story/LevelPlay.h"

#include "Classes/base/util/Numbers.h"
#include "Classes/base/util/TimeUtil.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/model/rules/ActivityRules.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/model/rules/StoryRules.h"
#include "devkit/server/core/World.h"
#include "devkit/server/modules/QuestGoals.h"
#include "devkit/server/modules/operation/Events.h"

namespace server {
namespace {

using namespace velmora;

// Also the fewest levels a chapter needs for a bonus; the chapter reply asks for windows 0 and 1
// by number.
constexpr size_t kBonusWindows = 2;
// The chance of each shown item on a repeated win; a first win drops them all.
constexpr int kDropPercent = 50;

/// The kinds of chapter buff that multiply the loot.
enum BonusKind { kMoreCoins = 2, kMoreExp = 3, kMoreDrops = 4 };

// A cache gives no stars, does not count for completing its chapter, and can be won only once.
bool isCache(const AreaZoneCfg& level) { return level.getZone_type() == static_cast<int>(rules::ZoneType::Extra); }

/// In the order of the map, without the hidden caches.
std::vector<uint32_t> mainLevelsOf(uint32_t chapterId) {
  std::vector<uint32_t> ids;
  for (const AreaZoneCfg* row : cfgRows<AreaZoneCfg>()) {
    if (std::cmp_equal(row->getChapter_id(), chapterId) && !isCache(*row)) ids.push_back(row->getZone_id());
  }
  return ids;
}

// Both must hold: the time lies in the window, and the level is the one picked for that window. As
// bonusLevels returns won levels only, a first win never has the bonus.
bool hasBonusNow(const Player& player, const AreaZoneCfg& level) {
  for (size_t window = 0; window < kBonusWindows; ++window) {
    if (rules::bonusWindow(level.getChapter_id(), window).contains(TimeUtilGetHMSTimeStamp(now())) &&
        rules::contains(bonusLevels(player, level.getChapter_id(), window),
                        static_cast<uint32_t>(level.getZone_id()))) {
      return true;
    }
  }
  return false;
}

/// A running event's boost adds to the chapter's bonus, and the events' own drops come besides.
Goods lootOf(World& world, const AreaZoneCfg& level, bool dropsAll, rules::ChapterBuff bonus = {}) {
  const rules::ChapterBuff event = eventBuffFor(level);
  // Each buff counts only for its own kind, and two of the same kind multiply: 100 coins at 1.5
  // and 2 make 300. Fractions are cut off, so 25 at 1.5 gives 37.
  const auto boosted = [bonus, event](BonusKind kind, int amount) {
    const float factor = (bonus.kind == kind ? bonus.factor : 1) * (event.kind == kind ? event.factor : 1);
    return static_cast<uint32_t>(static_cast<float>(amount) * factor);
  };
  Goods loot{amountOf(Property::GameCoin, boosted(kMoreCoins, level.getMoney())),
             amountOf(Property::Exp, boosted(kMoreExp, level.getExp_player())),
             amountOf(Property::HeroExp, boosted(kMoreExp, level.getExp_card()))};
  for (const int itemId : level.getReward_show()) {
    // The amount starts at 1, so a factor of 2 gives two pieces, while 1.5 is cut back to one.
    if (dropsAll || world.random(1, 100) <= kDropPercent) loot.push_back(itemOf(itemId, boosted(kMoreDrops, 1)));
  }
  for (const velmora::PrizeRes& drop : eventDropsFor(world, level)) loot.push_back(drop);
  return loot;
}

/// Returns the stars gained.
uint32_t recordGrade(Player& player, const AreaZoneCfg& level, uint32_t grade) {
  saved::Story& story = *player.data.mutable_story();
  uint32_t& best = (*story.mutable_grades())[level.getZone_id()];
  // Only the improvement counts: grade 3 over a best of 2 gains 1, and grade 1 over a best of 3
  // gains 0. Taking the smaller first keeps the unsigned difference from wrapping and the best
  // from falling.
  const uint32_t gained = grade - std::min(grade, best);
  best += gained;

  const uint32_t chapterId = level.getChapter_id();
  const auto isWon = [&player](uint32_t levelId) { return gradeOf(player, levelId) > 0; };
  // Runs after the best grade was raised, so that the win of the last open level completes the
  // chapter at once. The first test keeps a chapter from being added twice.
  if (!rules::contains(story.completed_chapters(), chapterId) && std::ranges::all_of(mainLevelsOf(chapterId), isWon)) {
    story.add_completed_chapters(chapterId);
  }
  return isCache(level) ? 0 : gained;
}

}  // namespace

// A level without a saved grade counts as 0, which the callers read as not won.
uint32_t gradeOf(const Player& player, uint32_t levelId) {
  const auto& grades = player.data.story().grades();
  return grades.contains(levelId) ? grades.at(levelId) : 0;
}

bool isLevelOpen(const Player& player, const AreaZoneCfg& level) {
  const AreaCfg* chapter = cfgRow<AreaCfg>(level.getChapter_id());
  const auto& saved = player.data.story().completed_chapters();
  const std::vector<uint32_t> completed(saved.begin(), saved.end());
  // A level whose chapter has no row in the table stays closed.
  if (!chapter || !rules::isChapterReachable(*chapter, completed, player.level())) return false;
  // A before_zone of 0 means that no level comes before. A cache asks for a full grade on the
  // level before it, other levels for a mere win.
  return level.getBefore_zone() == 0 ||
         gradeOf(player, level.getBefore_zone()) >= (isCache(level) ? rules::kFullGrade : 1);
}

int levelEntriesLeft(const Player& player, const AreaZoneCfg& level) {
  const uint32_t id = level.getZone_id();
  if (isCache(level) && gradeOf(player, id) > 0) return 0;  // a cache is emptied once and for all
  return rules::levelEntriesLeft(level, player.today(msg::eDoneType_Level, id), player.today(kLevelPurchases, id));
}

std::vector<uint32_t> bonusLevels(const Player& player, uint32_t chapterId, size_t window) {
  // The bonus moves along the map day by day, and the two windows never share a level.
  const std::vector<uint32_t> levels = mainLevelsOf(chapterId);
  // With fewer levels the two windows would pick the same one, and with none the remainder below
  // would divide by zero.
  if (levels.size() < kBonusWindows) return {};
  // With 10 levels on day 23, window 0 picks index 3 and window 1 picks (23 + 5) % 10 = 8.
  const uint32_t picked = levels[(dayOf(now()) + window * levels.size() / kBonusWindows) % levels.size()];
  // A pick not yet won gives no bonus at all; no other level takes its place.
  return gradeOf(player, picked) > 0 ? std::vector{picked} : std::vector<uint32_t>{};
}

// Depends on the time of the call, as the cost may change when a bonus window opens or closes.
uint32_t strengthCost(const Player& player, const AreaZoneCfg& level) {
  return rules::levelStrength(level, hasBonusNow(player, level));
}

Goods winStoryLevel(Call& call, const AreaZoneCfg& level, uint32_t grade, uint32_t shortage) {
  Player& player = call.player();
  const auto bonus = hasBonusNow(player, level) ? rules::chapterBuff(level.getChapter_id()) : rules::ChapterBuff{};
  // Cost and loot must be worked out before recordGrade: afterwards the grade is no longer 0, so a
  // first win would lose its certain drops and could pass for a level with a bonus.
  Deal deal{.spend = {amountOf(Property::Strength, strengthCost(player, level))},
            .shortage = shortage,
            .grant = lootOf(call.world, level, gradeOf(player, level.getZone_id()) == 0, bonus)};
  // Stars are granted with the loot in the same deal; the amount is 0 when the grade did not
  // improve.
  deal.grant.push_back(amountOf(Property::LevelStars, recordGrade(player, level, grade)));
  player.countToday(msg::eDoneType_Level, level.getZone_id());
  if (const auto type = static_cast<rules::ZoneType>(level.getZone_type());
      type == rules::ZoneType::Normal || type == rules::ZoneType::Elite) {
    countForQuests(player, type == rules::ZoneType::Elite ? QuestGoal::EliteWins : QuestGoal::NormalWins);
  }

  Goods loot = spendAndGrant(call, deal);
  // The stars are granted by now; they are only taken off the list that the caller shows as loot.
  std::erase_if(loot, [](const PrizeRes& good) { return good.is(Property::LevelStars); });
  return loot;
}

bool runsToday(const ActivityCfg& activity) { return rules::activityRunsOn(activity, now()); }

uint32_t activityEntriesLeft(const Player& player, const ActivityCfg& activity) {
  // Added in 64 bits, as the table's number is signed and the count unsigned. With 2 free entries,
  // 1 bought and 2 used, 1 is left.
  const int64_t allowed = int64_t{activity.getNum_into()} + player.today(kActivityPurchases, activity.getId());
  return rules::clampTo<uint32_t>(rules::remaining(player.today(kActivityEntries, activity.getId()), allowed));
}

// Every shown item drops, and the strength is the level's plain cost without the chapter bonus.
// Event boosts and drops still apply, as they come from lootOf.
Goods winActivityLevel(Call& call, const ActivityCfg& activity, const AreaZoneCfg& level, uint32_t shortage) {
  call.player().countToday(kActivityEntries, activity.getId());
  return spendAndGrant(call, {.spend = {amountOf(Property::Strength, level.getEnergy_need())},
                              .shortage = shortage,
                              .grant = lootOf(call.world, level, true)});
}

}  // namespace server
