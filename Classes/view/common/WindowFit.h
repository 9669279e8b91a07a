#pragma once

#include <unordered_map>

#include "Classes/app/EngineTypes.h"
#include "engine/base/Handle.h"

namespace velmora {

/// A node that lays itself out for the window as it is now, and what it holds: the fit leaves it to itself, and calls
/// `followWindow` in place of fitting it.
class FollowsWindow {
 public:
  virtual void followWindow() = 0;

 protected:
  ~FollowsWindow() = default;
};

/// Carries a screen over to the design size as it is now, so that a window resized while the screen is up shows it
/// as a window of that size would have from the start, whatever sizes came between.
///
/// The window-sized attributes of its layouts are read again and their edge and percent requests applied anew. What was
/// placed by hand keeps its distance to the nearer edge, or to the middle when it stood in the middle third of its
/// parent; a layer that filled its parent fills it still, one that filled it but for a band at one edge (a body below a
/// title bar) keeps that band, and a picture that covered it covers it still. Each of these is measured from where the
/// node stood in the size that it was laid out for, which the fit remembers, and never from where an earlier size moved
/// it: so the same window always gives the same screen. A node that the screen itself has moved or resized since is
/// taken as laid out anew, for the size that it was then.
class WindowFit {
 public:
  /// Made with its screen, which is laid out for what the window shows then.
  WindowFit();
  /// `before` is the design size that the screen was last laid out or fitted for.
  void refit(Node& screen, Size before);

 private:
  /// Where a node stood in the size that it was laid out for.
  struct Home {
    engine::WeakHandle<Node> node;
    Size parent;  ///< the size of what it was placed in
    Rect box;     ///< its box there
    Size size;
    Vec2 scale;
    bool bare = false;  ///< a group whose children are placed in its parent's terms
    /// A backdrop that covered, besides its parent, all that the window showed of it.
    bool coveredShown = false;
    // As the last fit left it.
    Vec2 leftAt;
    Size leftSize;
    Vec2 leftScale;
  };
  struct Pass;

  std::unordered_map<const Node*, Home> homes_;
  Rect shown_;  ///< what the window showed when the screen was last laid out or fitted
};

}  // namespace velmora
