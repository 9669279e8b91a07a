/*
 * Holds the story's chapters and levels beside an index of their configuration, grouped by chapter
 * and by chapter type. The chapter list reply builds that index, opens chapters that are complete
 * or reachable and lists the open ids for each type; a chapter reply then fills in one chapter and
 * adds the levels whose forerunners allow it. Level look-ups go through the zone row to the open
 * chapter and its held level, giving null at the first gap. Paging, fighting and buying are
 * checked against this state, and a refusal usually leaves its reason in commonTips_.
 */
#include "Classes/model/dataInfo/story/StoryInfo.h"

#include <algorithm>
#include <utility>

#include "Classes/base/Events.h"
#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/base/util/Numbers.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/model/ModelEvents.h"
#include "Classes/model/dataInfo/ServerDay.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/rules/DailyWindow.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/model/rules/VipRules.h"
#include "Classes/model/vo/role/RoleDetailVO.h"
#include "level.pb.h"

namespace velmora {
namespace {

// The drawn stages are bits of a 32-bit mask, and shifting 1U by 32 or more is undefined.
constexpr uint32_t kRewardStages = 32;
/// A count-down to a bonus window runs this much longer, so that the window is open when it ends.
constexpr int kOpeningMargin = 2;

std::string errorText(const char* key) { return Lang::get("view", "story", "error", key); }

/// The windows in which a level is a bonus level today.
std::vector<rules::DailyWindow> bonusWindows(const ChapterVO* chapter, uint32_t levelId) {
  // A level on both addon lists gets two windows, that of the first list in front. A chapter that
  // is not open gives none.
  std::vector<rules::DailyWindow> windows;
  if (!chapter) return windows;
  if (rules::contains(chapter->getAddonLevels1(), levelId))
    windows.push_back(rules::bonusWindow(chapter->getChapterID(), 0));
  if (rules::contains(chapter->getAddonLevels2(), levelId))
    windows.push_back(rules::bonusWindow(chapter->getChapterID(), 1));
  return windows;
}

int entriesLeft(const AreaZoneCfg& zone, const LevelVO* level) {
  // A level not held yet has no passes or purchases to count, so it has the full configured number
  // of entries.
  return level ? rules::levelEntriesLeft(zone, level->getPassedTimes(), level->getBuyTimes()) : zone.getNum_into();
}

/// Opens those of the levels that follow none, or whose forerunner is held and `unlocks` them.
void openEach(ChapterVO& chapter, const std::vector<const AreaZoneCfg*>& zones, bool (*unlocks)(const LevelVO&)) {
  for (const AreaZoneCfg* zone : zones) {
    if (LevelVO* held = chapter.findLevel(zone->getZone_id())) {
      // A level that was already there is not a fresh unlock, so it loses its effect flag.
      held->setNeedEffect(false);
      continue;
    }
    const LevelVO* forerunner = chapter.findLevel(zone->getBefore_zone());
    if (zone->getBefore_zone() == 0 || (forerunner && unlocks(*forerunner)))
      appendNew(chapter.getLevelList()).setLevelID(zone->getZone_id());
  }
}

// Items stay separate entries in the order received. Coins and experience are single values, so a
// later entry of that kind replaces an earlier one.
StoryInfo::RoundData roundOf(const std::vector<PrizeRes>& rewards) {
  StoryInfo::RoundData round;
  for (const PrizeRes& reward : rewards) {
    if (reward.type == CommonResourceType::Item) round.items.push_back(reward);
    if (reward.is(PropertyTypeEnum::GameCoin)) round.gameCoin = reward.count;
    if (reward.is(PropertyTypeEnum::Exp)) round.exp = reward.count;
  }
  return round;
}

}  // namespace

bool StoryInfo::init() {
  useLatest_ = true;
  needPlayUnlockEffect_ = false;
  chapterType_ = ChapterType::Normal;
  for (auto& [type, kind] : kinds_) kind.page = 0;
  return true;
}

// Chapters are only added or updated here; one that is missing from a later reply stays in the
// list. The index must be rebuilt before turnToLatest, which reads the open ids.
void StoryInfo::sync(const msg::level::MessageAllChapterList& reply) {
  buildCfg();
  const std::vector<uint32_t> completed(reply.list().begin(), reply.list().end());
  for (const AreaCfg* area : cfgRows<AreaCfg>()) {
    const uint32_t id = area->getId();
    const bool complete = rules::contains(completed, id);
    if (complete || rules::isChapterReachable(*area, completed, player().getLv())) openChapter(id, complete);
  }
  indexOpenChapters();
  // The jump to the latest chapter happens on the first list after init only, so later replies do
  // not move the player's page.
  if (std::exchange(useLatest_, false)) turnToLatest();
}

void StoryInfo::buildCfg() {
  // One pass is enough, and a second would append each chapter id and level again.
  if (!chapterCfgs_.empty()) return;
  for (const AreaCfg* area : cfgRows<AreaCfg>()) {
    chapterCfgs_[area->getId()].area = area;
    kinds_[static_cast<ChapterType>(area->getType())].configured.push_back(area->getId());
  }
  // Chapters must be in place by now, because a zone is attached to an existing entry and is
  // skipped if its chapter is unknown.
  for (const AreaZoneCfg* zone : cfgRows<AreaZoneCfg>()) {
    ChapterCfg* chapter = rules::entryAt(chapterCfgs_, zone->getChapter_id());
    if (!chapter) continue;
    switch (static_cast<rules::LevelIcon>(zone->getIcon_type())) {
      case rules::LevelIcon::Plain:
      case rules::LevelIcon::Boss: chapter->mainLevels.push_back(zone); break;
      case rules::LevelIcon::Extra: chapter->extraLevels.push_back(zone); break;
    }
  }
}

void StoryInfo::openChapter(uint32_t chapterId, bool complete) {
  ChapterVO* chapter = getChapterVO(chapterId);
  if (chapter) {
    // Compare with the old flag before it is overwritten below. Going from incomplete to complete
    // sets the mark; the next list with the same chapter finds it complete already and clears the
    // mark.
    chapter->setNewComplete(complete && !chapter->getComplete());
  } else {
    chapter = &appendNew(chapterList_);
    chapter->setChapterID(chapterId);
  }
  chapter->setComplete(complete);
}

void StoryInfo::indexOpenChapters() {
  // Sorting by id first makes each type's open list ascending, so its last entry is the open
  // chapter with the highest id.
  std::ranges::sort(chapterList_, {}, &ChapterVO::getChapterID);
  for (auto& [type, kind] : kinds_) kind.open.clear();
  for (const ChapterVO* chapter : chapterList_) {
    const AreaCfg* area = getAreaCfg(chapter->getChapterID());
    if (area) kinds_[static_cast<ChapterType>(area->getType())].open.push_back(chapter->getChapterID());
  }
}

void StoryInfo::turnToLatest() {
  const Kind& normal = kindOf(ChapterType::Normal);
  const bool allNormalOpen = normal.open.size() == normal.configured.size();
  // Elite is shown only when every configured normal chapter is open and an elite one is open too.
  chapterType_ = allNormalOpen && hasOpened(ChapterType::Elite) ? ChapterType::Elite : ChapterType::Normal;
  for (auto& [type, kind] : kinds_) {
    // With 5 open chapters the page becomes 4. A type with none is skipped, as it would get page
    // -1.
    if (!kind.open.empty()) kind.page = static_cast<int>(kind.open.size()) - 1;
  }
}

void StoryInfo::sync(const msg::level::MessageChapterInfo& reply) {
  if (const engine::Handle<ChapterVO> chapter = getChapterVO(reply.chapter())) {
    chapter->parse(reply);
    // Runs after parse so that the forerunner tests work on the state the reply brought.
    openLevels(*chapter);
  }
  // Raised even if the chapter is not held, so listeners cannot take it as proof that data was
  // stored.
  events::raise(events::ChapterTaken{});
}

void StoryInfo::openLevels(ChapterVO& chapter) const {
  const ChapterCfg* cfg = getChapterCfg(chapter.getChapterID());
  if (!cfg) return;
  // A main level opens once its forerunner is no longer marked as newly open, whereas an extra
  // level needs its forerunner at full grade.
  openEach(chapter, cfg->mainLevels, [](const LevelVO& forerunner) { return !forerunner.getNewOpen(); });
  openEach(chapter, cfg->extraLevels,
           [](const LevelVO& forerunner) { return forerunner.getGrade() == rules::kFullGrade; });
}

void StoryInfo::sync(const msg::level::MessageDrawRewardsResponse& reply) {
  ChapterVO* chapter = getChapterVO(reply.chapter());
  // Stage 3 sets bit 3, that is 8, and leaves the stages drawn earlier in place. Setting the same
  // bit again changes nothing.
  if (chapter && reply.stage() < kRewardStages) chapter->setGotReward(chapter->getGotReward() | 1U << reply.stage());
}

void StoryInfo::sync(const msg::level::MessageHostingRewards& reply) {
  hostingList_.clear();
  for (const auto& round : reply.rewards()) hostingList_.push_back(roundOf(InfoUtil::proResources(round.rewards())));
  // A reason of 0 counts as a normal end, just like a missing one.
  hostingAborted_ = reply.has_reason() && reply.reason() != 0;
  // Each rewarded round is one pass: 2 passes and a reply with 5 rounds make 7. The sum is taken
  // in 64 bits so that it is clamped instead of wrapping.
  if (LevelVO* level = getLevelVO(reply.levelid()))
    level->setPassedTimes(rules::clampTo<uint32_t>(uint64_t{level->getPassedTimes()} + reply.rewards_size()));
}

void StoryInfo::sync(const msg::level::MessageBuyLevelTimesResponse& reply) {
  // The reply carries the new total, so it replaces the count and is not added to it.
  if (LevelVO* level = getLevelVO(reply.levelid())) level->setBuyTimes(reply.buytimes());
}

// Clears the daily counters of the held levels locally, without a request; grades and opened
// levels stay.
void StoryInfo::onCrossDay() {
  for (ChapterVO* chapter : chapterList_) {
    for (LevelVO* level : chapter->getLevelList()) {
      level->setBuyTimes(0);
      level->setPassedTimes(0);
    }
  }
}

// Looks up without inserting, which operator[] would do. The empty kind is static because a
// reference to it is returned.
const StoryInfo::Kind& StoryInfo::kindOf(ChapterType type) const {
  static const Kind kEmpty;
  const Kind* kind = rules::entryAt(kinds_, type);
  return kind ? *kind : kEmpty;
}

uint32_t StoryInfo::getChapterID(ChapterType type) const {
  return rules::elementOr(kindOf(type).open, kindOf(type).page);
}

uint32_t StoryInfo::getLatestChapterID(ChapterType type) const {
  // The check must come first, as back() on an empty list is undefined.
  return hasOpened(type) ? kindOf(type).open.back() : 0;
}

bool StoryInfo::hasCompleted(ChapterType type) const {
  // Compares open chapters with configured ones; the chapters' own complete flags are not
  // consulted.
  return hasOpened(type) && kindOf(type).open.size() == kindOf(type).configured.size();
}

bool StoryInfo::isComplete(uint32_t chapterId) const {
  const ChapterVO* chapter = getChapterVO(chapterId);
  return chapter && chapter->getComplete();
}

bool StoryInfo::isNeedPullChapterData(uint32_t chapterId) const {
  const ChapterVO* chapter = getChapterVO(chapterId);
  return chapter && chapter->getNeedPullData();
}

const AreaCfg* StoryInfo::getAreaCfg(uint32_t chapterId) const { return cfgRow<AreaCfg>(chapterId); }

const StoryInfo::ChapterCfg* StoryInfo::getChapterCfg(uint32_t chapterId) const {
  return rules::entryAt(chapterCfgs_, chapterId);
}

int StoryInfo::getPageIndex(ChapterType type, uint32_t chapterId) const {
  // A chapter not configured under this type falls back to page 0.
  return std::max(rules::indexOf(kindOf(type).configured, chapterId), 0);
}

bool StoryInfo::doChangeChapterType(ChapterType type) {
  if (!hasOpened(type)) {
    // The tip names what the first configured elite chapter still waits for. The current type
    // stays as it was.
    explainMissingPrerequisite(rules::elementOr(kindOf(ChapterType::Elite).configured, 0), "need_chapter");
    return false;
  }
  chapterType_ = type;
  return true;
}

bool StoryInfo::doPagePrevChapter() {
  if (!havePrevChapter()) return false;
  --kinds_[chapterType_].page;
  return true;
}

// The order of the tests decides which reason the player sees: no further chapter configured,
// current progress, then level, then prerequisites. With 12 chapters configured and 5 open, page 3
// turns to 4, while page 4 goes on to the level test because 5 is not below 5.
bool StoryInfo::doPageNextChapter() {
  Kind& kind = kinds_[chapterType_];
  // cmp_less compares the signed page with the unsigned size without converting either.
  const AreaCfg* next =
      std::cmp_less(kind.page + 1, kind.configured.size()) ? getAreaCfg(kind.configured[kind.page + 1]) : nullptr;
  if (!next) {
    commonTips_ = errorText("wait_update");
  } else if (!haveNextChapter()) {
    commonTips_ = errorText("not_complete");
  } else if (std::cmp_less(kind.page + 1, kind.open.size())) {
    ++kind.page;
    return true;
  } else if (std::cmp_less(player().getLv(), next->getLevel())) {
    commonTips_ = formatText(errorText("not_enough_level"), next->getLevel());
  } else {
    explainMissingPrerequisite(next->getId(), "prev_chapter");
  }
  return false;
}

// Reports the first prerequisite that is not complete. An id of 0 names no chapter and is skipped.
// If nothing is found, commonTips_ keeps its earlier text.
void StoryInfo::explainMissingPrerequisite(uint32_t chapterId, const char* textKey) {
  const AreaCfg* area = getAreaCfg(chapterId);
  if (!area) return;
  for (const int id : area->getBefore_area()) {
    const AreaCfg* needed = id != 0 && !isComplete(id) ? getAreaCfg(id) : nullptr;
    if (!needed) continue;
    commonTips_ = formatText(errorText(textKey), needed->getTitle(), needed->getName());
    return;
  }
}

const AreaZoneCfg* StoryInfo::getZoneCfg(uint32_t levelId) const { return cfgRow<AreaZoneCfg>(levelId); }

// Null means either an unknown level or a chapter that is not open. A non-null result proves that
// the zone row exists, which callers rely on when they dereference getZoneCfg.
ChapterVO* StoryInfo::chapterOfLevel(uint32_t levelId) const {
  const AreaZoneCfg* zone = getZoneCfg(levelId);
  return zone ? getChapterVO(zone->getChapter_id()) : nullptr;
}

LevelVO* StoryInfo::getLevelVO(uint32_t levelId) const {
  const ChapterVO* chapter = chapterOfLevel(levelId);
  return chapter ? chapter->findLevel(levelId) : nullptr;
}

bool StoryInfo::hasOpened(uint32_t levelId) const {
  const ChapterVO* chapter = chapterOfLevel(levelId);
  if (!chapter) return false;
  const bool isExtra = static_cast<rules::ZoneType>(getZoneCfg(levelId)->getZone_type()) == rules::ZoneType::Extra;
  // In a complete chapter the levels other than extra ones count as opened even before they are
  // fetched. An extra level must be held, since completing the chapter does not imply it.
  return (chapter->getComplete() && !isExtra) || chapter->findLevel(levelId);
}

// A complete chapter rules out a first entry, whatever its level list holds. Otherwise a level
// that is not held counts as never entered.
bool StoryInfo::isFirstEnter(uint32_t levelId) const {
  const ChapterVO* chapter = chapterOfLevel(levelId);
  if (chapter && chapter->getComplete()) return false;
  const LevelVO* level = getLevelVO(levelId);
  return !level || level->getNewOpen();
}

std::string StoryInfo::getFmtStrLevelTimes(uint32_t levelId) const {
  const AreaZoneCfg* zone = getZoneCfg(levelId);
  if (!zone) return "0/0";

  int left = entriesLeft(*zone, getLevelVO(levelId));
  // Until the chapter's levels have been fetched, the role's daily counters stand in for them.
  const ChapterVO* chapter = chapterOfLevel(levelId);
  if (!chapter || chapter->getLevelList().empty()) {
    const auto* counter = player().findDoneTimes(RoleDetailVO::DoneType::Level, levelId);
    if (counter) left = rules::clampTo<int>(counter->getTimes());
  }
  return formatText("%d/%d", left, zone->getNum_into());
}

// For a level that is not held, the text is empty and price, left and max keep the caller's
// values. The returned reference points to commonTips_, so the next tip overwrites the text.
const std::string& StoryInfo::getFmtStringBuyLevelCount(uint32_t levelId, uint32_t& price, uint32_t& left,
                                                        uint32_t& max) {
  commonTips_.clear();
  const LevelVO* level = getLevelVO(levelId);
  if (!level) return commonTips_;

  const AreaZoneCfg& zone = *getZoneCfg(levelId);
  price = rules::levelEntryPrice(zone, level->getBuyTimes());
  max = rules::levelPurchaseLimit(zone, player().getVipLv());
  // The cap keeps the unsigned subtraction from wrapping: 5 bought with a limit of 3 gives 0 left.
  left = max - std::min(max, level->getBuyTimes());
  return commonTips_ = formatText(Lang::get("view", "story", "buy", "buytimes"), price, left, max);
}

bool StoryInfo::checkEntriesLeft(uint32_t levelId) {
  const AreaZoneCfg* zone = getZoneCfg(levelId);
  if (zone && entriesLeft(*zone, getLevelVO(levelId)) > 0) return true;
  commonTips_ = errorText("health_over");
  return false;
}

bool StoryInfo::doFight(uint32_t levelId) {
  if (!checkEntriesLeft(levelId)) return false;
  // The zone row can be dereferenced here, since checkEntriesLeft fails for a level without one.
  if (const AreaCfg* area = getAreaCfg(getZoneCfg(levelId)->getChapter_id())) {
    // Brings the type and page to the level's own chapter, so that the story screen's state
    // matches the fight even if another chapter was on view.
    chapterType_ = static_cast<ChapterType>(area->getType());
    kinds_[chapterType_].page = getPageIndex(chapterType_, area->getId());
  }
  return true;
}

bool StoryInfo::doSweep(uint32_t levelId, int /*count*/) { return checkEntriesLeft(levelId); }

// Refuses only when the purchases have reached the limit of the player's VIP level. A level that
// is not held passes this check.
bool StoryInfo::doBuyLevelTimes(uint32_t levelId) {
  const LevelVO* level = getLevelVO(levelId);
  if (!level ||
      std::cmp_less(level->getBuyTimes(), rules::levelPurchaseLimit(*getZoneCfg(levelId), player().getVipLv())))
    return true;
  commonTips_ = errorText("not_enough_vip");
  return false;
}

bool StoryInfo::isInBuffTime(uint32_t levelId) const {
  const auto windows = bonusWindows(chapterOfLevel(levelId), levelId);
  const int now = serverSecondOfDay();
  // all_of is true for an empty list, so the emptiness test keeps ordinary levels from counting as
  // bonus levels.
  return !windows.empty() &&
         std::ranges::all_of(windows, [now](const rules::DailyWindow& window) { return window.contains(now); });
}

// The sign tells the phase: negative counts down to the opening, positive is the time left, and 0
// means over for today. For a window from 43200 to 50400, second 43190 gives -12 with the margin,
// 43300 gives 7100 and 50400 gives 0.
int StoryInfo::getBuffTime(uint32_t levelId) const {
  const rules::DailyWindow window = rules::elementOr(bonusWindows(chapterOfLevel(levelId), levelId), 0);
  const int now = serverSecondOfDay();
  if (now >= window.end) return 0;
  return now < window.start ? now - window.start - kOpeningMargin : window.end - now;
}

int StoryInfo::getLevelStrength(uint32_t levelId) const {
  const AreaZoneCfg* zone = getZoneCfg(levelId);
  // The cost depends on the moment of the call, because an active bonus window is passed on to the
  // rule. An unknown level costs 0.
  return zone ? rules::levelStrength(*zone, isInBuffTime(levelId)) : 0;
}

bool StoryInfo::canSweep() const { return rules::vipGrants(player().getVipLv(), &VipCfg::getMopup); }

bool StoryInfo::canSweeepN() const { return rules::vipGrants(player().getVipLv(), &VipCfg::getMopup10); }

// Unlike canSweep, this does not look at the player: it finds the first VIP level that has the
// right.
int StoryInfo::getFirstOpenSweepVIPLevel() const { return rules::firstVipLevelWith(&VipCfg::getMopup); }

int StoryInfo::getFirstOpenSweepNVIPLevel() const { return rules::firstVipLevelWith(&VipCfg::getMopup10); }

}  // namespace velmora
