#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/base/Containers.h"
#include "engine/render/GlDevice.h"
#include "engine/render/Renderer.h"

namespace engine {

/// The upright box around some quads, by its least and its most corner; empty, the other way round.
struct QuadBounds {
  Vec2 least{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vec2 most{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};

  bool isEmpty() const { return least.x > most.x; }
  void add(Vec2 point) {
    least = {std::min(least.x, point.x), std::min(least.y, point.y)};
    most = {std::max(most.x, point.x), std::max(most.y, point.y)};
  }
  void add(const QuadBounds& other) {
    least = {std::min(least.x, other.least.x), std::min(least.y, other.least.y)};
    most = {std::max(most.x, other.most.x), std::max(most.y, other.most.y)};
  }
  void add(std::span<const Quad> quads) {
    for (const Quad& quad : quads) {
      for (const Vertex& corner : quad.corners) add(corner.position);
    }
  }
};

/// A run of quads, or else a command.
struct Renderer::Item {
  float globalZ = 0;
  /// The kept quads are a node's own, tinted, and lie `offset` away: they are placed as they are read.
  bool moves = false;
  DrawState state;
  // A run whose quads are kept has no place among the queue's own, and only a moved one an offset: the two share room,
  // as every frame copies the items more than once.
  struct Offset {
    float x;
    float y;
    Vec2 vector() const { return {x, y}; }
  };
  union {
    /// In the queue's own quads, unless `kept` points at them in a kept drawing.
    size_t firstQuad = 0;
    Offset offset;
  };
  // Counts of 32 bits side by side, as a frame reads every item several times: no run holds that many quads, nor a
  // kept drawing that many runs.
  uint32_t quadCount = 0;
  /// Queued from a kept drawing: the run's place in it, beside `keptSerial`.
  uint32_t keptRun = 0;
  const Quad* kept = nullptr;
  /// In place of quads: a function of the queue's own, or of a kept drawing's run. Items hold no function themselves,
  /// so that they are copied as plain numbers when they are queued, sorted and drawn.
  const Command* command = nullptr;
  /// Around its quads, gathered as they come, so that joining need not pass over them again.
  QuadBounds bounds;
  /// Queued from a kept drawing: its serial, with `keptRun`. A kept drawing never changes, so an item with these of the
  /// last frame's is alike in all that joining reads.
  uint64_t keptSerial = 0;

  /// Whether quads from `quad` on of the queue's own can join this run.
  bool continuesWith(const DrawState& next, size_t quad) const {
    return !command && !kept && firstQuad + quadCount == quad && state == next;
  }
};

/// How to visit afresh something that draws in its own way, within a kept drawing, and what was around it then.
struct LiveVisit {
  Renderer::Command visit;
  float globalZ = 0;
  StencilUse stencil;
  Tilt tilt;
  int maskDepth = 0;
  std::optional<Rect> shown;
  /// It lay within a scissor.
  bool scissored = false;
};

/// How a subtree queued its quads, from its own place down: what its nodes stand on, each within the one before, and
/// what each of them queued there. Queued again from another place, it queues what a visit there would, number for
/// number, without visiting the subtree.
struct KeptSteps {
  struct Step {
    enum class Kind : uint8_t { Enter, Leave, Quads };
    Kind kind = Kind::Quads;
    /// Quads: every bound of them is a finite number.
    bool finite = false;
    /// Enter: where the node stands within the one before.
    Transform local;
    /// Quads: what they are drawn with, in `quads`.
    Material material;
    Color tint;
    float globalZ = 0;
    Renderer::Snap snap = nullptr;
    size_t firstQuad = 0;
    size_t quadCount = 0;
    /// Quads: around them, in node space.
    QuadBounds bounds;
  };
  std::vector<Step> steps;
  /// In node space, as they were given.
  std::vector<Quad> quads;
  /// The same, their colours tinted and premultiplied as queuing them does: where a node has only moved, they are
  /// queued by where it stands and placed as they are read, rather than placed and copied each frame.
  std::vector<Quad> tinted;
  /// Around all of its quads in the space of the place that it is queued from, as its steps place them: where that lies
  /// far out of sight, so does each of its quads, wherever the text in it snaps to.
  QuadBounds extent;
  /// How many nodes deep its steps enter, beyond the place that it is queued from.
  size_t depth = 0;
  /// None of its quads snaps to pixels, as text does, which is laid out for the scale that it shows at: queued from
  /// these steps under a turned or scaled place too, it queues what a visit there would.
  bool followsTurns = true;
};

/// What a subtree queued, kept so that while it stays as it was it can be queued again without being visited. A subtree
/// kept within it keeps its own as well, so that it stays kept when something beside it changes.
struct KeptDrawing {
  // What is asked each time it is queued comes first, so that a frame that queues many drawings reads few lines of
  // each. Where it was queued: it stands for the subtree only there.
  const Renderer* renderer = nullptr;
  uint64_t epoch = 0;
  Transform parent;
  StencilUse stencil;
  Tilt tilt;
  int maskDepth = 0;
  /// What was shown of the world around it: it lacks the quads that lay outside.
  std::optional<Rect> shown;
  float globalZAfter = 0;
  /// Something in it hides all that was queued before it.
  bool hidesShown = false;
  /// Some of its runs are visited afresh.
  bool hasLive = false;
  /// It was kept noting its steps, whether or not they held.
  bool notedSteps = false;
  /// How to queue it from elsewhere, where that was noted and nothing in it draws by where it lies.
  std::shared_ptr<const KeptSteps> steps;
  /// Its runs of quads and its commands in order, as the items that queue them; those in place of what is visited
  /// afresh stand for nothing.
  std::vector<Renderer::Item> items;
  /// Beside an item, in one list as few drawings have any: the function that its command runs, where it points; or in
  /// its place, what draws in its own way, visited afresh each time this is queued.
  struct Beside {
    size_t item = 0;
    Renderer::Command command;
    std::shared_ptr<const LiveVisit> live;
  };
  std::vector<Beside> beside;
  /// In world space, run after run.
  std::vector<Quad> quads;
  /// The textures and shaders of what it queued, and of what its steps note but were left out: whoever holds it holds
  /// those of its steps too, so that runs queued from them need not retain them one by one.
  Vector<Object> retained;
  /// Names it among all that were ever kept.
  uint64_t serial = 0;
  /// The count of flushes when it was kept, during the frame that the next flush ends.
  uint64_t flush = 0;
};

}  // namespace engine
