#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Classes/config/TableList.h"
#include "Classes/model/dataInfo/DataMgr.h"
#include "Classes/model/dataInfo/FeatureModel.h"
#include "Classes/model/rules/StoryRules.h"
#include "Classes/model/vo/PrizeRes.h"
#include "Classes/model/vo/VOLists.h"
#include "Classes/model/vo/story/ChapterVO.h"
#include "Classes/model/vo/story/LevelVO.h"
#include "engine/base/Containers.h"

namespace msg::level {
class MessageAllChapterList;
class MessageBuyLevelTimesResponse;
class MessageChapterInfo;
class MessageDrawRewardsResponse;
class MessageHostingRewards;
}  // namespace msg::level

namespace velmora {

enum class ChapterType { Normal = 1, Elite = 2 };

/// The player's progress through the story: open chapters and levels, the page shown, daily entries and bonus
/// windows. The do... checks leave the reason of a refusal in the common tips.
class StoryInfo : public FeatureModel<StoryInfo> {
 public:
  struct ChapterCfg {
    const AreaCfg* area = nullptr;
    std::vector<const AreaZoneCfg*> mainLevels;
    std::vector<const AreaZoneCfg*> extraLevels;
  };

  using RoundReward = PrizeRes;

  /// What one round of hosting (the automatic repeat of a level) has won.
  struct RoundData {
    uint32_t gameCoin = 0;
    uint32_t exp = 0;
    std::vector<RoundReward> items;
  };

  bool init();

  void sync(const msg::level::MessageAllChapterList& reply);
  void sync(const msg::level::MessageChapterInfo& reply);
  void sync(const msg::level::MessageDrawRewardsResponse& reply);
  void sync(const msg::level::MessageHostingRewards& reply);
  void sync(const msg::level::MessageBuyLevelTimesResponse& reply);
  void onCrossDay();

  // Chapters. Without an argument, these speak of the kind and the chapter shown; 0 and null stand for "none open".

  ChapterVO* getChapterVO(uint32_t chapterId) const {
    return findIn(chapterList_, chapterId, &ChapterVO::getChapterID);
  }
  ChapterVO* getChapterVO() const { return getChapterVO(getChapterID()); }
  uint32_t getChapterID(ChapterType type) const;
  uint32_t getChapterID() const { return getChapterID(chapterType_); }
  int getChapterIndex(ChapterType type) const { return kindOf(type).page; }
  int getChapterIndex() const { return getChapterIndex(chapterType_); }
  uint32_t getLatestChapterID(ChapterType type) const;
  uint32_t getLatestChapterID() const { return getLatestChapterID(chapterType_); }
  bool hasOpened(ChapterType type) const { return !kindOf(type).open.empty(); }
  /// Whether every chapter of the kind is open.
  bool hasCompleted(ChapterType type) const;
  bool havePrevChapter() const { return getChapterIndex() > 0; }
  bool haveNextChapter() const { return isComplete(getChapterID()); }
  bool isNeedPullChapterData(uint32_t chapterId) const;
  const AreaCfg* getAreaCfg(uint32_t chapterId) const;
  const AreaCfg* getAreaCfg() const { return getAreaCfg(getChapterID()); }
  const ChapterCfg* getChapterCfg(uint32_t chapterId) const;
  const ChapterCfg* getChapterCfg() const { return getChapterCfg(getChapterID()); }
  /// The chapter's position among the configured ones of its kind; 0 when absent.
  int getPageIndex(ChapterType type, uint32_t chapterId) const;

  bool doChangeChapterType(ChapterType type);
  bool doPagePrevChapter();
  bool doPageNextChapter();
  /// Makes the next chapter list turn to the latest chapters.
  void doUseLatestChapter() { useLatest_ = true; }

  // Levels.

  const AreaZoneCfg* getZoneCfg(uint32_t levelId) const;
  LevelVO* getLevelVO(uint32_t levelId) const;
  bool hasOpened(uint32_t levelId) const;
  bool isFirstEnter(uint32_t levelId) const;
  /// "entries left/entries a day".
  std::string getFmtStrLevelTimes(uint32_t levelId) const;
  /// The prompt for buying entries. For a level that is not held it is empty, and the numbers are left alone.
  const std::string& getFmtStringBuyLevelCount(uint32_t levelId, uint32_t& price, uint32_t& left, uint32_t& max);

  /// Also turns to the level's chapter.
  bool doFight(uint32_t levelId);
  bool doSweep(uint32_t levelId, int count);
  bool doBuyLevelTimes(uint32_t levelId);

  bool isInBuffTime(uint32_t levelId) const;
  /// Seconds to the end of a bonus level's window; negative before it opens; otherwise 0.
  int getBuffTime(uint32_t levelId) const;
  rules::ChapterBuff getBuffCfg(uint32_t chapterId) const { return rules::chapterBuff(chapterId); }
  /// The strength that a fight costs now.
  int getLevelStrength(uint32_t levelId) const;

  bool canSweep() const;
  bool canSweeepN() const;
  int getFirstOpenSweepVIPLevel() const;
  int getFirstOpenSweepNVIPLevel() const;
  /// Whether the last hosting ended early.
  bool hasHostingAbort() const { return hostingAborted_; }

  /// The open chapters, by id.
  const engine::Vector<ChapterVO>& getChapterList() const { return chapterList_; }
  const std::vector<RoundData>& getHostingList() const { return hostingList_; }
  bool getNeedPlayUnlockEffect() const { return needPlayUnlockEffect_; }
  void setNeedPlayUnlockEffect(bool effect) { needPlayUnlockEffect_ = effect; }
  ChapterType getChapterType() const { return chapterType_; }
  const std::string& getCommonTips() const { return commonTips_; }

 private:
  struct Kind {
    std::vector<uint32_t> configured;  ///< chapter ids in table order
    std::vector<uint32_t> open;        ///< ascending
    int page = 0;
  };

  const Kind& kindOf(ChapterType type) const;
  void buildCfg();
  void openChapter(uint32_t chapterId, bool complete);
  void indexOpenChapters();
  void turnToLatest();
  void openLevels(ChapterVO& chapter) const;
  bool isComplete(uint32_t chapterId) const;
  ChapterVO* chapterOfLevel(uint32_t levelId) const;
  bool checkEntriesLeft(uint32_t levelId);
  void explainMissingPrerequisite(uint32_t chapterId, const char* textKey);

  std::map<uint32_t, ChapterCfg> chapterCfgs_;
  std::map<ChapterType, Kind> kinds_;
  bool hostingAborted_ = false;
  bool useLatest_ = true;
  engine::Vector<ChapterVO> chapterList_;
  std::vector<RoundData> hostingList_;
  bool needPlayUnlockEffect_ = false;
  ChapterType chapterType_ = ChapterType::Normal;
  std::string commonTips_;
};

inline StoryInfo& story() { return *DataMgr::getInstance()->getStoryInfo(); }

}  // namespace velmora
