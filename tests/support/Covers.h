#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace test {

/// What of the window the shades and backdrops leave bare. Every colour layer that shows below `root` and lies over
/// (nearly) the whole design must lie over all that the window shows; the pictures that do so, with the bands that
/// draw them on beyond their edges, must together cover it, screen by screen (the scene, and each panel over it). One
/// that lies over less of the design than a backdrop does, in part beyond it, as a curtain's half sliding in, must
/// have no band over the design, and such pieces that together lie over all of it, closed, must together cover the
/// window. A line for each that does not, naming it and its box; empty when all cover.
std::string bareCovers(const engine::Node& root);

/// One picture or text that a screen draws, and what of it shows in the window.
struct Drawn {
  const engine::Node* node;
  engine::Rect box;  ///< through the lists and clips that hold it, with the bands that draw it on beyond its edges
  /// A backdrop, a shade, a map's scenery, the rows of a list as tall as the window, or a picture that goes on to the
  /// window's edges.
  bool cover = false;
};
/// Every picture and text below `screen` that shows.
std::vector<Drawn> drawnOf(const engine::Node& screen);
/// Its class, and its picture or text, and the id of the nearest widget that holds it.
std::string nameOfDrawn(const engine::Node& node);
/// What of `screen` but its covers shows beyond the design, in the room above or below it that a window taller than
/// the design has: something folded away there, which the window was to cut off. A line for each.
std::string shownBeyondTheDesign(const engine::Node& screen);

/// Whether a battle's flying number below `root` that shows is cut by the window's side or top edge (its foot is
/// where numbers fall). A number is its digits, after the crit mark on a crit.
bool aNumberIsCut(const engine::Node& root);

}  // namespace test
