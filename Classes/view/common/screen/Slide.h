#pragma once

#include <functional>

#include "Classes/app/EngineTypes.h"
#include "engine/action/Action.h"

namespace velmora {

/// How far a node stands off its rest place, which it is given: asked for anew in every frame, so that it may be found
/// from the window, or from where the window puts the rest place.
using Offset = std::function<Vec2(Vec2 rest)>;

/// An offset that the window does not change.
inline Offset fixedOffset(Vec2 offset) {
  return [offset](Vec2) { return offset; };
}

/// Moves its node in a straight line from `from` off its rest place to `to` off it. The rest place is where the node
/// stands when the slide starts, less `from` (asked with that place); whatever else moves the node meanwhile moves the
/// rest place with it.
///
/// A window resized during the slide finds the node at its rest place, where it is fitted as any node that stands
/// still, and the slide goes on from there with its offsets asked for again: so the node stands where the same slide
/// begun in a window of the new size stands at that moment. A slide that hides its node beyond the design takes its
/// offset from what the window shows (`roomAbove`, `roomBelow`), which a window of another shape makes larger.
///
///     bar->setPositionY(rest - 90);
///     bar->runAction(act::backOut(slide(0.3f, fixedOffset({0, -90}), fixedOffset({}))));
engine::Action* slide(float duration, Offset from, Offset to);

/// How much more a window shows above the design's top, and below its foot, than one of the design's own shape does.
float roomAbove();
float roomBelow();

/// The window's fit comes between the two: every node that slides stands at its rest place from `liftSlides` until
/// `landSlides`, which puts each back on its way as its offsets are now.
void liftSlides();
void landSlides();

}  // namespace velmora
