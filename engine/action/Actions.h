#pragma once

#include <concepts>
#include <functional>
#include <vector>

#include "engine/action/Action.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

/// Everything a node can be told to do over time:
///
///     node->runAction(act::sequence(act::backOut(act::scaleTo(0.2f, 1)), act::delay(1), act::call([this] { close();
///     })));
///
/// Durations are seconds. Each function returns an action that the pool holds; keep it in a `Handle` to run it later.
/// Relative actions ("by"), fades in and out, show, hide, delays, calls and whatever is composed of them can be
/// reversed; `reverse` of any other action is null.
namespace engine::act {

// Position. Moves that run on one node at the same time add up.
Action* moveTo(float duration, Vec2 position);
/// To a point that is asked for as the move begins, not as it is made: for a sequence whose later steps go where
/// things will be by then.
Action* moveToLatest(float duration, std::function<Vec2()> position);
Action* moveBy(float duration, Vec2 offset);
Action* jumpTo(float duration, Vec2 position, float height, int jumps);
Action* jumpBy(float duration, Vec2 offset, float height, int jumps);
/// Along a cubic Bézier curve; the three points are in the parent's space.
Action* bezierTo(float duration, Vec2 control1, Vec2 control2, Vec2 end);
/// Along a cubic Bézier curve; the three points are relative to the start.
Action* bezierBy(float duration, Vec2 control1, Vec2 control2, Vec2 end);

// Scale and rotation (degrees, clockwise).
Action* scaleTo(float duration, float scale);
Action* scaleTo(float duration, float scaleX, float scaleY);
Action* scaleBy(float duration, float factor);
Action* scaleBy(float duration, float factorX, float factorY);
/// Takes the short way round.
Action* rotateTo(float duration, float degrees);
Action* rotateBy(float duration, float degrees);

// Opacity (0 to 255) and colour, from what the node has when the action starts.
Action* fadeIn(float duration);
Action* fadeOut(float duration);
Action* fadeTo(float duration, int opacity);
Action* tintTo(float duration, Color color);

// The percentage of a progress node.
Action* progressTo(float duration, float percent);
Action* progressFromTo(float duration, float from, float to);

/// Calls `apply` every frame with the elapsed part of the duration, last with exactly 1.
Action* tween(float duration, std::function<void(float t)> apply);
Action* delay(float duration);

// Steps that take no time.
Action* place(Vec2 position);
Action* show();
Action* hide();
Action* removeSelf();
Action* call(std::function<void()> function);
/// Passes the node that runs the action.
Action* call(const std::function<void(Node*)>& function);

// Composition. Null parts are left out.
Action* sequence(const std::vector<Action*>& steps);
Action* sequence(std::convertible_to<Action*> auto... steps) { return sequence(std::vector<Action*>{steps...}); }
/// Runs the parts side by side, for as long as the longest.
Action* spawn(const std::vector<Action*>& parts);
Action* spawn(std::convertible_to<Action*> auto... parts) { return spawn(std::vector<Action*>{parts...}); }
Action* repeat(Action* action, int times);
/// Never ends by itself, so the only composite it can be part of is a sequence, as the last step.
Action* repeatForever(Action* action);

// Easings, around any action that ends. Easing.h has the curves.
Action* eased(Action* action, std::function<float(float)> curve);
Action* sineIn(Action* action);
Action* sineOut(Action* action);
Action* sineInOut(Action* action);
Action* backIn(Action* action);
Action* backOut(Action* action);
Action* backInOut(Action* action);
Action* bounceIn(Action* action);
Action* bounceOut(Action* action);
/// t becomes t^rate.
Action* easeIn(Action* action, float rate);
/// t becomes t^(1/rate).
Action* easeOut(Action* action, float rate);

}  // namespace engine::act
