#pragma once

#include <vector>

namespace engine {
class Node;
}
namespace lumo {
class Widget;
}

/// Parts that several escort screens show alike.
namespace velmora::escortparts {

using PrizeTriples = std::vector<std::vector<int>>;

/// The stars and the falling meteors over the sea of a full-screen escort panel.
void addNightSky(engine::Node& panel);
/// Empties the box and shows the prizes in it as one row: small and plain, or large and framed. No prizes, no row.
void showPrizes(lumo::Widget* box, const PrizeTriples& prizes, bool framed = false);

}  // namespace velmora::escortparts
