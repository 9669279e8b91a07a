#pragma once

#include <vector>
#include "Classes/app/EngineTypes.h"

#include "engine/base/Geometry.h"

/// Where the guide's hole, arrow and text go on a window.
namespace velmora::guide {

/// What the point of a guide row is measured from: inwards from an edge, and up or to the right from a middle.
enum class Origin { Frame, TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left };

/// The area that every window has, at its centre; `Origin::Frame` is its lower-left corner.
inline constexpr Size kFrame{960, 640};

/// An unknown origin leaves the point as it is.
Vec2 toWindow(Vec2 point, Origin origin, Size window);
Vec2 fromWindow(Vec2 point, Origin origin, Size window);

struct Callout {
  Vec2 boxPosition;
  float arrowAngle = 0;  ///< clockwise; at 0 the arrow stands to the right of the focus
};

/// How far what is drawn beside the text box, as the guide's figure that stands taller than it, moves to lie whole in
/// the window: not at all where it fits, else the least way in; one larger than the window keeps its lower-left
/// corner in it.
Vec2 intoWindow(const Rect& part, Size window);

/// The text box goes left of the focus if there is room, else right of it, else below; above a focus too low to have
/// the box below it.
Callout placeCallout(Vec2 focus, Size box, Size window);

/// As `placeCallout`, unless that box would lie over what must stay in sight (what the step points at, and what
/// stands beside it); then, of the places beside, below and above the focus and beyond the first of those rects, the
/// one that covers least of them; when each of those covers something, any place on the window that covers less,
/// the way from the focus counted against it. The first rect is what the step points at, the second its hole:
/// touching either counts for more than touching all the rest.
/// `readable` are the buttons and figures of the screen beneath, which weigh more than the rest of `keepClear`;
/// `words`, its texts where their letters stand, of which a box touches as few as any place of the window allows,
/// whatever else it then covers; `spokenOf`, what the card of the step's widget shows, as the title and progress of
/// the quest that it claims, weighs more than all the words and less than the widget itself.
Callout placeCalloutClear(Vec2 focus, Size box, Size window, const std::vector<Rect>& keepClear,
                          const std::vector<Rect>& readable = {}, const std::vector<Rect>& spokenOf = {},
                          const std::vector<Rect>& words = {});

/// The place of a text box that points at nothing: `preferred` (its lower-left corner) unless the box would lie over
/// some of `readable`, the buttons and pictures of the screen beneath, or of its `words`; then the nearest place that
/// covers less, touching as few words as any place does.
Vec2 placeAside(Vec2 preferred, Size box, Size window, const std::vector<Rect>& readable,
                const std::vector<Rect>& words = {});

/// The ring drawn round a focus: its centre, and its picture's scale on each axis before it breathes. Its line runs
/// round at `kRingLine` of the picture's half side.
struct Ring {
  Vec2 centre;
  Vec2 scale{1, 1};
};
inline constexpr float kRingLine = 106.f / 150;
/// The ring breathes between these parts of its scale.
inline constexpr float kRingBreathIn = 0.9f;
inline constexpr float kRingBreathOut = 1.05f;

/// The half axes of the ring's line, of a picture of that side, at a part of its breath.
Vec2 ringRadii(const Ring& ring, float picture, float breath);
/// Whether the ring's line, at any moment of its breath, runs over some of the rect.
bool ringCrosses(const Ring& ring, float picture, const Rect& rect);
/// Where a ring of a picture of that side goes round the focus, and how far it is squeezed: round the focus as it is,
/// unless its line would run past the window's edge, over one of `ownTexts`, the words of what the step points at, or
/// across `target`, its hole, where the touch goes through; then the ring nearest to that, moved and squeezed as little
/// as may be, whose line stays in the window and passes beside each of those words, with the focus and the target
/// within it (as much of the target as the window leaves room for: a ring by an edge is squeezed before it leaves what
/// it holds). Of such rings it takes one that leaves the words of what stands near, `nearTexts`, outside it, when there
/// is one.
Ring placeRing(Vec2 focus, float picture, Size window, const std::vector<Rect>& ownTexts,
               const std::vector<Rect>& nearTexts = {}, const Rect& target = {});

/// The part of the target that a ring inside the window and beside its words can hold: what lies this far from the
/// window's edges and from those of `ownTexts` that reach out of it, as a town button's name beneath its icon, as the
/// ring's line, breathing, needs that much room beyond what it holds.
inline constexpr float kRingRoom = 16;
Rect heldPart(const Rect& target, Size window, const std::vector<Rect>& ownTexts = {});
/// How far, in points, the oval inscribed in the rect reaches beyond the ring's line at its narrowest, at the worst of
/// its points; 0 when the ring holds it.
float reachBeyondRing(const Ring& ring, float picture, const Rect& rect);

/// The angle from which the arrow, of that size, points at the ring round the focus, whose line has those half axes:
/// `preferred` unless it would lie over some of `readable`, `words` or `ownTexts` or over the text box with its
/// lower-left corner at `boxCorner`; then the side, of the eight around the ring, that covers least, the nearest to
/// `preferred` of those alike. A side that keeps the arrow whole in the window wins over any that does not; then one
/// clear of `ownTexts`, the words of what the ring goes round, and of the text box, the step's own words; then one
/// whose tip reaches no deeper than the least of `kArrowInsets` over the ring's line, as deeper it hides what the step
/// points at; then one that touches the fewest of `words`, the screen's texts where their letters stand, whatever
/// buttons and pictures of `readable` it then covers.
/// What of `readable` meets the `hole` is what the step points at, which the arrow's tip may touch. The inset chosen
/// goes into `inset` when it is given.
float pointArrow(Vec2 focus, Size arrow, Size window, float preferred, Vec2 boxCorner, Size box,
                 const std::vector<Rect>& readable, const Rect& hole, const std::vector<Rect>& ownTexts = {},
                 Vec2 ring = {}, float* inset = nullptr, const std::vector<Rect>& words = {});
inline constexpr float kArrowInsets[] = {14, 30, 46, 62};
/// How far from the centre of a ring whose line has those half axes the arrow, of that length, stands at that angle,
/// as it breathes `far` or near, its tip over the line by `inset` as it breathes near.
float arrowDistance(Vec2 ring, float angle, float arrowLength, bool far, float inset = kArrowInsets[0]);

/// How much a text box with its lower-left corner there covers of the rects, weighed as `placeCalloutClear` weighs
/// them.
float coverage(Vec2 corner, Size box, const std::vector<Rect>& keepClear, const std::vector<Rect>& readable,
               const std::vector<Rect>& spokenOf = {}, const std::vector<Rect>& words = {});

}  // namespace velmora::guide
