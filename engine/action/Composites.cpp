// The actions of Actions.h that drive other actions.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/action/Actions.h"
#include "engine/action/Easing.h"

namespace engine::act {
namespace {

using Parts = std::vector<Action*>;

Parts withoutNulls(Parts parts) {
  std::erase(parts, nullptr);
  return parts;
}

/// An action made of others, which stop when it stops. Any `update` of a part may stop or restart the whole.
class Composite : public Action {
 public:
  void start(Node* target) override {
    // A restart may come in mid-run, so parts still holding a target from the earlier run are
    // stopped first. Sequence and Endless start a part only when it has no target, and would
    // otherwise carry on with a stale one.
    stopParts();
    Action::start(target);
  }
  void stop() override {
    stopParts();
    Action::stop();
  }

 protected:
  explicit Composite(const Parts& parts) : parts_(parts.begin(), parts.end()) {}
  Composite(const Composite& other) : Action(other) {
    // Each copy gets parts of its own, since a part holds its target and progress and could not
    // serve two runs at once.
    for (const Action* part : other.parts_) parts_.emplace_back(part->clone());
  }

  const std::vector<Handle<Action>>& parts() const { return parts_; }

  /// Empty when a part cannot be reversed.
  Parts reversedParts() const {
    Parts reversed;
    for (const Action* part : parts_) reversed.push_back(part->reverse());
    // One null spoils the whole list. An action without parts gives an empty list too, so its
    // reverse is also null.
    return std::ranges::count(reversed, nullptr) == 0 ? reversed : Parts();
  }

  /// Brings a part to its end. False when that has ended this run of the whole.
  bool finish(Action& part) {
    const uint32_t run = getRun();
    part.update(1);
    // The update may have stopped the whole or started it anew, and the part may already belong to
    // the new run, so it is left alone. Callers must then return without touching their own
    // progress.
    if (getRun() != run) return false;
    part.stop();
    return true;
  }

 private:
  void stopParts() {
    for (Action* part : parts_) {
      if (part->getTarget()) part->stop();
    }
  }

  std::vector<Handle<Action>> parts_;
};

/// Runs its parts one after the other, `rounds` times over.
class Sequence final : public Composite {
 public:
  Sequence(const Parts& steps, int rounds) : Composite(steps), rounds_(std::max(rounds, 0)) {
    double round = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
      round += steps[i]->getDuration();
      // Counted through all rounds like `current_`: with steps of 1, 2 and 0 seconds and two
      // rounds, it ends as 3 * 1 + 1 = 4, the middle step of the second round.
      if (steps[i]->getDuration() > 0) lastTimedStep_ = steps.size() * (rounds_ - 1) + i;
    }
    setDuration(static_cast<float>(round * rounds_));
  }

  Action* clone() const override { return makePooled<Sequence>(*this); }
  Action* reverse() const override {
    Parts steps = reversedParts();
    std::ranges::reverse(steps);
    return steps.empty() ? nullptr : makePooled<Sequence>(steps, rounds_);
  }

  void start(Node* target) override {
    Composite::start(target);
    // No step is started here. Each one starts in `update` when its turn comes, so it sets out
    // from what the steps before it left behind.
    current_ = 0;
    currentStart_ = 0;
  }

  /// Finished steps stay finished when an easing turns time back. Its overshoot goes to the first and the last step
  /// that take time, so that what follows the last still happens once, at the very end.
  void update(float t) override {
    const double time = static_cast<double>(t) * getDuration();
    // Without steps or rounds the bound is 0, so the modulo below never divides by zero. One call
    // may run through several steps when a frame is long.
    while (getTarget() && current_ < parts().size() * rounds_) {
      Action& step = *parts()[current_ % parts().size()];
      if (!step.getTarget()) step.start(getTarget());

      // Only a step that begins at 0 sees negative time. With two steps of 1 second, t falling
      // back to 0.4 in the second gives 0.8 - 1, which is held at 0.
      const double into = currentStart_ > 0 ? std::max(time - currentStart_, 0.0) : time;
      // At exactly 1 every remaining step ends, whatever the rounding of the sums. Before that the
      // last timed step stays open: for a delay of 1, a move of 1 and a call, t = 1.1 updates the
      // move with 1.2 while the call waits.
      const bool isOver =
          t == 1 || step.getDuration() == 0 || (into >= step.getDuration() && current_ != lastTimedStep_);
      if (!isOver) return step.update(static_cast<float>(into / step.getDuration()));
      if (!finish(step)) return;
      currentStart_ += step.getDuration();
      ++current_;
    }
  }

 private:
  int rounds_;
  size_t lastTimedStep_ = 0;
  size_t current_ = 0;  ///< Counts on through the rounds.
  double currentStart_ = 0;
};

class Spawn final : public Composite {
 public:
  explicit Spawn(const Parts& parts) : Composite(parts) {
    for (const Action* part : parts) setDuration(std::max(getDuration(), part->getDuration()));
  }

  Action* clone() const override { return makePooled<Spawn>(*this); }
  Action* reverse() const override {
    Parts reversed = reversedParts();
    // A part that ended early must begin late when played backward: beside a part of 3 seconds,
    // one of 1 second first waits 2.
    for (Action*& part : reversed) part = sequence(delay(getDuration() - part->getDuration()), part);
    return reversed.empty() ? nullptr : spawn(reversed);
  }

  void start(Node* target) override {
    Composite::start(target);
    for (Action* part : parts()) part->start(target);
  }

  void update(float t) override {
    const uint32_t run = getRun();
    const float time = t * getDuration();
    for (Action* part : parts()) {
      if (getRun() != run) return;
      // A part that has finished was stopped and has no target, so it neither runs twice nor wakes
      // when an easing turns time back.
      if (!part->getTarget()) continue;

      const float duration = part->getDuration();
      // Parts as long as the whole end only at t = 1, so an overshoot such as t = 1.1 still
      // reaches them. Shorter ones end as soon as their time is up.
      if (t == 1 || duration == 0 || (time >= duration && duration < getDuration())) {
        finish(*part);
      } else {
        part->update(time / duration);
      }
    }
  }
};

/// Runs an introduction once and then a loop without end. Having no length, it keeps its own time.
class Endless final : public Composite {
 public:
  Endless(Action* introduction, Action* loop) : Composite({introduction, loop}) {}

  Action* introduction() const { return parts().front(); }
  Action* loop() const { return parts().back(); }

  Action* clone() const override { return makePooled<Endless>(*this); }
  Action* reverse() const override {
    return introduction()->getDuration() > 0 ? nullptr : repeatForever(loop()->reverse());
  }

  void start(Node* target) override {
    Composite::start(target);
    isLooping_ = false;
    hasTicked_ = false;
    time_ = 0;
  }

  void step(float seconds) override {
    // The first tick adds nothing, so the action begins at time 0 however long that frame took.
    if (std::exchange(hasTicked_, true)) time_ += seconds;
    while (getTarget()) {
      Action& part = isLooping_ ? *loop() : *introduction();
      if (!part.getTarget()) part.start(getTarget());
      if (time_ < part.getDuration()) return part.update(static_cast<float>(time_ / part.getDuration()));
      if (!finish(part)) return;
      // The remainder carries over, so rounds do not drift: with 0.7 seconds on the clock, a loop
      // of 0.25 ends twice and goes on at 0.2 / 0.25 = 0.8.
      time_ -= part.getDuration();
      // A loop that takes no time comes round once a frame.
      if (std::exchange(isLooping_, true) && part.getDuration() == 0) return;
    }
  }

  void update(float) override {}
  bool isDone() const override { return false; }

 private:
  bool isLooping_ = false;
  bool hasTicked_ = false;
  double time_ = 0;
};

class Eased final : public Composite {
 public:
  Eased(Action* action, std::function<float(float)> curve) : Composite({action}), curve_(std::move(curve)) {
    setDuration(action->getDuration());
  }

  Action* clone() const override { return makePooled<Eased>(*this); }
  Action* reverse() const override {
    // The curve is turned about both axes, so the way back retraces the way out. For t squared at
    // t = 0.25 it gives 1 - 0.5625 = 0.4375, where the reversed action stands as the original did
    // at 0.5625.
    return eased(parts().front()->reverse(), [curve = curve_](float t) { return 1 - curve(1 - t); });
  }

  void start(Node* target) override {
    Composite::start(target);
    parts().front()->start(target);
  }

  // The ends bypass the curve because Sequence and Spawn finish on exactly 1, which a rounded
  // curve value could miss.
  void update(float t) override { parts().front()->update(t == 0 || t == 1 ? t : curve_(t)); }

 private:
  std::function<float(float)> curve_;
};

}  // namespace

Action* sequence(const std::vector<Action*>& steps) {
  Parts parts = withoutNulls(steps);
  if (const auto* endless = parts.empty() ? nullptr : dynamic_cast<Endless*>(parts.back())) {
    // The steps before the loop join its introduction: a, then b forever, becomes an Endless of
    // (a, no delay) and b. The parts are taken over, not cloned, so the endless action passed in
    // shares them with the result.
    parts.back() = endless->introduction();
    return makePooled<Endless>(sequence(parts), endless->loop());
  }
  return makePooled<Sequence>(parts, 1);
}

Action* spawn(const std::vector<Action*>& parts) { return makePooled<Spawn>(withoutNulls(parts)); }

Action* repeat(Action* action, int times) { return action ? makePooled<Sequence>(Parts{action}, times) : nullptr; }

Action* repeatForever(Action* action) { return action ? makePooled<Endless>(delay(0), action) : nullptr; }

Action* eased(Action* action, std::function<float(float)> curve) {
  return action ? makePooled<Eased>(action, std::move(curve)) : nullptr;
}

Action* sineIn(Action* action) { return eased(action, ease::sineIn); }
Action* sineOut(Action* action) { return eased(action, ease::sineOut); }
Action* sineInOut(Action* action) { return eased(action, ease::sineInOut); }
Action* backIn(Action* action) { return eased(action, ease::backIn); }
Action* backOut(Action* action) { return eased(action, ease::backOut); }
Action* backInOut(Action* action) { return eased(action, ease::backInOut); }
Action* bounceIn(Action* action) { return eased(action, ease::bounceIn); }
Action* bounceOut(Action* action) { return eased(action, ease::bounceOut); }

Action* easeIn(Action* action, float rate) {
  // An outer curve that overshoots can pass a negative t, for which a fractional power would be
  // NaN.
  return eased(action, [rate](float t) { return std::pow(std::max(t, 0.f), rate); });
}

Action* easeOut(Action* action, float rate) { return easeIn(action, 1 / rate); }

}  // namespace engine::act
