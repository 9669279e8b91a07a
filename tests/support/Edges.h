#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/scene/Node.h"

namespace test {

class Stage;

/// The outermost column at each side and row at the top and foot of a frame that is bare: where a run of more than a
/// tenth of it shows no picture, the clear colour, which the frame was drawn over with no alpha, showing through (a
/// shade alone over it does not cover it). A line for each, naming the edge and the run; empty when all are covered.
std::string bareEdges(const engine::Bitmap& frame);

/// Whether the clear colour shows through most of the frame: no screen is drawn yet, between one and the next, and
/// what shows is at most a bubble or a toast.
bool drawsNothing(const engine::Bitmap& frame);

/// What shows, as a failure names it: the running scene's class and those of the layers and panels on it, front last.
std::string nameOfShown(const engine::Node& scene);

/// Looks at the edges of the frames that the game draws in a window of another shape than the design's own, where
/// the design is wider than its pictures or the window shows room above or below it, up to 2.5 times as wide as tall
/// or as tall as wide: the frame after each change of
/// what shows (another scene, a layer or panel come or gone, a window resized and then held at its size for a few
/// frames), and every few seconds between. Each
/// frame looked at is drawn afresh over a clear colour with no alpha. A bare edge fails the test once for each screen
/// and edge, and its picture is saved into `build/shots/edges/`.
class EdgeWatch {
 public:
  /// After a frame of the stage.
  void look(Stage& stage);
  /// The app starts afresh, and draws nothing before its first screen.
  void newGame() {
    drawnOnce_ = false;
    blankLooks_ = 0;
  }
  /// A test that compares what it lays out and draws no frame of its own may leave its frames unlooked at.
  void setWatching(bool watching) { watching_ = watching; }
  /// Whether the games of this process are watched at all: the benchmarks, which time what a frame costs the game,
  /// leave them unwatched, as the watch draws frames of its own.
  static void watchEveryGame(bool watching) { everyGame() = watching; }

 private:
  bool wanted() const;
  /// Fails the test once with what was seen, and saves the frame's picture.
  void fail(Stage& stage, const std::string& what);
  static bool& everyGame() {
    static bool watching = true;
    return watching;
  }

  /// What lay on the scene, and the part of the world that the window showed, when it was last looked at.
  std::vector<const engine::Node*> shown_;
  engine::Rect window_;
  int framesHeld_ = 0;
  int framesSince_ = 0;
  /// Frames in a row that drew nothing at all, before the first that drew a screen.
  int blankLooks_ = 0;
  bool drawnOnce_ = false;
  /// The scene switch whose first shown frame was looked at last.
  uint32_t lookedSerial_ = 0;
  std::set<std::string> told_;
  int saved_ = 0;
  bool watching_ = true;
};

}  // namespace test
