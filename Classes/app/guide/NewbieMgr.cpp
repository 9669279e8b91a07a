#include "Classes/app/guide/NewbieMgr.h"

#include <algorithm>
#include <map>

#include "Classes/app/ViewMgr.h"
#include "Classes/base/NotifyMgr.h"
#include "Classes/comm/requests/Role.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/dataInfo/story/StoryInfo.h"
#include "Classes/model/rules/StoryRules.h"
#include "Classes/model/vo/story/ChapterVO.h"
#include "Classes/view/common/NewbieOverlay.h"
#include "engine/base/Log.h"
#include "engine/core/Services.h"
#include "role.pb.h"

namespace velmora {
namespace {

/// The first number of a condition. A trigger knows the first three kinds only.
enum class Condition {
  RoleLevel = 1,
  ZoneEntered = 2,
  GuideFinished = 5,
  HeroOwned = 6,
  HeroQuality = 7,
  HeroStars = 8,
  HeroInTeam = 9,
  /// [kind, chapter, box]: that star box of the chapter (0 to 2) has been drawn. Known once the chapter has come.
  StarBoxDrawn = 61701,
};

constexpr float kRulerDelay = 0.1f;

void report(int guideId, int state) { requests::reportGuide(guideId, state); }

bool hasGoal(int guideId) {
  const NewbieCfg* row = cfgRow<NewbieCfg>(guideId);
  return row && !row->getComplete_cond().empty();
}

/// The first row of a guide that is neither started by hand nor run by the battle.
bool startsByTrigger(const NewbieCfg& row) { return !row.getTrigger_type().empty() && row.getBattle_guide() == 0; }

bool heroConditionHolds(Condition kind, int heroId, int threshold) {
  const HeroVO* hero = heroes().findHeroByID(heroId);
  switch (kind) {
    case Condition::HeroOwned: return hero != nullptr;
    case Condition::HeroQuality: return hero && static_cast<int>(hero->getQuality()) >= threshold;
    case Condition::HeroStars: return hero && static_cast<int>(hero->getStars()) >= threshold;
    case Condition::HeroInTeam: return heroes().isInTeam(heroId);
    default: return false;
  }
}

/// Shows again a screen that no button opens but an event brings, for a guide that starts on it and came after that
/// event: the player, who rose a level before the guide was due (the guide before it done later, or the game left
/// before the panel showed), would otherwise wait for the next. True when it shows it.
bool bringBackEventScreen(ViewFunc feature) {
  switch (feature) {
    case ViewFunc::LevelUp: {
      if (ViewMgr::getInstance()->getPanel(PanelType::AccountUpgrade)) return false;
      NotifyMgr& notices = *NotifyMgr::getInstance();
      if (notices.hasNotify(NotifyMgr::Type::LevelUp)) {
        notices.playNotify(NotifyMgr::Type::LevelUp);
      } else {
        const uint32_t level = player().getLv();
        notices.didNotify({NotifyMgr::Type::LevelUp, engine::ValueVector{Value(level - 1), Value(level)}});
      }
      return true;
    }
    default: return false;
  }
}

bool starBoxDrawn(int chapterId, int box) {
  const ChapterVO* chapter = chapterId > 0 ? story().getChapterVO(static_cast<uint32_t>(chapterId)) : nullptr;
  return chapter && box >= 0 && box < rules::kStarStages && rules::isStarBoxDrawn(chapter->getGotReward(), box);
}

}  // namespace

NewbieMgr::~NewbieMgr() {
  engine::scheduler().unscheduleAll(this);
  hideNewbie();
  hideRuler();
}

bool NewbieMgr::init() {
  newbieId_ = newbieEnd_ = nextNewbieId_ = subNewbieId_ = newbieStep_ = 0;
  return true;
}

void NewbieMgr::proProtocolNewbieInfo(const msg::role::MessageGetTiroGuideInfoResponse& reply) {
  completeList_.insert(completeList_.end(), reply.finishlist().begin(), reply.finishlist().end());
  const auto guideId = static_cast<int>(reply.guideid());
  switch (reply.state()) {
    case kWaiting:
      newbieEnd_ = 1;
      nextNewbieId_ = guideId;
      break;
    case kFinished:
      newbieId_ = guideId;
      newbieEnd_ = 1;
      newbieComplete_ = true;
      if (triggerNextNewbie() > 0) {
        begin(nextNewbieId_, 1);
      } else if (savedShortOfItsGoal(guideId)) {
        // Its save point came before the battle that it leads to, and that battle was left: nothing else would lead
        // the player back to it.
        begin(guideId, 0);
      }
      break;
    case kStarted:
      if (guideId == 0) return begin(kFirstGuide, 0);
      newbieId_ = guideId;
      newbieEnd_ = 0;
      newbieComplete_ = false;
      testCompleteNewbie();
      // What it leads to is done already, at whatever step its save point lies: it ends here, or its screens would
      // lead the player through it again, to what cannot be done twice. One without a goal starts again.
      if (newbieComplete_ && hasGoal(guideId)) {
        engine::logInfo("guide %d is done at login", guideId);
        newbieEnd_ = 1;
      }
      break;
  }
}

bool NewbieMgr::savedShortOfItsGoal(int guideId) const {
  const NewbieCfg* row = cfgRow<NewbieCfg>(guideId);
  if (!row || row->getComplete_cond().empty() || allHold(row->getComplete_cond(), false)) return false;
  for (; row && row->getNext() != 0; row = cfgRow<NewbieCfg>(row->getNext())) {
    if (row->getSavepoint() != 0) return true;
  }
  return false;
}

void NewbieMgr::begin(int guideId, int step, int state) {
  newbieId_ = guideId;
  newbieEnd_ = state;
  newbieComplete_ = state == kFinished;
  newbieStep_ = step;
  subNewbieId_ = 0;
  nextNewbieId_ = 0;
  report(guideId, state);
}

bool NewbieMgr::doneBeforeItStarts() {
  const bool isPending = nextNewbieId_ > 0;
  const int guideId = isPending ? nextNewbieId_ : newbieId_;
  if (!canCompleteNewbie(guideId, false)) return false;
  // Found to come while what it leads to was still to do, and done since by the player's own way: it would lead him
  // to do again what is done, as to replay a won level while the next one is held from his touch.
  engine::logInfo("guide %d is done before it starts", guideId);
  if (isPending) {
    markFinished(guideId);
    nextNewbieId_ = 0;
  } else {
    hideNewbie();
    if (!newbieComplete_) didCompleteNewbie(guideId);
    newbieEnd_ = 1;
  }
  newbieComplete_ = true;
  triggerNextNewbie();
  return true;
}

bool NewbieMgr::onOpenView(ViewFunc feature) {
  const bool isPending = nextNewbieId_ > 0;
  if (!isPending && (!isRunning() || newbieStep_ > 1)) return false;
  if (doneBeforeItStarts()) return onOpenView(feature);

  const NewbieCfg* guide = cfgRow<NewbieCfg>(isPending ? nextNewbieId_ : newbieId_);
  if (!guide) return false;
  const auto start = static_cast<ViewFunc>(guide->getOpen_func());
  if (start != feature) {
    // The player is on another screen, with no step before him: a guide that waits for the screen of an event that
    // came before it would wait for ever.
    if (!isStepShown() && bringBackEventScreen(start)) {
      engine::logInfo("guide %d waits for a screen whose event came before it: shown again", guide->getId());
    }
    return false;
  }
  if (isPending) begin(nextNewbieId_, 1);
  return true;
}

void NewbieMgr::nextNewbie(int step, Node* focus) {
  if (step < 1 && !stepComplete_) return;
  stepComplete_ = false;
  newbieStep_ = step < 1 ? newbieStep_ + 1 : step;
  subNewbieId_ = getSubNewbieIdByStep(newbieStep_);
  if (subNewbieId_ != 0) showNewbie(subNewbieId_, nullptr, focus);
}

int NewbieMgr::getSubNewbieIdByStep(int step) const {
  const NewbieCfg* row = newbieId_ > 0 ? cfgRow<NewbieCfg>(newbieId_) : nullptr;
  if (!row) return newbieId_;
  for (int reached = 1; reached < step; ++reached) {
    const NewbieCfg* next = cfgRow<NewbieCfg>(row->getNext());
    if (!next) break;
    row = next;
  }
  return row->getId();
}

void NewbieMgr::showNewbie(int rowId, Callback callback, Node* focus) {
  if (callback && subNewbieId_ <= 0) subNewbieId_ = rowId;
  callback_ = SceneCallback(std::move(callback));

  if (!newbieLayer_ && layerFactory_) newbieLayer_ = layerFactory_();
  if (const Handle<NewbieOverlay> layer = newbieLayer_) {
    layer->load(rowId, focus);
    layer->show();
  }
}

void NewbieMgr::completeNewbie(int step) {
  if (step > 0 && step != newbieStep_) return;
  const NewbieCfg* row = cfgRow<NewbieCfg>(subNewbieId_);
  if (!row) return;

  if (row->getSavepoint() != 0) finishCurrent();
  stepComplete_ = true;
  if (row->getNext() != 0) {
    fadeOutNewbie();
  } else {
    newbieEnd_ = 1;
    hideNewbie();
  }

  // Taken first: the home scene may show a step of its own as it opens.
  const Callback callback = callback_.ifStillValid();
  if (row->getGoal_id() == static_cast<int>(ViewFunc::Home)) ViewMgr::getInstance()->showScene(SceneType::Home);
  if (callback) callback(row->getId());
}

void NewbieMgr::completeAndNextNewbie(int step, Node* focus) {
  completeNewbie(step - 1);
  nextNewbie(step, focus);
}

void NewbieMgr::hideNewbie() {
  if (NewbieOverlay* layer = std::exchange(newbieLayer_, nullptr)) layer->hide();
}

void NewbieMgr::fadeOutNewbie() {
  if (newbieLayer_) newbieLayer_->fadeOut();
}

bool NewbieMgr::isStepShown() const { return newbieLayer_ && newbieLayer_->showsStep(); }

void NewbieMgr::layerDestroyBefore(const NewbieOverlay* layer) {
  NewbieMgr* manager = existing();
  if (manager && manager->newbieLayer_ == layer) manager->newbieLayer_ = nullptr;
}

void NewbieMgr::giveWay(const char* reason) {
  const NewbieCfg* row = cfgRow<NewbieCfg>(subNewbieId_);
  engine::logWarning("guide %d gives way at step %d (row %d): %s", newbieId_, newbieStep_, subNewbieId_, reason);
  callback_ = SceneCallback();
  stepComplete_ = false;
  hideNewbie();
  // The opening battle's own rows belong to no guide.
  if (!isRunning() || (row && row->getBattle_guide() != 0)) return;
  if (!newbieComplete_) didCompleteNewbie(newbieId_);
  newbieEnd_ = 1;
  triggerNextNewbie();
}

bool NewbieMgr::skipGuide(int guideId, const char* reason) {
  const bool atStart = isRunning() && newbieId_ == guideId && newbieStep_ <= 1;
  if (!atStart && nextNewbieId_ != guideId) return false;
  engine::logInfo("guide %d is skipped: %s", guideId, reason);
  if (atStart) hideNewbie();
  skipTo(static_cast<uint32_t>(guideId), kFinished);
  triggerNextNewbie();
  return true;
}

void NewbieMgr::reset(int guideId) {
  if (guideId != newbieId_ || newbieEnd_ == 1) return;
  subNewbieId_ = 0;
  stepComplete_ = false;
  newbieStep_ = 1;
}

void NewbieMgr::markFinished(int guideId) {
  report(guideId, kFinished);
  completeList_.push_back(guideId);
}

bool NewbieMgr::isFinished(int guideId) const { return std::ranges::count(completeList_, guideId) > 0; }

bool NewbieMgr::didCompleteNewbie(int guideId) {
  markFinished(guideId);
  newbieComplete_ = true;
  return true;
}

void NewbieMgr::finishCurrent() {
  didCompleteNewbie(newbieId_);
  triggerNextNewbie();
}

void NewbieMgr::testCompleteNewbie() {
  if (newbieId_ > 0 && newbieEnd_ != 1 && canCompleteNewbie(newbieId_, true)) finishCurrent();
}

int NewbieMgr::triggerNextNewbie() {
  if (nextNewbieId_ == 0 && newbieComplete_) nextNewbieId_ = didTriggerNextNewbie();
  return nextNewbieId_;
}

int NewbieMgr::didTriggerNextNewbie(int) {
  for (const NewbieCfg* row : cfgRows<NewbieCfg>()) {
    const int id = row->getId();
    if (!startsByTrigger(*row) || isFinished(id)) continue;
    if (canCompleteNewbie(id, false)) {
      markFinished(id);
    } else if (canTriggerNewbie(0, id)) {
      return id;
    }
  }
  return 0;
}

bool NewbieMgr::canTriggerNewbie(int, int guideId) const {
  const NewbieCfg* guide = cfgRow<NewbieCfg>(guideId);
  return guideId != 0 && guide && allHold(guide->getTrigger_type(), true);
}

bool NewbieMgr::canCompleteNewbie(int guideId, bool emptyMeansDone) const {
  const NewbieCfg* guide = cfgRow<NewbieCfg>(guideId);
  if (!guide) return false;
  return guide->getComplete_cond().empty() ? emptyMeansDone : allHold(guide->getComplete_cond(), false);
}

bool NewbieMgr::allHold(const std::vector<std::vector<int>>& conditions, bool isTrigger) const {
  std::map<int, bool> byKind;  // of several conditions of one kind the last decides
  for (const std::vector<int>& condition : conditions) {
    if (!condition.empty()) byKind[condition.front()] = holds(condition, isTrigger);
  }
  return std::ranges::all_of(byKind, [](const auto& result) { return result.second; });
}

bool NewbieMgr::holds(const std::vector<int>& condition, bool isTrigger) const {
  // A trigger reads [kind, …, value], a completion condition [kind, value] or [kind, value, threshold].
  if (!isTrigger && condition.size() < 2) return false;
  const int value = isTrigger ? condition.back() : condition[1];
  switch (const auto kind = static_cast<Condition>(condition.front())) {
    case Condition::RoleLevel: return std::cmp_greater_equal(player().getLv(), value);
    case Condition::ZoneEntered: return !story().isFirstEnter(value);
    case Condition::GuideFinished: return isFinished(value);
    case Condition::StarBoxDrawn: return !isTrigger && starBoxDrawn(value, condition.size() > 2 ? condition[2] : 0);
    default: return !isTrigger && heroConditionHolds(kind, value, condition.size() > 2 ? condition[2] : 0);
  }
}

void NewbieMgr::skip() {
  for (const NewbieCfg* row : cfgRows<NewbieCfg>()) {
    if (startsByTrigger(*row) && !isFinished(row->getId())) markFinished(row->getId());
  }
  newbieId_ = 0;
  newbieEnd_ = 1;
  nextNewbieId_ = 0;
  if (newbieLayer_) newbieLayer_->setVisible(false);
}

void NewbieMgr::skipTo(uint32_t guideId, int state) {
  begin(static_cast<int>(guideId), 0, state);
  if (state == kFinished) completeList_.push_back(newbieId_);
}

void NewbieMgr::showRuler() {
  engine::scheduler().scheduleOnce(this, "NewbieMGR_showRuler_s", kRulerDelay, [this](float) {
    if (!newbieRuler_ && rulerFactory_) newbieRuler_ = rulerFactory_();
    if (newbieRuler_) newbieRuler_->show();
  });
}

void NewbieMgr::hideRuler() {
  if (newbieRuler_) newbieRuler_->hide();
}

}  // namespace velmora
