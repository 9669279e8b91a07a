#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Classes/app/SceneCallback.h"
#include "Classes/base/ViewFunc.h"
#include "Classes/base/util/Singleton.h"

namespace engine {
class Node;
}
namespace msg::role {
class MessageGetTiroGuideInfoResponse;
class MessageUpdateTiroGuideResponse;
}  // namespace msg::role

namespace velmora {

class NewbieOverlay;
class ViewPanel;

/// Runs the newcomer guide: a series of guides, each a chain of rows of the guide table known by the id of its first
/// row. The manager decides which guide is current and keeps the server informed; the screens decide when a step is
/// shown and completed.
class NewbieMgr : public Singleton<NewbieMgr> {
 public:
  using Callback = std::function<void(int rowId)>;
  using LayerFactory = NewbieOverlay* (*)();
  using RulerFactory = ViewPanel* (*)();

  /// A guide's state as the server knows it.
  enum State : int { kStarted = 0, kFinished = 1, kWaiting = 2 };

  static constexpr int kFirstGuide = 10101;
  /// As a step: the one on screen (when completing), or the one after it (when showing).
  static constexpr int kAnyStep = -1;

  /// Name the panels that show a step and the designers' ruler.
  static void setLayerFactory(LayerFactory factory) { layerFactory_ = factory; }
  static void setRulerFactory(RulerFactory factory) { rulerFactory_ = factory; }

  /// Forgets the current guide.
  bool init();

  int getNewbieId() const { return newbieId_; }
  int getNewbieEnd() const { return newbieEnd_; }
  int getNewbieStep() const { return newbieStep_; }
  int getNextNewbieId() const { return nextNewbieId_; }
  bool isRunning() const { return newbieId_ > 0 && newbieEnd_ == 0; }
  /// The row of the step on screen, or of the one last shown; and whether that step has been done.
  int getSubNewbieId() const { return subNewbieId_; }
  bool isStepComplete() const { return stepComplete_; }

  /// True when this screen is where the pending guide starts (which it then does), or where the current guide still
  /// waits at its first step.
  bool onOpenView(ViewFunc feature);
  /// Shows a step of the current guide, pointing at `focus` if given.
  void nextNewbie(int step = kAnyStep, engine::Node* focus = nullptr);
  /// Completes the step on screen, if it is that one.
  void completeNewbie(int step = kAnyStep);
  void completeAndNextNewbie(int step = kAnyStep, engine::Node* focus = nullptr);
  /// Shows one row directly. Completing it calls back, unless the scene has changed meanwhile.
  void showNewbie(int rowId, Callback callback = nullptr, engine::Node* focus = nullptr);
  void hideNewbie();
  void fadeOutNewbie();
  /// Whether a step of a guide is on screen, as opposed to none or the pause between two.
  bool isStepShown() const;
  /// The step on screen cannot be done: the guide ends there as if it were finished, so that the player is never held
  /// and the next guide can come; the reason goes to the log.
  void giveWay(const char* reason);
  /// Drops that guide when it is the one to come, or runs still at its first step: the player has no longer, or not
  /// yet, what it teaches about, and the next guide is looked for. The reason goes to the log. True when dropped.
  bool skipGuide(int guideId, const char* reason);
  /// Takes that guide back to its first step, if it is the running one.
  void reset(int guideId);

  /// The guide to start next; looks for one once the current guide is finished.
  int triggerNextNewbie();
  /// Finishes the current guide if the player has already done what it teaches.
  void testCompleteNewbie();
  /// The first unfinished guide whose trigger holds, or 0. Finishes on the way those that are already achieved.
  int didTriggerNextNewbie(int = 0);
  bool didCompleteNewbie(int guideId);
  bool canTriggerNewbie(int, int guideId) const;
  bool canCompleteNewbie(int guideId, bool emptyMeansDone) const;
  /// The row of a step of the current guide; past the end, its last row.
  int getSubNewbieIdByStep(int step) const;

  /// Finishes all guides.
  void skip();
  /// Makes a guide current, `kStarted` or `kFinished`.
  void skipTo(uint32_t guideId, int state);

  void showRuler();
  void hideRuler();
  /// The ruler is being destroyed.
  void completeRuler() { newbieRuler_ = nullptr; }

  void proProtocolNewbieInfo(const msg::role::MessageGetTiroGuideInfoResponse& reply);
  void proProtocolNewbieUpdate(const msg::role::MessageUpdateTiroGuideResponse&) {}

  static void layerDestroyBefore(const NewbieOverlay* layer);

 private:
  friend Singleton;
  NewbieMgr() = default;
  ~NewbieMgr();

  void begin(int guideId, int step, int state = kStarted);
  /// Finishes the guide that is to come, or runs still at its first step, when its completion conditions hold by now,
  /// and looks for the next one. True when it did.
  bool doneBeforeItStarts();
  void markFinished(int guideId);
  void finishCurrent();
  /// Whether the guide was reported finished at a save point before its last step, and its completion conditions
  /// still do not hold.
  bool savedShortOfItsGoal(int guideId) const;
  bool isFinished(int guideId) const;
  bool holds(const std::vector<int>& condition, bool isTrigger) const;
  bool allHold(const std::vector<std::vector<int>>& conditions, bool isTrigger) const;

  static inline LayerFactory layerFactory_ = nullptr;
  static inline RulerFactory rulerFactory_ = nullptr;

  NewbieOverlay* newbieLayer_ = nullptr;  // both are cleared by their destructors
  ViewPanel* newbieRuler_ = nullptr;
  std::vector<int> completeList_;
  int newbieId_ = 0;
  int newbieEnd_ = 0;            // 1 once the current guide has no more steps
  bool newbieComplete_ = false;  // reported finished, which a save point does before the end
  int nextNewbieId_ = 0;
  int subNewbieId_ = 0;  // the row on screen
  bool stepComplete_ = false;
  int newbieStep_ = 0;
  SceneCallback callback_;
};

/// Whether that guide is running, and (second form) stands at that step.
inline bool isGuideRunning(int guideId) {
  const NewbieMgr* guide = NewbieMgr::getInstance();
  return guide->isRunning() && guide->getNewbieId() == guideId;
}

inline bool isGuideRunning(int guideId, int step) {
  return isGuideRunning(guideId) && NewbieMgr::getInstance()->getNewbieStep() == step;
}

}  // namespace velmora
