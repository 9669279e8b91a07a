// The benchmarks time what a frame costs the game: the tests' watch over the edges of what is drawn, which draws frames
// of its own, is left out of their games.
#include "tests/support/Edges.h"

namespace {
const bool kUnwatched = (test::EdgeWatch::watchEveryGame(false), true);
}  // namespace
