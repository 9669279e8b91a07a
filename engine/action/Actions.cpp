/*
 * Builds the ready-made actions, for the most part as closures around one template. When such an
 * action starts, a reader notes a value of the node; each update then derives the node's state
 * from that value and the time, so rounding does not pile up from tick to tick. Moves also carry a
 * running record, so that movement from elsewhere is kept. A reverse is a function that is run
 * only when asked for, which lets pairs such as fading in and out name each other without end.
 */
#include "engine/action/Actions.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/scene/Node.h"
#include "engine/scene/Progress.h"

namespace engine::act {
namespace {

/// Makes the action that undoes another; empty where there is none.
using Reverser = std::function<Action*()>;

/// Notes a value of its node when it starts, and derives the node's state from that value and the time.
template <class Read, class Apply>
class Change final : public Action {
 public:
  Change(float duration, Read read, Apply apply, Reverser reverser)
      : Action(duration), apply_(std::move(apply)), read_(read), reverser_(std::move(reverser)) {}

  // The copy also takes along `from_`, perhaps from an earlier run; `start` overwrites it before
  // it is used.
  Action* clone() const override { return makePooled<Change>(*this); }
  Action* reverse() const override { return reverser_ ? reverser_() : nullptr; }

  void start(Node* target) override {
    Action::start(target);
    // Read at the start and not when the action is made, so an action that runs after another
    // begins where that one left the node. `std::invoke` lets a reader be a plain getter such as
    // `&Node::getOpacity`.
    from_ = std::invoke(read_, *target);
  }
  void update(float t) override {
    // `from_` is passed as an lvalue: an applier that takes it by reference can keep state in it
    // between ticks, as the moves do.
    if (Node* node = getTarget()) apply_(*node, from_, t);
  }

 private:
  // What a tick reads comes first.
  Apply apply_;
  // Decayed, so that a getter returning a reference leaves a copy here and not a view of the
  // node's changing value.
  std::decay_t<std::invoke_result_t<Read, Node&>> from_{};
  Read read_;
  Reverser reverser_;
};

template <class Read, class Apply>
Action* change(float duration, Read read, Apply apply, Reverser reverser = {}) {
  return makePooled<Change<Read, Apply>>(duration, read, std::move(apply), std::move(reverser));
}

/// A change that needs no starting value.
template <class Apply>
Action* effect(float duration, Apply apply, Reverser reverser = {}) {
  // The reader's `true` is a placeholder, since `Change` has to store something.
  return change(
      duration, [](const Node&) { return true; },
      [apply = std::move(apply)](Node& node, bool, float t) { apply(node, t); }, std::move(reverser));
}

/// Where a move has come to: `path(from, t)` gives the point that it reaches by itself.
struct Track {
  Vec2 from;
  Vec2 last;   ///< Where the move left the node.
  Vec2 drift;  ///< How far others have moved the node meanwhile.
};

template <class Path>
Action* move(float duration, Path path, Reverser reverser = {}) {
  const auto read = [](const Node& node) { return Track{node.getPosition(), node.getPosition(), {}}; };
  const auto apply = [path](Node& node, Track& track, float t) {
    // Whatever the node has moved since the last tick came from others and is added on top. A move
    // from 0 to 100 leaves the node at 50 halfway; if something pushes it to 60, the drift is 10
    // and the move ends at 110. This lets two moves run on one node at once.
    track.drift += node.getPosition() - track.last;
    node.setPosition(path(track.from, t) + track.drift);
    // Read back from the node, so that a position stored differently from the one given does not
    // count as drift.
    track.last = node.getPosition();
  };
  return change(duration, read, apply, std::move(reverser));
}

/// The height above the straight line, on equal parabolas.
Vec2 hop(float height, int jumps, float t) {
  // With 2 jumps of height 10, `t` 0.25 gives phase 0.5 and the peak of 10. At `t` 1 the phase
  // wraps to 0, so the node ends on the ground.
  const float phase = std::fmod(t * static_cast<float>(jumps), 1.f);
  return {0, 4 * height * phase * (1 - phase)};
}

Vec2 bezier(Vec2 start, Vec2 control1, Vec2 control2, Vec2 end, float t) {
  const float rest = 1 - t;
  return start * (rest * rest * rest) + control1 * (3 * rest * rest * t) + control2 * (3 * rest * t * t) +
         end * (t * t * t);
}

Vec2 scaleOf(const Node& node) { return {node.getScaleX(), node.getScaleY()}; }

void applyScale(Node& node, Vec2 scale) {
  node.setScaleX(scale.x);
  node.setScaleY(scale.y);
}

/// Easings may overshoot, a channel may not.
uint8_t blendChannel(int from, int to, float t) {
  // Going from 0 to 200, a `t` of 1.5 gives 300; without the clamp the cast would wrap that to 44.
  return static_cast<uint8_t>(std::clamp(std::lround(std::lerp(from, to, t)), 0L, 255L));
}

Action* fade(float duration, int opacity, Reverser reverser) {
  const auto apply = [opacity](Node& node, uint8_t from, float t) { node.setOpacity(blendChannel(from, opacity, t)); };
  return change(duration, &Node::getOpacity, apply, std::move(reverser));
}

// A node that is not a `Progress` counts as 0, and `applyPercent` leaves it alone, so a progress
// action on it merely takes its time.
float percentOf(const Node& node) {
  const auto* progress = dynamic_cast<const Progress*>(&node);
  return progress ? progress->getPercentage() : 0;
}

void applyPercent(Node& node, float percent) {
  if (auto* progress = dynamic_cast<Progress*>(&node)) progress->setPercentage(percent);
}

}  // namespace

Action* moveTo(float duration, Vec2 position) {
  // Has no reverse, because the place it starts from is not known until it runs.
  return move(duration, [=](Vec2 from, float t) { return from.lerp(position, t); });
}

Action* moveToLatest(float duration, std::function<Vec2()> position) {
  struct Aimed {
    Track track;
    Vec2 to;
  };
  // The destination is asked for once in each start and then stays fixed for that run.
  const auto read = [position = std::move(position)](const Node& node) {
    return Aimed{{node.getPosition(), node.getPosition(), {}}, position()};
  };
  const auto apply = [](Node& node, Aimed& aimed, float t) {
    Track& track = aimed.track;
    track.drift += node.getPosition() - track.last;
    node.setPosition(track.from.lerp(aimed.to, t) + track.drift);
    track.last = node.getPosition();
  };
  return change(duration, read, apply);
}

Action* moveBy(float duration, Vec2 offset) {
  return move(
      duration, [=](Vec2 from, float t) { return from + offset * t; }, [=] { return moveBy(duration, -offset); });
}

Action* jumpTo(float duration, Vec2 position, float height, int jumps) {
  return move(duration, [=](Vec2 from, float t) { return from.lerp(position, t) + hop(height, jumps, t); });
}

Action* jumpBy(float duration, Vec2 offset, float height, int jumps) {
  return move(
      duration, [=](Vec2 from, float t) { return from + offset * t + hop(height, jumps, t); },
      [=] { return jumpBy(duration, -offset, height, jumps); });
}

Action* bezierTo(float duration, Vec2 control1, Vec2 control2, Vec2 end) {
  return move(duration, [=](Vec2 from, float t) { return bezier(from, control1, control2, end, t); });
}

Action* bezierBy(float duration, Vec2 control1, Vec2 control2, Vec2 end) {
  // Control points are relative to the start. The reverse starts at the old end, so it swaps them
  // and subtracts `end`: along one axis, 10, 40 and 100 become -60, -90 and -100, which leads from
  // 100 by 40 and 10 back to 0.
  return move(
      duration, [=](Vec2 from, float t) { return from + bezier({}, control1, control2, end, t); },
      [=] { return bezierBy(duration, control2 - end, control1 - end, -end); });
}

Action* scaleTo(float duration, float scale) { return scaleTo(duration, scale, scale); }

Action* scaleTo(float duration, float scaleX, float scaleY) {
  const Vec2 to(scaleX, scaleY);
  return change(duration, scaleOf, [to](Node& node, Vec2 from, float t) { applyScale(node, from.lerp(to, t)); });
}

Action* scaleBy(float duration, float factor) { return scaleBy(duration, factor, factor); }

Action* scaleBy(float duration, float factorX, float factorY) {
  const auto apply = [=](Node& node, Vec2 from, float t) {
    applyScale(node, from.lerp({from.x * factorX, from.y * factorY}, t));
  };
  const auto undo = [=] {
    // A scale multiplied by zero cannot be brought back by a factor, so there is no reverse then.
    return factorX == 0 || factorY == 0 ? nullptr : scaleBy(duration, 1 / factorX, 1 / factorY);
  };
  return change(duration, scaleOf, apply, undo);
}

Action* rotateTo(float duration, float degrees) {
  return change(duration, &Node::getRotation, [degrees](Node& node, float from, float t) {
    // Takes the shorter way round, counted back from the target so that it ends on exactly
    // `degrees`. From 350 to 10 the remainder of -340 is 20: the rotation runs from -10, the same
    // angle as 350, up to 10.
    node.setRotation(degrees - std::remainder(degrees - from, 360.f) * (1 - t));
  });
}

Action* rotateBy(float duration, float degrees) {
  // Unlike `rotateTo`, this keeps full turns: 720 goes round twice.
  return change(
      duration, &Node::getRotation,
      [degrees](Node& node, float from, float t) { node.setRotation(from + degrees * t); },
      [=] { return rotateBy(duration, -degrees); });
}

Action* fadeIn(float duration) {
  // The reverse fades to 0, not to the opacity that the node had before.
  return fade(duration, 255, [duration] { return fadeOut(duration); });
}

Action* fadeOut(float duration) {
  return fade(duration, 0, [duration] { return fadeIn(duration); });
}

Action* fadeTo(float duration, int opacity) { return fade(duration, opacity, {}); }

Action* tintTo(float duration, Color color) {
  return change(duration, &Node::getColor, [color](Node& node, Color from, float t) {
    node.setColor(
        {blendChannel(from.r, color.r, t), blendChannel(from.g, color.g, t), blendChannel(from.b, color.b, t)});
  });
}

Action* progressTo(float duration, float percent) {
  return change(duration, percentOf,
                [percent](Node& node, float from, float t) { applyPercent(node, std::lerp(from, percent, t)); });
}

Action* progressFromTo(float duration, float from, float to) {
  return effect(
      duration, [=](Node& node, float t) { applyPercent(node, std::lerp(from, to, t)); },
      [=] { return progressFromTo(duration, to, from); });
}

Action* tween(float duration, std::function<void(float)> apply) {
  return effect(duration, [apply = std::move(apply)](Node&, float t) { apply(t); });
}

Action* delay(float duration) {
  return effect(
      duration, [](Node&, float) {}, [duration] { return delay(duration); });
}

Action* place(Vec2 position) {
  // With no duration, this takes effect at the first tick and not within `start`.
  return effect(0, [position](Node& node, float) { node.setPosition(position); });
}

Action* show() {
  // `hide` is handed over as a function and not called here; calling it would make the two build
  // each other forever.
  return effect(
      0, [](Node& node, float) { node.setVisible(true); }, hide);
}

Action* hide() {
  return effect(
      0, [](Node& node, float) { node.setVisible(false); }, show);
}

Action* removeSelf() {
  // The runner holds both the node and the action during a step, so the removal does not destroy
  // them in the middle of it.
  return effect(0, [](Node& node, float) { node.removeFromParent(); });
}

namespace {

/// Calls a function as it starts, and takes no time. Its reverse and its clone call the same. The function is held as
/// it was given, without one wrapped around another, so that making a call allocates no more than its function does.
template <class Function>
class Call final : public Action {
 public:
  explicit Call(Function function) : function_(std::move(function)) {}

  Action* clone() const override { return makePooled<Call>(function_); }
  Action* reverse() const override { return makePooled<Call>(function_); }
  void update(float) override {
    Node* node = getTarget();
    if (!node || !function_) return;
    // Settled at compile time, so one class serves both forms of `call`, with and without the
    // node.
    if constexpr (std::is_invocable_v<const Function&, Node*>) {
      function_(node);
    } else {
      function_();
    }
  }

 private:
  Function function_;
};

}  // namespace

Action* call(std::function<void()> function) { return makePooled<Call<std::function<void()>>>(std::move(function)); }

Action* call(const std::function<void(Node*)>& function) {
  return makePooled<Call<std::function<void(Node*)>>>(function);
}

}  // namespace engine::act
