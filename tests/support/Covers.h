#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace test {

/// What of the window the shades and backdrops leave bare. Every colour layer that shows below `root` and lies over
/// (nearly) the whole design must lie over all that the window shows; the pictures that do so, with the bands that
/// draw them on beyond their edges, must together cover it, screen by screen (the scene, and each panel over it). A
/// line for each that does not, naming it and its box; empty when all cover.
std::string bareCovers(const engine::Node& root);

}  // namespace test
