#pragma once

#include <initializer_list>

#include "Classes/app/guide/NewbieMgr.h"

/// The newcomer guides by name, and the hooks with which a screen drives them. A hook does nothing unless its guide is
/// the running one.
namespace velmora::guide {

enum Id : int {
  kRecruit = NewbieMgr::kFirstGuide,
  kFormation = 10201,
  kFirstLevel = 10301,
  kEvolve = 10401,
  kSkill = 10501,
  kSecondLevel = 10601,
  kLevelUp = 10701,
  kQuests = 10801,
  kCompose = 10901,
  kThirdHero = 11001,
  kFourthLevel = 11101,
  kStarBox = 11201,
  kThirdLevel = 11301,
  kBossLevel = 11401,
  kStarUp = 11501,
  kFifthLevel = 11601,
  kBackToTown = 11701,
  kDress = 11801,
  kEnhance = 11901,
  kFarewell = 12001,
  kHiddenCache = 12101,
  kNextChapter = 12201,
  kArena = 12401,
  kHotPot = 12501,
  kElite = 12511,
  kGoldDungeon = 12601,
  kTreasureTrail = 12701,
};

/// The heroes that the guides speak of: the first hero, who leads; the hero of the first royal draw; and Lyra, whose
/// fragments the first star box holds.
inline constexpr uint32_t kFirstHero = 10001;
inline constexpr uint32_t kFirstDrawnHero = 10003;
inline constexpr uint32_t kLyra = 10004;

inline void show(Id guide, int step, engine::Node* focus = nullptr) {
  if (isGuideRunning(guide)) NewbieMgr::getInstance()->nextNewbie(step, focus);
}

inline void complete(Id guide, int step) {
  if (isGuideRunning(guide)) NewbieMgr::getInstance()->completeNewbie(step);
}

/// Completes the step before that one, and shows it.
inline void advance(Id guide, int step, engine::Node* focus = nullptr) {
  if (isGuideRunning(guide)) NewbieMgr::getInstance()->completeAndNextNewbie(step, focus);
}

/// The step cannot be shown, as what it points at is missing: the guide gives way, if it was coming to that step.
inline void giveWayAt(Id guide, int step, const char* missing) {
  NewbieMgr* guides = NewbieMgr::getInstance();
  const int at = guides->getNewbieStep();
  if (isGuideRunning(guide) && (at == step || at == step - 1)) guides->giveWay(missing);
}

/// As `show` and `advance`, for a step that points at one thing: without it, the guide gives way.
inline void showAt(Id guide, int step, engine::Node* target, const char* missing) {
  if (target) return show(guide, step, target);
  giveWayAt(guide, step, missing);
}

inline void advanceTo(Id guide, int step, engine::Node* target, const char* missing) {
  if (target) return advance(guide, step, target);
  giveWayAt(guide, step, missing);
}

// The same for several guides that share a step.

inline void show(std::initializer_list<Id> guides, int step) {
  for (const Id guide : guides) show(guide, step);
}

inline void complete(std::initializer_list<Id> guides, int step) {
  for (const Id guide : guides) complete(guide, step);
}

inline void advance(std::initializer_list<Id> guides, int step) {
  for (const Id guide : guides) advance(guide, step);
}

}  // namespace velmora::guide
