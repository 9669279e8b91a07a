#pragma once

#include <functional>
#include <vector>

#include "Classes/app/EngineTypes.h"
#include "engine/scene/Node.h"

namespace velmora {

/// The figures that a screen places or moves about (ships at sea, the characters of the town and the halls), which a
/// passing message keeps clear of: the message stands at a fixed share of the window, and one shape of window or
/// another brings any of them under it.
///
/// A figure stays known for as long as it lives; only those that show count.
void keepMessagesClearOf(engine::Node& figure);
/// Where the figures that show now stand in the window: those of the scene and of the panels beneath the guides,
/// but for those that a later panel hides, as large as the window or a popup that they lie wholly within. A panel
/// that is closing counts as gone already, with its figures: a message outlives it, and shows over what lies beneath.
std::vector<Rect> figuresShown();

/// The screen that a passing message shows over: the topmost panel beneath the guides that is not closing, or else
/// the scene.
const engine::Node* screenBeneathMessages();
/// Where the buttons and texts of that screen that show now stand in the window, but for those of the panels over it.
std::vector<Rect> controlsShown(const engine::Node& screen);

/// The rect that the node's content covers in the window.
Rect boundsInWindow(const engine::Node& node);

/// What a message keeps clear of, most important first.
struct KeptClear {
  std::vector<Rect> words;     ///< what the player is told to do
  std::vector<Rect> figures;   ///< `figuresShown`
  std::vector<Rect> controls;  ///< asked for only where the message has to move
};

/// The words of a guide's step that shows, and the figures: what every passing message keeps clear of now.
KeptClear keptClearNow();

/// Whether the box meets none of the words and figures.
bool keepsClear(const Rect& box, const KeptClear& clear);

/// Where a message of `size` whose lower-left corner would stand at `low` comes to rest: there, when it meets none of
/// the words and figures; else at the nearest height above or below that is inside `window` and clear of all three
/// kinds, or else of the words and figures, or else of the words; else there. Its left edge stays.
Vec2 clearPlace(Vec2 low, Size size, const Rect& window, const KeptClear& clear, float margin);
/// The same, for a message now, asking for the buttons and texts of the screen beneath where it has to move.
Vec2 clearPlaceNow(Vec2 low, Size size, float margin);

}  // namespace velmora
