#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <deque>
#include <functional>
#include <iterator>
#include <limits>
#include <utility>

#if defined(__x86_64__)
#include <xmmintrin.h>
#endif

#include "engine/base/Containers.h"
#include "engine/base/Log.h"
#include "engine/render/GlDevice.h"
#include "engine/render/KeptDrawing.h"
#include "engine/render/RunLayers.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

using Box = QuadBounds;

struct Renderer::Queue {
  std::vector<Item> items;
  /// The functions queued afresh this frame, where items point at them.
  std::deque<Command> commands;
  /// In world space, with premultiplied colours: those queued afresh this frame.
  std::vector<Quad> quads;
  /// The quads of the frame in drawing order, for the device.
  std::vector<Quad> upload;
  /// The items' textures and shaders, whose nodes may be gone before the flush.
  Vector<Object> retained;
  /// The kept drawings that items point into.
  std::vector<std::shared_ptr<const KeptDrawing>> kept;
  /// Others that they point into: those kept within one of `kept`, which retains what they retain.
  std::vector<std::shared_ptr<const KeptDrawing>> held;
  /// What the masks and tilts around the node being visited add up to.
  StencilUse stencil;
  Tilt tilt;
  int maskDepth = 0;
  /// How many groups are being queued around it.
  size_t groupDepth = 0;
  /// No quad joins an item before this one: a subtree being kept begins with an item of its own.
  size_t firstJoinable = 0;
  /// While subtrees being kept note their steps: those steps, the quads in them, and where the nodes being visited
  /// stand, innermost last.
  std::vector<KeptSteps::Step> steps;
  std::vector<Quad> stepQuads;
  std::vector<Transform> places;

  /// Where a subtree being kept began.
  struct Keeping {
    size_t items = 0;
    size_t quads = 0;
    size_t retained = 0;
    size_t kept = 0;
    uint64_t unkeepable = 0;
    uint64_t hidings = 0;
    uint64_t liveHidings = 0;
    size_t lives = 0;
    size_t openLives = 0;
    size_t groupDepth = 0;
    size_t steps = 0;
    size_t stepQuads = 0;
    uint64_t fixed = 0;
    bool notes = false;
  };
  std::vector<Keeping> keeping;
  /// The stretches of items queued by what draws in its own way, while something around them was being kept, in the
  /// order they began.
  struct Live {
    size_t firstItem = 0;
    size_t endItem = 0;
    /// How many were open around it.
    size_t depth = 0;
    size_t groupDepth = 0;
    /// What was around it as it began.
    LiveVisit around;
    std::shared_ptr<const LiveVisit> again;
  };
  std::vector<Live> lives;
  /// Room for a drawing being kept to gather its own lives, and the items that they queued, in.
  std::vector<Live> keptLives;
  std::vector<Item> liveItems;
  /// Those being visited, innermost last, and what the renderer counted when each began.
  struct OpenLive {
    /// In `lives`, if kept there.
    std::optional<size_t> live;
    uint64_t unkeepable = 0;
    uint64_t hidings = 0;
    uint64_t liveHidings = 0;
  };
  std::vector<OpenLive> openLives;
  /// A kept drawing that makes all of the queue so far, not yet put into it: a frame where nothing changed may need
  /// nothing more.
  std::shared_ptr<const KeptDrawing> whole;

  const Quad* quadsOf(const Item& item) const { return item.kept ? item.kept : quads.data() + item.firstQuad; }
  /// Appends the quads of an item as they are drawn.
  void copyQuads(const Item& item, std::vector<Quad>& to) const;
  /// Queues the kept items from `first` to `last` at once, as most frames queue many of them.
  void push(const KeptDrawing& drawing, size_t first, size_t last) {
    items.insert(items.end(), drawing.items.begin() + static_cast<std::ptrdiff_t>(first),
                 drawing.items.begin() + static_cast<std::ptrdiff_t>(last));
  }
};

/// The last frame as it was drawn, when it was one kept drawing. Its items point into that drawing and are drawn again
/// only while it is queued as the whole frame again, which keeps it.
struct Renderer::Drawn {
  uint64_t serial = 0;
  std::vector<Item> items;
};

namespace {

/// Where a moved node's own tinted quads go: placed as queuing places them, with the same numbers.
void placeMoved(std::span<const Quad> quads, Vec2 offset, Quad* to) {
  const Transform at = Transform::translation(offset);
  for (const Quad& quad : quads) {
    *to = quad;
    for (Vertex& corner : to->corners) corner.position = at.apply(corner.position);
    ++to;
  }
}

}  // namespace

void Renderer::Queue::copyQuads(const Item& item, std::vector<Quad>& to) const {
  const Quad* from = quadsOf(item);
  if (!item.moves) {
    to.insert(to.end(), from, from + item.quadCount);
    return;
  }
  const size_t first = to.size();
  to.resize(first + item.quadCount);
  placeMoved({from, item.quadCount}, item.offset.vector(), to.data() + first);
}

namespace {

/// Frames flushed by every renderer so far.
std::atomic<uint64_t> flushes = 0;

uint64_t nextKeptEpoch() {
  static std::atomic<uint64_t> epochs = 0;
  return ++epochs;
}

Box boxOf(const Rect& area) { return {{area.getMinX(), area.getMinY()}, {area.getMaxX(), area.getMaxY()}}; }

/// A margin against rounding.
constexpr float kMargin = 1;

/// An area with a margin, outside which nothing of it shows.
Box reachOf(const Rect& area) {
  return {{area.getMinX() - kMargin, area.getMinY() - kMargin}, {area.getMaxX() + kMargin, area.getMaxY() + kMargin}};
}

/// A box whose least and whose most corner each fill one register, x beside y, so that it grows by one minimum and one
/// maximum a point. It grows as `Box` does, which passes over a coordinate that is not a number.
struct PairBox {
  using Pair = float __attribute__((vector_size(8)));
  Pair least{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Pair most{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};

  PairBox() = default;
  explicit PairBox(const Box& box) : least{box.least.x, box.least.y}, most{box.most.x, box.most.y} {}
  Box box() const { return {{least[0], least[1]}, {most[0], most[1]}}; }
  void add(Vec2 point) { add(Pair{point.x, point.y}, Pair{point.x, point.y}); }
  void add(const PairBox& other) { add(other.least, other.most); }
  void add(Pair low, Pair high) {
    least = low < least ? low : least;
    most = most < high ? high : most;
  }
  /// Whether it lies wholly outside `reach`.
  bool outside(const PairBox& reach) const {
    const auto apart = (most < reach.least) | (reach.most < least);
    return (apart[0] | apart[1]) != 0;
  }
};

uint32_t bitsOf(Color color) { return std::bit_cast<uint32_t>(color); }

/// Apart from the loops that place quads, which mostly meet opaque tints.
[[gnu::noinline]] Color premultipliedApart(Color color) { return color.premultiplied(); }

/// The colour that a white corner takes under `tint`: the tint premultiplied, which an opaque one is already. Read as a
/// whole, an opaque tint is passed on as it is, rather than taken apart and put together again for every quad.
[[gnu::always_inline]] inline Color tintedWhiteOf(Color tint) {
  constexpr uint32_t kOpaqueBits = std::bit_cast<uint32_t>(Color(0, 0, 0, 255));
  return (bitsOf(tint) & kOpaqueBits) == kOpaqueBits ? tint : premultipliedApart(tint);
}

/// Whether a place is turned, scaled or skewed from another, beyond moving.
bool turnedFrom(const Transform& was, const Transform& now) {
  return now.a != was.a || now.b != was.b || now.c != was.c || now.d != was.d;
}

/// The colours of corners that are not all white, which few are: apart, so that the placing of the rest stays short.
[[gnu::noinline]] void tintCorners(const std::array<Vertex, 4>& from, std::array<Vertex, 4>& to, Color tint,
                                   Color tintedWhite) {
  constexpr uint32_t kWhiteBits = std::bit_cast<uint32_t>(Color::kWhite);
  for (size_t k = 0; k < to.size(); ++k) {
    const Color color = from[k].color;
    to[k].color = bitsOf(color) == kWhiteBits ? tintedWhite : (color * tint).premultiplied();
  }
}

using Four = float __attribute__((vector_size(16)));

/// Lane by lane `value < bound ? value : bound`, and the other way round: a lane of `value` that is not a number gives
/// the bound's. The processor's own minimum and maximum are exactly that; the compiler does not always see it.
[[gnu::always_inline]] inline Four lesserOf(Four value, Four bound) {
#if defined(__x86_64__)
  return _mm_min_ps(value, bound);
#else
  return value < bound ? value : bound;
#endif
}
[[gnu::always_inline]] inline Four greaterOf(Four value, Four bound) {
#if defined(__x86_64__)
  return _mm_max_ps(value, bound);
#else
  return bound < value ? value : bound;
#endif
}

/// Puts the corners of a quad, copied from `from`, into the world, tints and premultiplies their colours, and gives the
/// box around them. It reads the original, not the copy that was just written, which the processor would wait for. Most
/// corners are white, and a white one takes the tint alone.
///
/// Two corners are placed at once, x beside y, each number worked out as `Transform::apply` does, in the same order.
/// The box grows lane by lane as `PairBox` grows, passing over what is not a number, and then takes in the other pair.
[[gnu::always_inline]] inline PairBox placeCorners(const std::array<Vertex, 4>& from, std::array<Vertex, 4>& to,
                                                   const Transform& at, Color tint, Color tintedWhite) {
  const Four across{at.a, at.b, at.a, at.b};
  const Four down{at.c, at.d, at.c, at.d};
  const Four moved{at.tx, at.ty, at.tx, at.ty};
  const auto place = [&](Vec2 one, Vec2 other) {
    const Four xs{one.x, one.x, other.x, other.x};
    const Four ys{one.y, one.y, other.y, other.y};
    return xs * across + ys * down + moved;
  };
  const Four firstTwo = place(from[0].position, from[1].position);
  const Four lastTwo = place(from[2].position, from[3].position);
  const uint32_t colors = bitsOf(from[0].color) & bitsOf(from[1].color) & bitsOf(from[2].color) & bitsOf(from[3].color);
  to[0].position = {firstTwo[0], firstTwo[1]};
  to[1].position = {firstTwo[2], firstTwo[3]};
  to[2].position = {lastTwo[0], lastTwo[1]};
  to[3].position = {lastTwo[2], lastTwo[3]};
  constexpr float kMost = std::numeric_limits<float>::max();
  constexpr float kLeast = std::numeric_limits<float>::lowest();
  Four least{kMost, kMost, kMost, kMost};
  Four most{kLeast, kLeast, kLeast, kLeast};
  least = lesserOf(firstTwo, least);
  most = greaterOf(firstTwo, most);
  least = lesserOf(lastTwo, least);
  most = greaterOf(lastTwo, most);
  PairBox around;
  around.least = PairBox::Pair{least[0], least[1]};
  around.most = PairBox::Pair{most[0], most[1]};
  around.add(PairBox::Pair{least[2], least[3]}, PairBox::Pair{most[2], most[3]});

  constexpr uint32_t kWhiteBits = std::bit_cast<uint32_t>(Color::kWhite);
  if (colors == kWhiteBits) [[likely]] {
    to[0].color = to[1].color = to[2].color = to[3].color = tintedWhite;
    return around;
  }
  tintCorners(from, to, tint, tintedWhite);
  return around;
}

/// Whether a box lies wholly outside the reach of an area.
bool outside(const Box& box, const Box& reach) {
  return box.most.x < reach.least.x || box.least.x > reach.most.x || box.most.y < reach.least.y ||
         box.least.y > reach.most.y;
}

/// The upright box around a box placed by `at`.
Box aroundPlaced(const Transform& at, const Box& box) {
  Box around;
  around.add(at.apply(box.least));
  around.add(at.apply({box.most.x, box.least.y}));
  around.add(at.apply({box.least.x, box.most.y}));
  around.add(at.apply(box.most));
  return around;
}

/// Whether a quad is an upright rectangle of opaque colours that covers all of an area.
bool hidesAll(const Quad& quad, const Box& around, const Box& area) {
  if (around.least.x > area.least.x || around.least.y > area.least.y || around.most.x < area.most.x ||
      around.most.y < area.most.y) {
    return false;
  }
  // Each corner at a corner of the box around them, and all four of those taken.
  unsigned corners = 0;
  for (const Vertex& corner : quad.corners) {
    const bool left = corner.position.x == around.least.x;
    const bool bottom = corner.position.y == around.least.y;
    if ((!left && corner.position.x != around.most.x) || (!bottom && corner.position.y != around.most.y) ||
        corner.color.a != 255) {
      return false;
    }
    corners |= 1u << ((left ? 0 : 1) + (bottom ? 0 : 2));
  }
  return corners == 0b1111;
}

}  // namespace

uint64_t Renderer::getFlushes() { return flushes; }

Renderer::Renderer()
    : queue_(std::make_unique<Queue>()),
      joiner_(std::make_unique<Joiner>()),
      device_(std::make_unique<GlDevice>()),
      keptEpoch_(nextKeptEpoch()) {}

void Renderer::forgetKept() { keptEpoch_ = nextKeptEpoch(); }

Renderer::~Renderer() = default;

/// Within the loop that queues a node's quads, which meets it once a call.
[[gnu::always_inline]] inline Renderer::Item& Renderer::runFor(const Material& material, size_t firstQuad) {
  Queue& queue = *queue_;
  const DrawState state{material, queue.stencil, queue.tilt};
  if (queue.items.size() <= queue.firstJoinable || queue.items.back().globalZ != globalZ_ ||
      !queue.items.back().continuesWith(state, firstQuad)) {
    queue.items.push_back({.globalZ = globalZ_, .state = state, .firstQuad = firstQuad});
    if (material.texture) queue.retained.emplace_back(material.texture);
    if (material.shader) queue.retained.emplace_back(material.shader);
  }
  return queue.items.back();
}

void Renderer::addQuads(const Material& material, const Transform& world, std::span<const Quad> quads, Color tint) {
  Queue& queue = *queue_;
  // A transparent stencil still masks.
  if (quads.empty() || (tint.a == 0 && queue.stencil.written == 0)) return;
  if (queue.whole) takeWhole();
  if (noting_ > 0) [[unlikely]] {
    noteQuads(material, world, quads, tint);
  }
  if (!queue.items.empty() && queue.items.back().moves) [[unlikely]] {
    settleBeforeJoining({material, queue.stencil, queue.tilt});
  }

  // A tilted quad shows elsewhere than its corners say.
  const bool culls = shown_ && queue.tilt == Tilt{};
  // Without culling the reach is everywhere, which no quad lies outside, and whose left none reaches.
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  const PairBox reach(culls ? reachOf(*shown_) : Box{{-kInfinity, -kInfinity}, {kInfinity, kInfinity}});
  const float left = reach.least[0] + kMargin;
  // An opaque tint is its own premultiplied form.
  const Color tintedWhite = tint.a == 255 ? tint : tint.premultiplied();
  // Copies: the colours' stores into the queue could otherwise stand for any of these, which would then be read again
  // at every corner.
  const Transform at = world;
  QuadBounds* const gathered = gathered_;
  // No reserve to fit: it would move every quad of the frame so far at each call, once the frame outgrew the last.
  const size_t first = queue.quads.size();
  PairBox bounds;  // apart from the quads, so that it can stay in registers
  // Whether a quad reaches the shown area's left: few do, and only those may hide all of it.
  bool reachesLeft = false;
  for (const Quad& quad : quads) {
    Quad& placed = queue.quads.emplace_back(quad);
    const PairBox around = placeCorners(quad.corners, placed.corners, at, tint, tintedWhite);
    if (gathered) gathered->add(around.box());
    if (around.outside(reach)) {
      queue.quads.pop_back();
      continue;
    }
    reachesLeft |= around.least[0] <= left;
    bounds.add(around);
  }
  const size_t added = queue.quads.size() - first;
  if (added == 0) {
    // What is kept with its steps holds what they draw with, also where none of it was queued here.
    if (noting_ > 0) [[unlikely]] {
      retainNoted(material);
    }
    return;
  }
  // Whether a quad that covers all that is shown hides what came before it: opaque, drawn plainly everywhere, and not
  // below what a node raised above the tree.
  if (culls && reachesLeft && outerShown_.empty() && globalZ_ >= 0 && tint.a == 255 &&
      material.blend == Blend::Normal && !material.shader && queue.stencil == StencilUse{} &&
      (!material.texture || material.texture->isOpaque())) {
    const Box area = boxOf(*shown_);
    const bool hides = std::ranges::any_of(std::span(queue.quads).subspan(first), [&area](const Quad& quad) {
      Box around;
      for (const Vertex& corner : quad.corners) around.add(corner.position);
      return hidesAll(quad, around, area);
    });
    if (hides) ++hidings_;
  }

  Item& item = runFor(material, first);
  item.quadCount += added;
  item.bounds.add(bounds.box());
}

namespace {

/// `place * local`. A local place that is not turned, as a picture's on its bone mostly is, leaves out the terms that
/// its zeros make zeros: that changes no entry but for the sign of one that is zero itself, which places no corner
/// elsewhere.
[[gnu::always_inline]] inline Transform placedOn(const Transform& place, const Transform& local) {
  // Both zeros that are not negative, read as one number.
  if (std::bit_cast<uint64_t>(std::array{local.b, local.c}) != 0) [[unlikely]] {
    return place * local;
  }
  return {place.a * local.a,
          place.b * local.a,
          place.c * local.d,
          place.d * local.d,
          place.a * local.tx + place.c * local.ty + place.tx,
          place.b * local.tx + place.d * local.ty + place.ty};
}

/// Reads the quad of each placed picture in turn, so that all of them can be copied at once.
struct PictureQuads {
  using iterator_category = std::forward_iterator_tag;
  using value_type = Quad;
  using difference_type = std::ptrdiff_t;
  using pointer = const Quad*;
  using reference = const Quad&;

  const Renderer::PlacedPicture* at = nullptr;

  reference operator*() const { return *at->picture->quad; }
  PictureQuads& operator++() {
    ++at;
    return *this;
  }
  PictureQuads operator++(int) {
    const PictureQuads before = *this;
    ++at;
    return before;
  }
  bool operator==(const PictureQuads&) const = default;
};

}  // namespace

/// Apart from the loop that places pictures: few of them reach the left of the shown area.
[[gnu::cold, gnu::noinline]] void Renderer::noteHiding(const Material& material, const Quad& placed) {
  if (material.blend != Blend::Normal || material.shader || (material.texture && !material.texture->isOpaque())) {
    return;
  }
  Box corners;
  for (const Vertex& corner : placed.corners) corners.add(corner.position);
  if (hidesAll(placed, corners, boxOf(*shown_))) ++hidings_;
}

void Renderer::addPlacedPictures(std::span<const PlacedPicture> pictures, bool inSight) {
  Queue& queue = *queue_;
  // A transparent stencil still masks.
  const bool skipsClear = queue.stencil.written == 0;
  const auto firstShown =
      std::ranges::find_if(pictures, [&](const PlacedPicture& placed) { return placed.tint.a != 0 || !skipsClear; });
  if (firstShown == pictures.end()) return;
  // Each is placed by its own transform, not from the place of the node that draws them.
  fixInPlace();
  // First, as `addQuads` does before anything else of its quads: what was kept and is put into the queue now may be
  // visited afresh.
  if (queue.whole) takeWhole();

  const bool culls = shown_ && queue.tilt == Tilt{};
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  const PairBox reach(culls ? reachOf(*shown_) : Box{{-kInfinity, -kInfinity}, {kInfinity, kInfinity}});
  const float left = reach.least[0] + kMargin;
  const bool mayHide = culls && outerShown_.empty() && globalZ_ >= 0 && queue.stencil == StencilUse{};
  const bool mayLeaveOut = culls && !inSight;
  // The quads are copied to where they go in the queue, all at once, and placed there; those that lie out of reach,
  // or are not drawn, are given back at the end, and those after them copied again where they then go.
  const std::span<const PlacedPicture> shown = pictures.subspan(static_cast<size_t>(firstShown - pictures.begin()));
  // A run of moved quads before them takes its place among the queue's own where one of these may join it.
  if (!queue.items.empty() && queue.items.back().moves) {
    const DrawState& back = queue.items.back().state;
    if (back.stencil == queue.stencil && back.tilt == queue.tilt &&
        std::ranges::any_of(
            shown, [&back](const PlacedPicture& placed) { return placed.picture->material == back.material; })) {
      settleBeforeJoining(back);
    }
  }
  std::vector<Quad>& queued = queue.quads;
  const size_t base = queued.size();
  queued.insert(queued.end(), PictureQuads{shown.data()}, PictureQuads{shown.data() + shown.size()});
  Quad* const placedQuads = queued.data() + base;
  size_t placedCount = 0;
  // Gathered only where asked for, which is seldom: the box would not stay in a register.
  const bool gathering = gathered_ != nullptr;
  PairBox gatheredBox;
  // Apart from the loop, which meets it once a run.
  const auto beginRun = [this](const Material& material, size_t first) __attribute__((noinline)) {
    return &runFor(material, first);
  };
  // The run that the last quad joined, and the picture it showed: the next of the same material joins it too.
  Item* run = nullptr;
  const Picture* runPicture = nullptr;
  PairBox runBox;
  for (size_t i = 0; i < shown.size(); ++i) {
    const PlacedPicture& placing = shown[i];
    const Color tint = placing.tint;
    if (tint.a == 0 && skipsClear) continue;
    const Picture& picture = *placing.picture;
    const Color tintedWhite = tintedWhiteOf(tint);
    const Transform at = placedOn(*placing.place, picture.local);
    Quad& placed = placedQuads[placedCount];
    // Once one was left out, each lies where the copy of one before it went.
    if (placedCount != i) placed = *picture.quad;
    const PairBox around = placeCorners(picture.quad->corners, placed.corners, at, tint, tintedWhite);
    if (gathering) [[unlikely]] {
      gatheredBox.add(around);
    }
    if (mayLeaveOut && around.outside(reach)) continue;
    const Material& material = picture.material;
    if (mayHide && around.least[0] <= left && tint.a == 255) [[unlikely]] {
      noteHiding(material, placed);
    }
    const size_t first = base + placedCount++;
    // Pictures of a figure mostly share one sheet, and many show the same picture.
    if (run && (&picture == runPicture || material == runPicture->material)) {
      ++run->quadCount;
      runBox.add(around);
      continue;
    }
    if (run) run->bounds.add(runBox.box());
    run = beginRun(material, first);
    runPicture = &picture;
    ++run->quadCount;
    runBox = around;
  }
  if (run) run->bounds.add(runBox.box());
  if (gathering) gathered_->add(gatheredBox.box());
  queued.resize(base + placedCount);
}

[[gnu::cold, gnu::noinline]] void Renderer::noteQuads(const Material& material, const Transform& world,
                                                      std::span<const Quad> quads, Color tint) {
  Queue& queue = *queue_;
  // Queued from the place of the node that draws them, or from where that snaps to: from elsewhere, they would not
  // follow it.
  const Transform& place = queue.places.back();
  if (world != (snap_ ? snap_(place) : place)) return fixInPlace();
  queue.steps.push_back({.kind = KeptSteps::Step::Kind::Quads,
                         .material = material,
                         .tint = tint,
                         .globalZ = globalZ_,
                         .snap = snap_,
                         .firstQuad = queue.stepQuads.size(),
                         .quadCount = quads.size()});
  queue.stepQuads.insert(queue.stepQuads.end(), quads.begin(), quads.end());
}

bool Renderer::mayShow(const Rect& world, bool notesLeftOut) const {
  if (!shown_ || queue_->tilt != Tilt{}) return true;
  const bool shows = !outside(boxOf(world), reachOf(*shown_));
  // What is left out here might show elsewhere.
  if (!shows && !notesLeftOut) fixInPlace();
  return shows;
}

void Renderer::noteLeftOut(const Material& material, const Transform& world, std::span<const Quad> quads, Color tint) {
  // As `addQuads` notes them: not at all where they would not be drawn.
  if (noting_ == 0 || quads.empty() || (tint.a == 0 && queue_->stencil.written == 0)) return;
  noteQuads(material, world, quads, tint);
  retainNoted(material);
}

void Renderer::retainNoted(const Material& material) {
  Queue& queue = *queue_;
  // Quads noted one after another mostly share their texture, which the drawing then holds once.
  const size_t keptFrom = queue.keeping.empty() ? queue.retained.size() : queue.keeping.back().retained;
  const auto heldLast = [&](Object* used) {
    return queue.retained.size() > keptFrom && queue.retained.back().get() == used;
  };
  if (material.texture && !heldLast(material.texture)) queue.retained.emplace_back(material.texture);
  if (material.shader && !heldLast(material.shader)) queue.retained.emplace_back(material.shader);
}

Renderer::Sighting Renderer::sighting(const Rect& world) const {
  if (!shown_ || queue_->tilt != Tilt{}) return Sighting::Whole;
  const Box box = boxOf(world);
  if (outside(box, reachOf(*shown_))) {
    // What is left out here might show elsewhere.
    fixInPlace();
    return Sighting::None;
  }
  const Box area = boxOf(*shown_);
  const bool within = area.least.x <= box.least.x && area.least.y <= box.least.y && box.most.x <= area.most.x &&
                      box.most.y <= area.most.y;
  return within ? Sighting::Whole : Sighting::Part;
}

std::optional<Rect> Renderer::getSight() const {
  if (queue_->tilt != Tilt{}) return std::nullopt;
  return shown_;
}

void Renderer::addCommand(float globalZ, Command command) {
  keepNothing();
  queueCommand(globalZ, std::move(command));
}

void Renderer::queueCommand(float globalZ, Command command) {
  if (!command) return;
  takeWhole();
  Queue& queue = *queue_;
  queue.items.push_back({.globalZ = globalZ, .command = &queue.commands.emplace_back(std::move(command))});
}

void Renderer::pushScissor(float globalZ, const Rect& world) {
  fixInPlace();
  outerShown_.push_back(shown_);
  shown_ = shown_ ? shown_->intersection(world) : world;
  // Only the rectangle is captured, so that the command fits within the function's own storage: kept drawings copy
  // their commands every time they are queued again.
  queueCommand(globalZ, [world](Renderer& renderer) {
    renderer.outerScissors_.push_back(renderer.scissor_);
    renderer.scissor_ = renderer.scissor_ ? renderer.scissor_->intersection(world) : world;
  });
}

void Renderer::popScissor(float globalZ) {
  fixInPlace();
  if (!outerShown_.empty()) {
    shown_ = outerShown_.back();
    outerShown_.pop_back();
  }
  queueCommand(globalZ, [](Renderer& renderer) {
    if (renderer.outerScissors_.empty()) return;
    renderer.scissor_ = renderer.outerScissors_.back();
    renderer.outerScissors_.pop_back();
  });
}

void Renderer::addMasked(float globalZ, Mask mask, const Visit& stencil, const Visit& content) {
  Queue& queue = *queue_;
  takeWhole();
  // The area that the stencil covers is queued as it lies.
  fixInPlace();
  if (queue.maskDepth == std::numeric_limits<decltype(StencilUse::written)>::digits) {
    logWarning("stencil clips are nested too deeply; the innermost does not clip");
    return content();
  }
  const StencilUse outer = queue.stencil;
  const auto bit = static_cast<uint8_t>(1 << queue.maskDepth++);
  const auto withBit = [bit](uint8_t bits) { return static_cast<uint8_t>(bits | bit); };

  const size_t firstItem = queue.items.size();
  queue.stencil = {outer.tested, bit, withBit(outer.value), mask.alphaThreshold};
  addGroup(globalZ, stencil);
  const std::optional<Rect> covered = boundsFrom(firstItem);

  queue.stencil = {withBit(outer.tested), outer.written, mask.inverted ? outer.value : withBit(outer.value),
                   outer.alphaThreshold};
  if (covered || mask.inverted) addGroup(globalZ, content);

  // The next mask of this depth finds its bit clear again.
  queue.stencil = {.written = bit};
  setGlobalZ(globalZ);
  if (covered) {
    // Where the stencil was written, shown or not.
    const std::optional<Rect> shown = std::exchange(shown_, std::nullopt);
    addQuad({}, {}, Quad::fromRect(*covered));
    shown_ = shown;
  }

  queue.stencil = outer;
  --queue.maskDepth;
}

void Renderer::addTilted(float degrees, float worldY, const Visit& content) {
  fixInPlace();
  const Tilt outer = std::exchange(queue_->tilt, {degrees, worldY});
  content();
  queue_->tilt = outer;
}

void Renderer::startKeeping(const Transform& world, bool noteSteps) {
  Queue& queue = *queue_;
  takeWhole();
  const bool notes = noteSteps || noting_ > 0;
  if (notes && noting_++ == 0) queue.places.assign(1, world);
  queue.keeping.push_back({queue.items.size(), queue.quads.size(), queue.retained.size(), queue.kept.size(),
                           unkeepable_, hidings_, liveHidings_, queue.lives.size(), queue.openLives.size(),
                           queue.groupDepth, queue.steps.size(), queue.stepQuads.size(), fixed_, notes});
  queue.firstJoinable = queue.items.size();
}

void Renderer::enterNoted(const Transform& local, const Transform& world) {
  Queue& queue = *queue_;
  queue.steps.push_back({.kind = KeptSteps::Step::Kind::Enter, .local = local});
  queue.places.push_back(world);
}

void Renderer::leaveNoted() {
  Queue& queue = *queue_;
  queue.steps.push_back({.kind = KeptSteps::Step::Kind::Leave});
  queue.places.pop_back();
}

void Renderer::noteKept(const KeptDrawing& kept) {
  Queue& queue = *queue_;
  if (!kept.steps) return fixInPlace();
  const size_t base = queue.stepQuads.size();
  for (KeptSteps::Step step : kept.steps->steps) {
    step.firstQuad += base;
    queue.steps.push_back(step);
  }
  queue.stepQuads.insert(queue.stepQuads.end(), kept.steps->quads.begin(), kept.steps->quads.end());
}

bool Renderer::startLive() {
  Queue& queue = *queue_;
  takeWhole();
  // It is visited again where it was, with what was around it then.
  fixInPlace();
  // Its quads join none queued before it, nor those after it, so that its items are its own.
  queue.firstJoinable = queue.items.size();
  Queue::OpenLive& open = queue.openLives.emplace_back(Queue::OpenLive{{}, unkeepable_, hidings_, liveHidings_});
  if (queue.keeping.empty()) return false;
  open.live = queue.lives.size();
  queue.lives.push_back(
      {.firstItem = queue.items.size(),
       .depth = queue.openLives.size() - 1,
       .groupDepth = queue.groupDepth,
       .around = {{}, globalZ_, queue.stencil, queue.tilt, queue.maskDepth, shown_, !outerShown_.empty()}});
  return true;
}

void Renderer::stopLive(Command again) {
  Queue& queue = *queue_;
  std::shared_ptr<const LiveVisit> visit;
  if (const std::optional<size_t> live = queue.openLives.back().live; live && again) {
    LiveVisit& around = queue.lives[*live].around;
    around.visit = std::move(again);
    visit = std::make_shared<const LiveVisit>(std::move(around));
  }
  endLive(visit);
}

void Renderer::endLive(const std::shared_ptr<const LiveVisit>& again) {
  Queue& queue = *queue_;
  takeWhole();
  const Queue::OpenLive open = queue.openLives.back();
  queue.openLives.pop_back();
  queue.firstJoinable = queue.items.size();
  // What is visited afresh each time spoils nothing around it, nor hides for it.
  unkeepable_ = open.unkeepable;
  liveHidings_ = open.liveHidings + (hidings_ - open.hidings);
  if (!open.live) return;
  Queue::Live& live = queue.lives[*open.live];
  live.endItem = queue.items.size();
  // Held once more only here, where something is kept around it: visited again from a kept drawing, it seldom is.
  live.again = again;
  // Without a way to visit it again, what is kept around it cannot be.
  if (!live.again) keepNothing();
}

bool Renderer::isKeeping() const { return !queue_->keeping.empty(); }

namespace {

/// Kept drawings and their steps let go whole, emptied, with the room that their lists had. Few are kept anew often,
/// as the figures of a crowd are, each a few dozen quads: a handful of spares serves them, and a drawing as large as a
/// screen goes back to the heap rather than lie aside.
struct Spares {
  static constexpr size_t kMost = 64;
  static constexpr size_t kMostQuads = 256;
  std::vector<std::shared_ptr<KeptDrawing>> drawings;
  std::vector<std::shared_ptr<KeptSteps>> steps;
  ~Spares();
};

/// A thread's spares are gone once it ends, and what lets go of a drawing after that, as a scene left for the end of
/// the program does, lets it go to the heap.
thread_local bool sparesGone = false;

Spares::~Spares() { sparesGone = true; }

Spares* spares() {
  if (sparesGone) return nullptr;
  thread_local Spares spares;
  return &spares;
}

void setStepsAside(std::shared_ptr<const KeptSteps>&& held) {
  std::shared_ptr<const KeptSteps> steps = std::move(held);
  Spares* spare = spares();
  if (!spare || !steps || steps.use_count() != 1 || spare->steps.size() >= Spares::kMost ||
      steps->quads.capacity() > Spares::kMostQuads) {
    return;
  }
  // Keeping sets all else anew.
  const std::shared_ptr<KeptSteps> emptied = std::const_pointer_cast<KeptSteps>(std::move(steps));
  emptied->steps.clear();
  emptied->quads.clear();
  emptied->tinted.clear();
  spare->steps.push_back(emptied);
}

template <typename T>
std::shared_ptr<T> takeSpare(std::vector<std::shared_ptr<T>> Spares::*list) {
  Spares* spare = spares();
  if (!spare || (spare->*list).empty()) return std::make_shared<T>();
  std::vector<std::shared_ptr<T>>& from = spare->*list;
  std::shared_ptr<T> taken = std::move(from.back());
  from.pop_back();
  return taken;
}

}  // namespace

void Renderer::setAside(std::shared_ptr<const KeptDrawing>& kept) {
  std::shared_ptr<const KeptDrawing> drawing = std::move(kept);
  Spares* spare = spares();
  if (!spare || !drawing || drawing.use_count() != 1 || spare->drawings.size() >= Spares::kMost ||
      drawing->quads.capacity() > Spares::kMostQuads) {
    return;
  }
  const std::shared_ptr<KeptDrawing> emptied = std::const_pointer_cast<KeptDrawing>(std::move(drawing));
  // What it retains, the functions beside it and what they hold are let go now; only the room of its lists stays.
  // Keeping sets all else anew.
  emptied->items.clear();
  emptied->beside.clear();
  emptied->quads.clear();
  emptied->retained.clear();
  setStepsAside(std::move(emptied->steps));
  spare->drawings.push_back(emptied);
}

std::shared_ptr<const KeptDrawing> Renderer::stopKeeping(const Transform& world) {
  static uint64_t serials = 0;
  Queue& queue = *queue_;
  takeWhole();
  const Queue::Keeping keeping = queue.keeping.back();
  queue.keeping.pop_back();
  const auto forgetLives = [&] {
    if (queue.keeping.empty()) queue.lives.clear();
  };
  // The steps that it noted, unless something in it drew by where it lies.
  std::shared_ptr<KeptSteps> steps;
  if (keeping.notes) {
    if (fixed_ == keeping.fixed) {
      steps = takeSpare(&Spares::steps);
      steps->steps.assign(queue.steps.begin() + static_cast<std::ptrdiff_t>(keeping.steps), queue.steps.end());
      for (KeptSteps::Step& step : steps->steps) step.firstQuad -= keeping.stepQuads;
      steps->quads.assign(queue.stepQuads.begin() + static_cast<std::ptrdiff_t>(keeping.stepQuads),
                          queue.stepQuads.end());
      steps->followsTurns = std::ranges::none_of(steps->steps, [](const KeptSteps::Step& step) { return step.snap; });
      tintSteps(*steps);
    }
    if (--noting_ == 0) {
      queue.steps.clear();
      queue.stepQuads.clear();
      queue.places.clear();
    }
  }
  // What was visited afresh within it, and not within another such thing, keeps its place as a run of its own;
  // unless it lay in a group begun within it, which orders and places its items once they are all there.
  const auto topLevel = [&](const Queue::Live& live) { return live.depth == keeping.openLives; };
  const bool liveInGroup =
      std::any_of(queue.lives.begin() + static_cast<std::ptrdiff_t>(keeping.lives), queue.lives.end(),
                  [&](const Queue::Live& live) { return topLevel(live) && live.groupDepth != keeping.groupDepth; });
  if (liveInGroup) keepNothing();
  if (unkeepable_ != keeping.unkeepable) {
    forgetLives();
    setStepsAside(std::move(steps));
    return nullptr;
  }
  const std::shared_ptr<KeptDrawing> kept = takeSpare(&Spares::drawings);
  kept->serial = ++serials;
  kept->flush = flushes;
  kept->renderer = this;
  kept->epoch = keptEpoch_;
  kept->parent = world;
  kept->stencil = queue.stencil;
  kept->tilt = queue.tilt;
  kept->maskDepth = queue.maskDepth;
  kept->shown = shown_;
  kept->globalZAfter = globalZ_;
  kept->hidesShown = hidings_ - liveHidings_ != keeping.hidings - keeping.liveHidings;

  std::vector<Queue::Live>& lives = queue.keptLives;
  lives.clear();
  for (size_t at = keeping.lives; at < queue.lives.size(); ++at) {
    if (topLevel(queue.lives[at])) lives.push_back(std::move(queue.lives[at]));
  }
  queue.lives.resize(keeping.lives);
  kept->hasLive = !lives.empty();
  // The items in order, each stretch of those standing for one.
  const size_t endItem = queue.items.size();
  const auto forEachPiece = [&](const auto& onItem, const auto& onLive) {
    size_t live = 0;
    for (size_t at = keeping.items;;) {
      if (live < lives.size() && lives[live].firstItem == at) {
        onLive(lives[live]);
        at = lives[live++].endItem;
      } else if (at == endItem) {
        return;
      } else {
        onItem(queue.items[at++]);
      }
    }
  };

  // One copy of all the subtree's quads, the kept ones within it too, so that runs of one state that follow each other
  // are one run again, as they would be had the subtree been queued afresh.
  size_t quadCount = 0;
  size_t besideCount = 0;
  forEachPiece(
      [&](const Item& item) {
        quadCount += item.quadCount;
        besideCount += item.command ? 1 : 0;
      },
      [&](const Queue::Live&) { ++besideCount; });
  kept->quads.reserve(quadCount);
  // Room for all of them at once: the items point at their functions.
  kept->beside.reserve(besideCount);
  std::vector<Item>& items = kept->items;
  // Whether the last of its items stands for what is visited afresh.
  const auto endsLive = [&] {
    return !kept->beside.empty() && kept->beside.back().live && kept->beside.back().item + 1 == items.size();
  };
  forEachPiece(
      [&](const Item& item) {
        if (item.command) {
          const KeptDrawing::Beside& command =
              kept->beside.emplace_back(KeptDrawing::Beside{.item = items.size(), .command = *item.command});
          items.push_back({.globalZ = item.globalZ, .command = &command.command});
          return;
        }
        if (items.empty() || items.back().command || endsLive() || items.back().globalZ != item.globalZ ||
            items.back().state != item.state) {
          items.push_back({.globalZ = item.globalZ, .state = item.state});
        }
        Item& run = items.back();
        run.quadCount += item.quadCount;
        run.bounds.add(item.bounds);
        queue.copyQuads(item, kept->quads);
      },
      [&](const Queue::Live& live) {
        kept->beside.push_back({.item = items.size(), .live = live.again});
        items.emplace_back();
      });
  const Quad* next = kept->quads.data();
  for (Item& run : items) {
    run.keptSerial = kept->serial;
    run.keptRun = static_cast<uint32_t>(&run - items.data());
    if (run.command) continue;
    run.kept = next;
    next += run.quadCount;
  }
  kept->notedSteps = keeping.notes;
  if (kept->beside.empty()) {
    kept->steps = std::move(steps);
  } else {
    setStepsAside(std::move(steps));
  }
  for (auto inner = queue.kept.begin() + static_cast<std::ptrdiff_t>(keeping.kept); inner != queue.kept.end();
       ++inner) {
    kept->retained.insert(kept->retained.end(), (*inner)->retained.begin(), (*inner)->retained.end());
  }
  kept->retained.insert(kept->retained.end(), queue.retained.begin() + static_cast<std::ptrdiff_t>(keeping.retained),
                        queue.retained.end());
  queue.retained.erase(queue.retained.begin() + static_cast<std::ptrdiff_t>(keeping.retained), queue.retained.end());

  // From here on the queue holds the subtree as kept, so that a subtree kept around it shares it.
  if (lives.empty()) {
    queue.items.resize(keeping.items);
    queue.quads.resize(keeping.quads);
    queue.kept.resize(keeping.kept);
    append(kept);
    forgetLives();
    return kept;
  }
  // What was visited afresh stays as it was queued, pointing at the queue's quads and at the drawings kept within it.
  std::vector<Item>& liveItems = queue.liveItems;
  liveItems.clear();
  for (const Queue::Live& live : lives) {
    std::move(queue.items.begin() + static_cast<std::ptrdiff_t>(live.firstItem),
              queue.items.begin() + static_cast<std::ptrdiff_t>(live.endItem), std::back_inserter(liveItems));
  }
  queue.items.resize(keeping.items);
  auto liveItem = liveItems.begin();
  auto live = lives.begin();
  size_t first = 0;
  for (const KeptDrawing::Beside& beside : kept->beside) {
    if (!beside.live) continue;
    queue.push(*kept, first, beside.item);
    first = beside.item + 1;
    const size_t count = live->endItem - live->firstItem;
    live->firstItem = queue.items.size();
    queue.items.insert(queue.items.end(), std::make_move_iterator(liveItem),
                       std::make_move_iterator(liveItem + static_cast<std::ptrdiff_t>(count)));
    liveItem += static_cast<std::ptrdiff_t>(count);
    live->endItem = queue.items.size();
    queue.lives.push_back(std::move(*live++));
  }
  queue.push(*kept, first, kept->items.size());
  // The drawings kept within it, which those items may point into, are held apart: what they retain is now
  // retained by this one too.
  queue.held.insert(queue.held.end(),
                    std::make_move_iterator(queue.kept.begin() + static_cast<std::ptrdiff_t>(keeping.kept)),
                    std::make_move_iterator(queue.kept.end()));
  queue.kept.resize(keeping.kept);
  queue.kept.push_back(kept);
  queue.firstJoinable = queue.items.size();
  forgetLives();
  return kept;
}

void Renderer::tintSteps(KeptSteps& steps) {
  steps.tinted = steps.quads;
  steps.extent = {};
  steps.depth = 0;
  thread_local std::vector<Transform> places;
  places.assign(1, Transform{});
  for (KeptSteps::Step& step : steps.steps) {
    if (step.kind == KeptSteps::Step::Kind::Enter) {
      places.push_back(places.back() * step.local);
      steps.depth = std::max(steps.depth, places.size() - 1);
    }
    if (step.kind == KeptSteps::Step::Kind::Leave && places.size() > 1) places.pop_back();
    if (step.kind != KeptSteps::Step::Kind::Quads) continue;
    // As `placeCorners` colours them: a white corner takes the tint alone.
    const Color tint = step.tint;
    const Color tintedWhite = tint.a == 255 ? tint : tint.premultiplied();
    constexpr uint32_t kWhiteBits = std::bit_cast<uint32_t>(Color::kWhite);
    for (Quad& quad : std::span(steps.tinted).subspan(step.firstQuad, step.quadCount)) {
      for (Vertex& corner : quad.corners) {
        corner.color = bitsOf(corner.color) == kWhiteBits ? tintedWhite : (corner.color * tint).premultiplied();
      }
    }
    step.bounds = {};
    step.bounds.add(std::span(steps.quads).subspan(step.firstQuad, step.quadCount));
    step.finite = std::isfinite(step.bounds.least.x) && std::isfinite(step.bounds.least.y) &&
                  std::isfinite(step.bounds.most.x) && std::isfinite(step.bounds.most.y);
    if (!step.bounds.isEmpty()) steps.extent.add(aroundPlaced(places.back(), step.bounds));
  }
}

bool Renderer::canQueueKept(const KeptDrawing& kept, const Transform& world) const {
  const Queue& queue = *queue_;
  return kept.renderer == this && kept.epoch == keptEpoch_ && kept.parent == world && kept.stencil == queue.stencil &&
         kept.tilt == queue.tilt && kept.maskDepth == queue.maskDepth && kept.shown == shown_;
}

bool Renderer::queueFromSteps(const std::shared_ptr<const KeptDrawing>& drawing, const Transform& world) {
  const KeptDrawing& kept = *drawing;
  Queue& queue = *queue_;
  // Moved, or turned and scaled only where no text in it was laid out for the scale it had.
  if (!canFollow(kept, world) || kept.renderer != this || kept.epoch != keptEpoch_ || kept.stencil != queue.stencil ||
      kept.tilt != queue.tilt || kept.maskDepth != queue.maskDepth || kept.shown != shown_) {
    return false;
  }
  const KeptSteps& steps = *kept.steps;
  if (liesFarOutOfSight(steps, world)) {
    // What the steps would leave behind them: all of their quads would be left out.
    if (queue.whole) takeWhole();
    globalZ_ = kept.globalZAfter;
    return true;
  }
  // Each node placed within the one before as a visit places it, and its quads queued from there: the same numbers.
  const bool noting = noting_ > 0;
  // A place snapped to pixels, as a label's is, holds for the steps that follow until a node is entered or left: an
  // outlined label queues its outline and its text from one place.
  Snap snappedBy = nullptr;
  Transform snapped;
  bool movedAny = false;
  // A place for each depth, made room for once: the steps enter and leave nodes far more often than they queue quads.
  if (places_.size() <= steps.depth) places_.resize(steps.depth + 1);
  Transform* const outermost = places_.data();
  Transform* inner = outermost;
  *inner = world;
  for (const KeptSteps::Step& step : steps.steps) {
    switch (step.kind) {
      case KeptSteps::Step::Kind::Enter:
        inner[1] = *inner * step.local;
        ++inner;
        snappedBy = nullptr;
        if (noting) enterNoted(step.local, *inner);
        break;
      case KeptSteps::Step::Kind::Leave:
        if (inner != outermost) --inner;
        snappedBy = nullptr;
        if (noting) leaveNoted();
        break;
      case KeptSteps::Step::Kind::Quads: {
        globalZ_ = step.globalZ;
        snap_ = step.snap;
        const Transform& place = *inner;
        if (snap_ && snappedBy != snap_) {
          snapped = snap_(place);
          snappedBy = snap_;
        }
        const Transform& at = snap_ ? snapped : place;
        if (queueMoved(steps, static_cast<size_t>(&step - steps.steps.data()), at)) {
          movedAny = true;
        } else {
          addQuads(step.material, at, std::span(steps.quads).subspan(step.firstQuad, step.quadCount), step.tint);
        }
        snap_ = nullptr;
        break;
      }
    }
  }
  // The items that point into its steps hold it until the flush.
  if (movedAny) queue.held.push_back(drawing);
  globalZ_ = kept.globalZAfter;
  return true;
}

bool Renderer::liesFarOutOfSight(const KeptSteps& steps, const Transform& world) const {
  if (noting_ > 0 || gathered_ || !shown_ || queue_->tilt != Tilt{} || steps.extent.isEmpty()) return false;
  const Box around = aroundPlaced(world, steps.extent);
  if (!std::isfinite(around.least.x) || !std::isfinite(around.least.y) || !std::isfinite(around.most.x) ||
      !std::isfinite(around.most.y)) {
    return false;
  }
  // Far beyond what snapping to pixels, or rounding the places of the nodes within, moves a quad.
  const float far = 8 + 1e-3f * std::max({std::abs(around.least.x), std::abs(around.least.y), std::abs(around.most.x),
                                          std::abs(around.most.y)});
  const Box reach = reachOf(*shown_);
  return around.most.x + far < reach.least.x || around.least.x - far > reach.most.x ||
         around.most.y + far < reach.least.y || around.least.y - far > reach.most.y;
}

bool Renderer::queueMoved(const KeptSteps& steps, size_t stepIndex, const Transform& at) {
  Queue& queue = *queue_;
  const KeptSteps::Step& step = steps.steps[stepIndex];
  const Color tint = step.tint;
  // Only a move keeps the numbers that placing them would give; and what is noted, gathered or not drawn at all goes
  // the usual way.
  if (noting_ > 0 || gathered_ || step.quadCount == 0 || (tint.a == 0 && queue.stencil.written == 0) || at.a != 1 ||
      at.b != 0 || at.c != 0 || at.d != 1) {
    return false;
  }
  const Box& own = step.bounds;
  if (!step.finite || !std::isfinite(at.tx) || !std::isfinite(at.ty)) {
    return false;
  }
  const Vec2 offset{at.tx, at.ty};
  // Placing each corner adds the offset to it, and the least and the most of the sums are those of the corners plus it.
  const Box moved{own.least + offset, own.most + offset};
  const Material& material = step.material;
  if (shown_ && queue.tilt == Tilt{}) {
    const Box reach = reachOf(*shown_);
    if (outside(moved, reach)) {
      // Every quad of it would be left out.
      if (queue.whole) takeWhole();
      return true;
    }
    // Some left out, or perhaps hiding all that came before: each quad is looked at.
    const bool within = moved.least.x >= reach.least.x && moved.least.y >= reach.least.y &&
                        moved.most.x <= reach.most.x && moved.most.y <= reach.most.y;
    const bool mayHide = moved.least.x <= reach.least.x + kMargin && outerShown_.empty() && globalZ_ >= 0 &&
                         tint.a == 255 && material.blend == Blend::Normal && !material.shader &&
                         queue.stencil == StencilUse{} && (!material.texture || material.texture->isOpaque());
    if (!within || mayHide) return false;
  }
  if (queue.whole) takeWhole();
  const DrawState state{material, queue.stencil, queue.tilt};
  const Quad* quads = steps.tinted.data() + step.firstQuad;
  // Joined to the run before it, as queuing them would join them.
  if (queue.items.size() > queue.firstJoinable) {
    Item& back = queue.items.back();
    if (!back.command && back.globalZ == globalZ_ && back.state == state) {
      if (back.moves && back.offset.vector() == offset && movedSteps_ == &steps &&
          back.kept + back.quadCount == quads) {
        back.quadCount += step.quadCount;
        back.bounds.add(moved);
        return true;
      }
      if (back.moves) settleMoved(back);
      if (back.continuesWith(state, queue.quads.size())) return false;
    }
  }
  queue.items.push_back({.globalZ = globalZ_,
                         .moves = true,
                         .state = state,
                         .offset = {offset.x, offset.y},
                         .quadCount = static_cast<uint32_t>(step.quadCount),
                         .kept = quads,
                         .bounds = moved});
  // Its texture and shader are held by the drawing that the steps belong to, which the queue holds until the flush.
  movedSteps_ = &steps;
  return true;
}

void Renderer::settleMoved(Item& item) {
  Queue& queue = *queue_;
  const size_t first = queue.quads.size();
  queue.copyQuads(item, queue.quads);
  item.firstQuad = first;
  item.kept = nullptr;
  item.moves = false;
}

void Renderer::settleBeforeJoining(const DrawState& state) {
  Queue& queue = *queue_;
  if (queue.items.size() <= queue.firstJoinable) return;
  Item& back = queue.items.back();
  if (back.moves && back.globalZ == globalZ_ && back.state == state) settleMoved(back);
}

bool Renderer::canFollow(const KeptDrawing& kept, const Transform& world) {
  return kept.steps && (kept.steps->followsTurns || !turnedFrom(kept.parent, world));
}

bool Renderer::queueKept(const std::shared_ptr<const KeptDrawing>& kept, const Transform& world, bool elsewhere) {
  Queue& queue = *queue_;
  if (!canQueueKept(*kept, world)) return elsewhere && queueFromSteps(kept, world);
  if (noting_ > 0) noteKept(*kept);
  // Read first: what is visited afresh within it may drop it where it was kept.
  const float globalZAfter = kept->globalZAfter;
  if (kept->hidesShown) ++hidings_;
  if (queue.items.empty() && !queue.whole && queue.keeping.empty() && !kept->hasLive) {
    queue.whole = kept;
  } else {
    takeWhole();
    append(kept);
  }
  globalZ_ = globalZAfter;
  return true;
}

bool Renderer::wouldHideWithKept(const KeptDrawing& kept, const Transform& world) const {
  return kept.hidesShown && canQueueKept(kept, world);
}

void Renderer::takeWhole() {
  if (queue_->whole) append(std::exchange(queue_->whole, nullptr));
}

void Renderer::append(const std::shared_ptr<const KeptDrawing>& kept) {
  Queue& queue = *queue_;
  // Held by the queue first, and so for as long as the runs are read.
  queue.kept.push_back(kept);
  const KeptDrawing& drawing = *queue.kept.back();
  // The runs as they were queued, pointing at the kept quads; those between the places of what is visited afresh at
  // once.
  size_t first = 0;
  if (drawing.hasLive) {
    for (const KeptDrawing::Beside& beside : drawing.beside) {
      if (!beside.live) continue;
      queue.push(drawing, first, beside.item);
      visitAgain(beside.live);
      first = beside.item + 1;
    }
  }
  queue.push(drawing, first, drawing.items.size());
}

void Renderer::visitAgain(const std::shared_ptr<const LiveVisit>& live) {
  Queue& queue = *queue_;
  const StencilUse stencil = std::exchange(queue.stencil, live->stencil);
  const Tilt tilt = std::exchange(queue.tilt, live->tilt);
  const int maskDepth = std::exchange(queue.maskDepth, live->maskDepth);
  const std::optional<Rect> shown = std::exchange(shown_, live->shown);
  if (live->scissored) outerShown_.push_back(shown_);
  globalZ_ = live->globalZ;
  startLive();
  live->visit(*this);
  endLive(live);
  if (live->scissored) outerShown_.pop_back();
  shown_ = shown;
  queue.maskDepth = maskDepth;
  queue.tilt = tilt;
  queue.stencil = stencil;
}

void Renderer::addGroup(float globalZ, const Visit& content) {
  takeWhole();
  const size_t firstItem = queue_->items.size();
  ++queue_->groupDepth;
  content();
  --queue_->groupDepth;
  sortFrom(firstItem);
  for (Item& item : std::span(queue_->items).subspan(firstItem)) item.globalZ = globalZ;
}

std::optional<Rect> Renderer::boundsFrom(size_t firstItem) const {
  Box bounds;
  for (const Item& item : std::span(queue_->items).subspan(firstItem)) {
    if (!item.command) bounds.add(item.bounds);
  }
  if (bounds.isEmpty()) return std::nullopt;
  // A margin against rounding.
  return Rect(bounds.least - Vec2(1, 1), Size(bounds.most.x - bounds.least.x + 2, bounds.most.y - bounds.least.y + 2));
}

void Renderer::sortFrom(size_t firstItem) {
  const auto items = std::span(queue_->items).subspan(firstItem);
  if (std::ranges::is_sorted(items, {}, &Item::globalZ)) return;
  std::ranges::stable_sort(items, {}, &Item::globalZ);
}

namespace {

struct DrawStateHash {
  size_t operator()(const DrawState& state) const {
    const auto mix = [](size_t seed, size_t value) {
      return seed ^ (value + 0x9e3779b97f4a7c15 + (seed << 6) + (seed >> 2));
    };
    size_t hash = std::hash<const void*>()(state.material.texture);
    hash = mix(hash, std::hash<const void*>()(state.material.shader));
    hash = mix(hash, static_cast<size_t>(state.material.blend));
    hash = mix(hash, (size_t{state.stencil.tested} << 16) | (size_t{state.stencil.written} << 8) | state.stencil.value);
    hash = mix(hash, std::hash<float>()(state.stencil.alphaThreshold));
    hash = mix(hash, std::hash<float>()(state.tilt.degrees));
    return mix(hash, std::hash<float>()(state.tilt.worldY));
  }
};

constexpr uint32_t kNone = ~0u;

}  // namespace

/// What joining the runs of a frame works with, kept from frame to frame so that a frame allocates nothing.
struct Renderer::Joiner {
  /// What the joining of a frame depends on, item by item: nothing else of theirs changes which runs join. A frame
  /// whose items are alike in all of it, as when nothing moved, is joined the way the last one was.
  struct Shape {
    DrawState state;
    Box bounds;
    /// Of the item that it was taken from.
    uint64_t keptSerial = 0;
    uint32_t quadCount = 0;
    bool barrier = false;
    uint32_t keptRun = 0;
    bool operator==(const Shape& other) const {
      return barrier == other.barrier && quadCount == other.quadCount && state == other.state &&
             bounds.least == other.bounds.least && bounds.most == other.bounds.most;
    }
    /// Whether it was taken from the same run of a kept drawing as `item` was queued from.
    bool isOf(const Item& item) const {
      return item.keptSerial != 0 && item.keptSerial == keptSerial && item.keptRun == keptRun;
    }
  };
  static Shape of(const Item& item) {
    Shape shape;
    shape.keptSerial = item.keptSerial;
    shape.keptRun = item.keptRun;
    shape.barrier = item.command || item.state.tilt != Tilt{} || item.quadCount == 0;
    if (item.command) return shape;
    shape.state = item.state;
    shape.quadCount = item.quadCount;
    if (!shape.barrier) shape.bounds = item.bounds;
    return shape;
  }
  /// Of the frame being joined, item by item; until it is compared, of the last one.
  std::vector<Shape> shapes;
  /// How the last frame was joined: the items in drawing order, each marked when it begins a batch.
  std::vector<std::pair<uint32_t, bool>> plan;
  /// The plan keeps every item where it is.
  bool inPlace = true;
  /// Beyond a few moved runs, planning afresh costs less than looking at each of them against all.
  static constexpr size_t kMostMoved = 16;
  /// The items that lie elsewhere than they did in the last frame, and where each item comes in the plan.
  std::vector<uint32_t> moved;
  std::vector<uint32_t> placeInPlan;
  /// While the plan stands: whether `placeInPlan` is made for it, and for each run that has moved since, the runs that
  /// the plan puts on its other side: where they start in `turned` (kNone until asked for) and how many.
  bool placesMade = false;
  std::vector<std::pair<uint32_t, uint32_t>> turnedOf;
  std::vector<uint32_t> turned;
  /// While the plan stands: the runs that have moved since it was made, once each; the others lie where they lay
  /// then. For each of those, a box around where it lay when its list was last looked through that meets none of the
  /// runs on that list that have not moved: while it stays within that box, only the runs that moved are looked at.
  std::vector<uint8_t> hasMoved;
  std::vector<uint32_t> movers;
  std::vector<Box> clearOf;
  /// For each run that has moved, those of `movers` that the plan puts on its other side, and how many of `movers`
  /// were looked at for that.
  std::vector<std::vector<uint32_t>> turnedMoversOf;
  std::vector<uint32_t> moversSeen;
  /// Beyond this many runs that moved, each moved run looks through all of its list.
  static constexpr size_t kMostMovers = 64;

  // Per run of the stretch being joined.
  std::vector<Box> bounds;
  std::vector<uint32_t> classOf;

  /// Where the runs of the stretch may go.
  RunLayers grid;

  // Per class of alike runs.
  std::vector<uint32_t> classSlots;
  std::vector<DrawState> classStates;
  std::vector<uint32_t> firstOfClass;
  std::vector<uint32_t> layerCount;
  /// Per batch: its layer. A batch is known by where its layer is kept.
  std::vector<uint32_t> layers;
  std::vector<uint32_t> batchOf;
  std::vector<uint32_t> created;
  // The batches in drawing order, and their runs.
  std::vector<uint32_t> layerStart;
  std::vector<uint32_t> filled;
  std::vector<uint32_t> inLayer;
  std::vector<uint32_t> order;
  std::vector<uint32_t> rank;
  std::vector<uint32_t> firstInRank;
  std::vector<uint32_t> runs;

  std::vector<Item> items;
};

namespace {

/// A box around `box` that overlaps none of `others` that have not moved, if `box` overlaps none of them: as large as
/// the nearest of them allows, less a margin against rounding, and `box` itself where a bound is not a number.
template <typename Shapes>
std::optional<Box> clearAround(const Box& box, std::span<const uint32_t> others, const Shapes& shapes,
                               const std::vector<uint8_t>& hasMoved) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  float gap = kInfinity;
  for (const uint32_t other : others) {
    if (hasMoved[other]) continue;
    const Box& then = shapes[other].bounds;
    if (overlap(then, box)) return std::nullopt;
    // How far apart they lie along the axis that parts them most; not a number where a bound is not.
    const float apart = std::max(std::max(then.least.x - box.most.x, box.least.x - then.most.x),
                                 std::max(then.least.y - box.most.y, box.least.y - then.most.y));
    gap = apart >= 0 ? std::min(gap, apart) : 0;
  }
  const float reach =
      std::max({std::abs(box.least.x), std::abs(box.least.y), std::abs(box.most.x), std::abs(box.most.y)});
  if (!std::isfinite(reach)) return box;
  if (gap != kInfinity) gap = std::max(0.f, gap - 1e-5f * (gap + reach) - 1e-30f);
  return Box{{box.least.x - gap, box.least.y - gap}, {box.most.x + gap, box.most.y + gap}};
}

}  // namespace

void Renderer::planJoins() {
  const Queue& queue = *queue_;
  Joiner& joiner = *joiner_;
  const auto isBarrier = [&](size_t index) { return joiner.shapes[index].barrier; };
  joiner.plan.clear();

  // Between barriers, a run must come after the earlier runs that it overlaps, and nothing else binds it: runs that
  // overlap nothing between them share no pixel, so their order does not change the picture.
  size_t begin = 0;
  const size_t total = queue.items.size();
  while (begin < total) {
    if (isBarrier(begin)) {
      joiner.plan.emplace_back(static_cast<uint32_t>(begin++), true);
      continue;
    }
    size_t end = begin;
    while (end < total && !isBarrier(end)) ++end;
    const size_t count = end - begin;
    joiner.bounds.clear();
    for (size_t k = begin; k < end; ++k) joiner.bounds.push_back(joiner.shapes[k].bounds);
    joiner.grid.lay(joiner.bounds);

    // Alike runs form a class. Each run goes to a layer: the first one of its class's that comes no earlier than the
    // runs that it overlaps, or else a new one right after them. Within a layer no run overlaps a run of another
    // class, so each class there is one batch, in any order.
    joiner.classOf.clear();
    joiner.firstOfClass.clear();
    joiner.classStates.clear();
    // An open table of the classes, at least twice the runs in size, so that a search meets few others; kept from
    // stretch to stretch and frame to frame, it allocates only when a frame has more runs than any before.
    const int slotBits = std::bit_width(2 * count + 1);
    const size_t slotMask = (size_t{1} << slotBits) - 1;
    joiner.classSlots.assign(slotMask + 1, kNone);
    for (size_t k = 0; k < count; ++k) {
      const DrawState& state = queue.items[begin + k].state;
      auto slot = static_cast<size_t>((uint64_t{DrawStateHash()(state)} * 0x9e3779b97f4a7c15) >> (64 - slotBits));
      while (joiner.classSlots[slot] != kNone && joiner.classStates[joiner.classSlots[slot]] != state) {
        slot = (slot + 1) & slotMask;
      }
      if (joiner.classSlots[slot] == kNone) {
        joiner.classSlots[slot] = static_cast<uint32_t>(joiner.classStates.size());
        joiner.classStates.push_back(state);
        joiner.firstOfClass.push_back(0);
      }
      const uint32_t of = joiner.classSlots[slot];
      ++joiner.firstOfClass[of];
      joiner.classOf.push_back(of);
    }
    // A class has at most as many layers as runs: its layers are `layers[firstOfClass[c]...]`, `layerCount[c]` of them.
    const size_t classCount = joiner.firstOfClass.size();
    uint32_t runsBefore = 0;
    for (uint32_t& first : joiner.firstOfClass) runsBefore += std::exchange(first, runsBefore);
    joiner.layerCount.assign(classCount, 0);
    joiner.layers.resize(count);
    joiner.batchOf.resize(count);
    joiner.created.clear();
    uint32_t layerTotal = 0;
    for (uint32_t k = 0; k < count; ++k) {
      const uint32_t of = joiner.classOf[k];
      // After every earlier run that it overlaps: in the same layer as one of its class, in a later one otherwise.
      const uint32_t lowest = joiner.grid.lowestFor(k, of);
      const auto layers = std::span(joiner.layers).subspan(joiner.firstOfClass[of], joiner.layerCount[of]);
      const auto place = static_cast<uint32_t>(std::ranges::lower_bound(layers, lowest) - layers.begin());
      const uint32_t batch = joiner.firstOfClass[of] + place;
      if (place == layers.size()) {
        joiner.layers[batch] = lowest;
        ++joiner.layerCount[of];
        joiner.created.push_back(batch);
        layerTotal = std::max(layerTotal, lowest + 1);
      }
      joiner.batchOf[k] = batch;
      joiner.grid.place(of, joiner.layers[batch]);
    }

    // The batches by layer, and within a layer in the order of their first runs...
    const size_t batchCount = joiner.created.size();
    joiner.layerStart.assign(layerTotal + 1, 0);
    for (const uint32_t batch : joiner.created) ++joiner.layerStart[joiner.layers[batch] + 1];
    for (size_t layer = 0; layer < layerTotal; ++layer) joiner.layerStart[layer + 1] += joiner.layerStart[layer];
    joiner.order.resize(batchCount);
    joiner.filled.assign(layerTotal, 0);
    for (const uint32_t batch : joiner.created) {
      const uint32_t layer = joiner.layers[batch];
      joiner.order[joiner.layerStart[layer] + joiner.filled[layer]++] = batch;
    }
    // ...except that a layer starts with the class that ended the one before, and ends with one that the next layer
    // has, where it can: the two batches then meet and are one draw call.
    const auto classOfBatch = [&](uint32_t batch) {
      return static_cast<uint32_t>(std::ranges::upper_bound(joiner.firstOfClass, batch) - joiner.firstOfClass.begin() -
                                   1);
    };
    joiner.inLayer.assign(classCount, kNone);
    uint32_t ended = kNone;
    for (uint32_t layer = 0; layer < layerTotal; ++layer) {
      const auto batches =
          std::span(joiner.order)
              .subspan(joiner.layerStart[layer], joiner.layerStart[layer + 1] - joiner.layerStart[layer]);
      const auto first = std::ranges::find_if(batches, [&](uint32_t batch) { return classOfBatch(batch) == ended; });
      if (first != batches.end()) std::rotate(batches.begin(), first, first + 1);
      if (layer + 1 < layerTotal && batches.size() > 1) {
        for (size_t at = joiner.layerStart[layer + 1]; at < joiner.layerStart[layer + 2]; ++at) {
          joiner.inLayer[classOfBatch(joiner.order[at])] = layer + 1;
        }
        const auto last = std::find_if(batches.begin() + 1, batches.end(), [&](uint32_t batch) {
          return joiner.inLayer[classOfBatch(batch)] == layer + 1;
        });
        if (last != batches.end()) std::rotate(last, last + 1, batches.end());
      }
      ended = classOfBatch(batches.back());
    }

    // The runs, batch by batch, each batch's in their order.
    joiner.rank.resize(count);
    for (uint32_t at = 0; at < batchCount; ++at) joiner.rank[joiner.order[at]] = at;
    joiner.firstInRank.assign(batchCount + 1, 0);
    for (uint32_t k = 0; k < count; ++k) ++joiner.firstInRank[joiner.rank[joiner.batchOf[k]] + 1];
    for (size_t at = 0; at < batchCount; ++at) joiner.firstInRank[at + 1] += joiner.firstInRank[at];
    joiner.runs.resize(count);
    for (uint32_t k = 0; k < count; ++k) joiner.runs[joiner.firstInRank[joiner.rank[joiner.batchOf[k]]]++] = k;

    uint32_t current = kNone;
    for (const uint32_t k : joiner.runs) {
      joiner.plan.emplace_back(static_cast<uint32_t>(begin + k), joiner.batchOf[k] != current);
      current = joiner.batchOf[k];
    }
    begin = end;
  }
  joiner.inPlace = true;
  for (size_t at = 0; joiner.inPlace && at < joiner.plan.size(); ++at) joiner.inPlace = joiner.plan[at].first == at;
}

bool Renderer::lastPlanHolds() {
  Joiner& joiner = *joiner_;
  const std::vector<Joiner::Shape>& shapes = joiner.shapes;
  const size_t count = shapes.size();
  // A plan that keeps every run where it came puts none on the other side of another.
  if (joiner.inPlace) return true;
  // The plan keeps the order of runs that overlap, and only theirs: a moved run must meet none that the plan put on
  // its other side. Which runs those are depends on the plan alone, so each moved run's are listed once for as long as
  // the plan stands, and a figure that moves every frame among runs that stand still costs a look at those only.
  if (!joiner.placesMade) {
    joiner.placeInPlan.resize(count);
    for (uint32_t at = 0; at < count; ++at) joiner.placeInPlan[joiner.plan[at].first] = at;
    joiner.turnedOf.assign(count, {kNone, 0});
    joiner.turned.clear();
    joiner.hasMoved.assign(count, 0);
    joiner.movers.clear();
    joiner.clearOf.assign(count, Box{});
    // The lists keep their room from plan to plan.
    if (joiner.turnedMoversOf.size() < count) joiner.turnedMoversOf.resize(count);
    for (std::vector<uint32_t>& movers : joiner.turnedMoversOf) movers.clear();
    joiner.moversSeen.assign(count, 0);
    joiner.placesMade = true;
  }
  for (const uint32_t k : joiner.moved) {
    if (!std::exchange(joiner.hasMoved[k], 1)) joiner.movers.push_back(k);
  }
  const bool fewMovers = joiner.movers.size() <= Joiner::kMostMovers;
  for (const uint32_t k : joiner.moved) {
    std::pair<uint32_t, uint32_t>& list = joiner.turnedOf[k];
    if (list.first == kNone) {
      // Many runs moving in turn would list most pairs: the lists then start again.
      if (joiner.turned.size() > Joiner::kMostMoved * count) {
        joiner.turned.clear();
        std::ranges::fill(joiner.turnedOf, std::pair{kNone, 0u});
      }
      const uint32_t place = joiner.placeInPlan[k];
      const auto first = static_cast<uint32_t>(joiner.turned.size());
      for (uint32_t other = 0; other < count; ++other) {
        if ((other < k) != (joiner.placeInPlan[other] < place)) joiner.turned.push_back(other);
      }
      list = {first, static_cast<uint32_t>(joiner.turned.size() - first)};
    }
    const Box box = shapes[k].bounds;
    const std::span<const uint32_t> others = std::span(joiner.turned).subspan(list.first, list.second);
    if (!fewMovers) {
      bool holds = true;
      for (const uint32_t other : others) {
        const Box& then = shapes[other].bounds;
        holds &= !((then.least.x < box.most.x) & (box.least.x < then.most.x) & (then.least.y < box.most.y) &
                   (box.least.y < then.most.y));
      }
      if (!holds) return false;
      continue;
    }
    Box& clear = joiner.clearOf[k];
    if (!covers(clear, box)) {
      const std::optional<Box> found = clearAround(box, others, shapes, joiner.hasMoved);
      if (!found) return false;
      clear = *found;
    }
    // Those that moved may lie anywhere now.
    std::vector<uint32_t>& turnedMovers = joiner.turnedMoversOf[k];
    const uint32_t place = joiner.placeInPlan[k];
    for (uint32_t& seen = joiner.moversSeen[k]; seen < joiner.movers.size(); ++seen) {
      const uint32_t other = joiner.movers[seen];
      if ((other < k) != (joiner.placeInPlan[other] < place)) turnedMovers.push_back(other);
    }
    for (const uint32_t other : turnedMovers) {
      if (overlap(shapes[other].bounds, box)) return false;
    }
  }
  return true;
}

bool Renderer::joinApartRuns() {
  Queue& queue = *queue_;
  Joiner& joiner = *joiner_;
  std::vector<Joiner::Shape>& shapes = joiner.shapes;
  const size_t count = queue.items.size();
  // One pass: each item's shape is compared with the last frame's at its place, and takes that place. The plan holds
  // while the runs differ only in where a few of them lie.
  bool mayHold = shapes.size() == count && joiner.plan.size() == count;
  bool changed = !mayHold;
  shapes.resize(count);
  joiner.moved.clear();
  for (size_t k = 0; k < count; ++k) {
    const Item& item = queue.items[k];
    Joiner::Shape& then = shapes[k];
    if (then.isOf(item)) continue;
    const Joiner::Shape now = Joiner::of(item);
    if (now == then) {
      then = now;
      continue;
    }
    changed = true;
    if (mayHold) {
      if (now.barrier != then.barrier || now.state != then.state) {
        mayHold = false;
      } else if (now.bounds.least != then.bounds.least || now.bounds.most != then.bounds.most) {
        mayHold = joiner.moved.size() < Joiner::kMostMoved;
        joiner.moved.push_back(static_cast<uint32_t>(k));
      }
    }
    then = now;
  }
  if (changed && (!mayHold || !lastPlanHolds())) {
    // The plan is made afresh, and then wants its places found again.
    joiner.placesMade = false;
    planJoins();
  }
  return joiner.inPlace;
}

void Renderer::flush(const Surface& surface, bool rasterise, Color background) {
  Queue& queue = *queue_;
  if (!lastWhole_) lastWhole_ = std::make_unique<Drawn>();
  Drawn& last = *lastWhole_;
  const std::shared_ptr<const KeptDrawing> whole = queue.whole;
  const uint64_t serial = whole ? whole->serial : 0;
  const bool again = serial != 0 && serial == last.serial;
  // Whether the items stand in drawing order; otherwise the plan gives it, and they stay where they are.
  bool inOrder = true;
  if (again) {
    queue.whole = nullptr;
    queue.items.swap(last.items);
  } else {
    takeWhole();
    sortFrom(0);
    inOrder = joinApartRuns();
  }
  const std::vector<std::pair<uint32_t, bool>>& plan = joiner_->plan;
  // Kept as the whole frame, the items are drawn again as they stand.
  if (!inOrder && serial != 0) {
    std::vector<Item>& items = joiner_->items;
    items.clear();
    items.reserve(queue.items.size());
    for (const auto& [index, beginsBatch] : plan) items.push_back(queue.items[index]);
    queue.items.swap(items);
    inOrder = true;
  }
  drawCalls_ = 0;
  // Once for items in drawing order and once for those that the plan orders, so that neither asks at each item.
  const auto draw = [&](const auto& itemAt) {
    const size_t count = queue.items.size();
    if (rasterise) {
      // The upload keeps its room from frame to frame.
      queue.upload.clear();
      for (size_t at = 0; at < count; ++at) {
        const Item& item = itemAt(at);
        if (item.quadCount > 0) queue.copyQuads(item, queue.upload);
      }
      device_->begin(surface, queue.upload, background);
    }
    // The quads stand in drawing order in the device's buffer: runs of one state that meet are one batch.
    size_t drawn = 0;
    for (size_t next = 0; next < count;) {
      const Item& item = itemAt(next++);
      if (item.command) {
        (*item.command)(*this);
        continue;
      }
      size_t batch = item.quadCount;
      while (next < count && !itemAt(next).command && itemAt(next).state == item.state) {
        batch += itemAt(next++).quadCount;
      }
      drawBatch(item.state, drawn, batch, rasterise);
      drawn += batch;
    }
    // Counted as they are drawn, rather than in a pass of its own over a frame's items.
    quadsDrawn_ = drawn;
  };
  if (inOrder) {
    draw([&](size_t at) -> const Item& { return queue.items[at]; });
  } else {
    draw([&](size_t at) -> const Item& { return queue.items[plan[at].first]; });
  }

  ++flushes;
  last.serial = serial;
  if (serial != 0) queue.items.swap(last.items);
  queue.items.clear();
  queue.commands.clear();
  queue.quads.clear();
  queue.retained.clear();
  for (std::vector<std::shared_ptr<const KeptDrawing>>* drawings : {&queue.kept, &queue.held}) {
    for (std::shared_ptr<const KeptDrawing>& drawing : *drawings) letGo(drawing);
    drawings->clear();
  }
  queue.keeping.clear();
  queue.lives.clear();
  queue.openLives.clear();
  queue.firstJoinable = 0;
  queue.steps.clear();
  queue.stepQuads.clear();
  queue.places.clear();
  noting_ = 0;
  scissor_.reset();
  outerScissors_.clear();
  outerShown_.clear();
}

void Renderer::drawBatch(const DrawState& state, size_t firstQuad, size_t quadCount, bool rasterise) {
  for (size_t done = 0; done < quadCount; done += GlDevice::kMaxQuadsPerCall) {
    ++drawCalls_;
    const size_t count = std::min(quadCount - done, GlDevice::kMaxQuadsPerCall);
    if (rasterise) device_->draw(state, scissor_, firstQuad + done, count);
  }
}

}  // namespace engine
