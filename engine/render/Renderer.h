#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/render/Quad.h"

namespace engine {

class GlDevice;
class Renderer;
class Shader;
class Texture;

struct DrawState;
struct KeptDrawing;
struct LiveVisit;
struct KeptSteps;
struct QuadBounds;

/// What quads are drawn with. Without a texture they are plain colour.
struct Material {
  Texture* texture = nullptr;
  Shader* shader = nullptr;
  Blend blend = Blend::Normal;
  bool operator==(const Material&) const = default;
};

/// Where a frame goes: the bound framebuffer's size, and the part of the world that fills it.
struct Surface {
  Size pixels;
  Rect world;
  /// Puts the top of the picture into the first row, as a texture has it.
  bool topRowFirst = false;
};

/// Collects the quads and commands of a frame while the scene is visited, then draws them by global z and, within one
/// z, in the order they came. Consecutive quads of one material are one draw call, and so are quads of one material
/// that only quads lying elsewhere on the screen keep apart: the cells of a grid draw each layer in one call.
class Renderer {
 public:
  using Command = std::function<void(Renderer&)>;
  using Visit = std::function<void()>;

  Renderer();
  ~Renderer();

  // While visiting

  /// Queues quads given in node space. Their colours are multiplied by `tint`; alpha is not premultiplied.
  void addQuads(const Material& material, const Transform& world, std::span<const Quad> quads,
                Color tint = Color::kWhite);
  void addQuad(const Material& material, const Transform& world, const Quad& quad, Color tint = Color::kWhite) {
    addQuads(material, world, {&quad, 1}, tint);
  }
  /// A quad and what it is drawn with, lying at `local` within a place that carries it: the picture on a bone, say.
  struct Picture {
    Material material;
    const Quad* quad = nullptr;
    Transform local;
    bool operator==(const Picture&) const = default;
  };
  /// A picture, where its place stands in the world, and its tint, as `addQuad` takes one.
  struct PlacedPicture {
    const Picture* picture = nullptr;
    const Transform* place = nullptr;
    Color tint = Color::kWhite;
  };
  /// Queues each in turn as `addQuad(material, *place * local, *quad, tint)` would, in one call: the pictures of a
  /// figure, placed on its bones as they are queued. `inSight` tells that all of them lie within the sight, as
  /// `sighting` found the reach of a figure: none is then looked at for being left out.
  void addPlacedPictures(std::span<const PlacedPicture> pictures, bool inSight = false);
  /// The global z of the quads that follow. A node sets its own before it draws.
  void setGlobalZ(float z) { globalZ_ = z; }
  /// Where a node's place goes when its drawing is moved onto pixels, as text is.
  using Snap = Transform (*)(const Transform& world);
  /// The quads that follow are queued where `snap` moves the place of the node that draws them; null ends that.
  void setSnap(Snap snap) { snap_ = snap; }

  /// Queues a function to run between the quads before it and those after it. It must keep alive what it uses. What
  /// is kept around it is not kept, as the function may do otherwise next time.
  void addCommand(float globalZ, Command command);
  /// Queue the start and the end of clipping to a rectangle in world points. Nested rectangles intersect.
  void pushScissor(float globalZ, const Rect& world);
  void popScissor(float globalZ);

  struct Mask {
    /// Shows the content outside the stencil instead.
    bool inverted = false;
    /// A pixel belongs to the stencil when its alpha is above this; from 1 on, every pixel of its quads does.
    float alphaThreshold = 1;
  };
  /// Shows what `content` queues only where `stencil`'s quads lie. The whole is drawn together, at `globalZ`. What is
  /// kept around it keeps it too: whoever draws a stencil that is no child of the tree says when it cannot be.
  void addMasked(float globalZ, Mask mask, const Visit& stencil, const Visit& content);
  /// Shows what `content` queues rotated, in perspective, about the horizontal line at `worldY`.
  void addTilted(float degrees, float worldY, const Visit& content);

  /// Starts keeping what a subtree queues, where `world` places it. Subtrees within it may be kept too: each start has
  /// its stop. With `noteSteps`, and within a subtree kept so, it is kept with the steps of its drawing too, so that it
  /// can be queued elsewhere: each node visited in it tells where it stands.
  void startKeeping(const Transform& world, bool noteSteps = false);
  bool isKeeping() const;
  bool isNotingSteps() const { return noting_ > 0; }
  /// Around the visit of a node while steps are noted: where it stands within its parent, and so in the world.
  void enterNoted(const Transform& local, const Transform& world);
  void leaveNoted();
  /// What was queued since the matching start, unless some of it cannot be queued again as it was. `world` is where the
  /// subtree stands. What is kept is queued from then on as if `queueKept` had queued it.
  std::shared_ptr<const KeptDrawing> stopKeeping(const Transform& world);
  /// Lets go of a kept drawing. One that nothing else holds is emptied and set aside, with the room of its lists, for
  /// the next subtree kept on this thread: figures that walk and stop keep some anew every frame, and each would take
  /// its lists afresh from the heap.
  static void letGo(std::shared_ptr<const KeptDrawing>& kept) {
    if (kept.use_count() == 1) {
      setAside(kept);
    } else {
      kept.reset();
    }
  }
  /// Queues again what was kept, unless it was kept in other surroundings or elsewhere than `world`. One kept with its
  /// steps that has moved since is queued from those where it stands now, as a visit there would queue it, when
  /// `elsewhere` allows that; turned or scaled as well, while it holds no text.
  bool queueKept(const std::shared_ptr<const KeptDrawing>& kept, const Transform& world, bool elsewhere = true);
  /// Whether `queueKept` would queue it again as it was and it would hide all that was queued before it: an opaque quad
  /// of it covers all of the shown area.
  bool wouldHideWithKept(const KeptDrawing& kept, const Transform& world) const;
  /// Whether what was kept with its steps can be queued from those where `world` places it, however it moved.
  static bool canFollow(const KeptDrawing& kept, const Transform& world);
  /// How many times so far something was queued that hid all that came before it. A visit that raises it drew such a
  /// thing.
  uint64_t getHidings() const { return hidings_; }
  /// What is being kept cannot be: something in it draws what its settings do not show.
  void keepNothing() { ++unkeepable_; }
  /// What is being kept can be queued only where it stands: something in it draws by where it lies.
  void fixInPlace() const {
    if (noting_ > 0) ++fixed_;
  }
  /// Around the visit of something that draws in its own way, so that it alone is drawn afresh each frame: what is
  /// kept around it is kept with a place where `again` visits it afresh whenever that is queued again, in the
  /// surroundings that it had. `startLive` tells whether anything is being kept around it, and so whether `again` is
  /// wanted; what it wants no longer, nor `keepNothing` within, spoils what is kept around it.
  bool startLive();
  void stopLive(Command again);
  /// What was kept is drawn afresh: the frame or the design changed.
  void forgetKept();
  /// The part of the world that the frame shows, if known: quads that lie wholly outside it, or outside the scissor
  /// queued around them, are not queued. Set before visiting.
  void setShownArea(const std::optional<Rect>& world) { shown_ = world; }
  /// Whether anything within these world bounds could show where it would be queued now. What is left out might show
  /// elsewhere, and so cannot be queued from the steps noted around it, unless the caller notes it with `noteLeftOut`.
  bool mayShow(const Rect& world, bool notesLeftOut = false) const;
  /// Whether every quad queued is wanted, shown or not: its steps are noted, or its bounds gathered. Otherwise what
  /// `mayShow` leaves out need not even be made.
  bool wantsEveryQuad() const { return noting_ > 0 || gathered_; }
  /// Notes quads that `mayShow` left out, as `addQuads` would note them, so that what is kept with its steps around
  /// them can still be queued elsewhere, where they may show.
  void noteLeftOut(const Material& material, const Transform& world, std::span<const Quad> quads,
                   Color tint = Color::kWhite);
  /// The part of the world that `mayShow` weighs bounds against now; none where anything may show.
  std::optional<Rect> getSight() const;
  /// How much of something within these world bounds could show where it would be queued now: nothing, as `mayShow`
  /// answers it, some of it, or all of it as far as the sight is concerned.
  enum class Sighting { None, Part, Whole };
  Sighting sighting(const Rect& world) const;
  /// From here on, the bounds of every quad queued, shown or not, are gathered there too; null stops that.
  void gatherBounds(QuadBounds* gathered) { gathered_ = gathered; }

  // Inside a command

  /// The scissor in force, in world points.
  const std::optional<Rect>& getScissor() const { return scissor_; }
  void setScissor(const std::optional<Rect>& world) { scissor_ = world; }

  // After visiting

  /// Runs the queue and empties it. With `rasterise` the bound framebuffer is cleared and drawn into; without, GL is
  /// not touched.
  void flush(const Surface& surface, bool rasterise, Color background = Color::kBlack);
  /// Of the last flush.
  size_t getDrawCallCount() const { return drawCalls_; }
  size_t getQuadCount() const { return quadsDrawn_; }
  /// How many frames all renderers have flushed so far.
  static uint64_t getFlushes();

 private:
  struct Item;
  struct Queue;
  /// Empties a kept drawing that nothing else holds and sets it aside, or lets it go to the heap.
  static void setAside(std::shared_ptr<const KeptDrawing>& kept);
  /// Holds the items that queue what it kept.
  friend struct KeptDrawing;
  struct Joiner;

  /// Orders what `content` queues by its own global z, and then gives the whole one z so that it stays together.
  void addGroup(float globalZ, const Visit& content);
  /// Around the quads of the items from `firstItem` on.
  std::optional<Rect> boundsFrom(size_t firstItem) const;
  void sortFrom(size_t firstItem);
  /// Decides which runs join, and in which order they are drawn.
  void planJoins();
  /// Whether the last frame's plan draws this one as its own order would, where its runs differ only in where a few of
  /// them lie: none of those overlaps a run that the plan put on its other side. A figure that moves alone among
  /// runs that stand still then costs no new plan.
  bool lastPlanHolds();
  /// Plans the frame's joins, unless the last plan holds, and tells whether the plan keeps every item where it is.
  bool joinApartRuns();
  void drawBatch(const DrawState& state, size_t firstQuad, size_t quadCount, bool rasterise);
  /// The run that quads from `firstQuad` on of the queue's own join, begun for them unless the last one takes them.
  Item& runFor(const Material& material, size_t firstQuad);
  /// Counts a hiding where a placed quad drawn with `material` covers all of the shown area.
  void noteHiding(const Material& material, const Quad& placed);
  void queueCommand(float globalZ, Command command);
  void append(const std::shared_ptr<const KeptDrawing>& kept);
  void endLive(const std::shared_ptr<const LiveVisit>& again);
  /// Visits afresh what a kept drawing left a place for, as it was visited when that was kept.
  void visitAgain(const std::shared_ptr<const LiveVisit>& live);
  bool canQueueKept(const KeptDrawing& kept, const Transform& world) const;
  /// Queues what was kept from its steps, where `world` places it now, if it can be.
  bool queueFromSteps(const std::shared_ptr<const KeptDrawing>& drawing, const Transform& world);
  /// Queues the quads of a step of noted quads where `at` places them without copying them, if `at` only moves them and
  /// the result is what placing them one by one would queue; false leaves them to be placed so.
  bool queueMoved(const KeptSteps& steps, size_t stepIndex, const Transform& at);
  /// Whether every quad of what was kept with these steps would be left out where `world` places it, as it lies far out
  /// of sight.
  bool liesFarOutOfSight(const KeptSteps& steps, const Transform& world) const;
  /// Puts the quads of a run queued by `queueMoved` among the queue's own, placed, so that quads can join it.
  void settleMoved(Item& item);
  /// Settles the last run where quads of that state would join it.
  void settleBeforeJoining(const DrawState& state);
  /// Gives the quads of each step of noted quads their colours, and the steps their bounds.
  static void tintSteps(KeptSteps& steps);
  void noteQuads(const Material& material, const Transform& world, std::span<const Quad> quads, Color tint);
  /// Holds what quads noted in steps, and left out, are drawn with, for as long as the drawing being kept.
  void retainNoted(const Material& material);
  /// Notes the steps of a drawing queued within one whose steps are noted.
  void noteKept(const KeptDrawing& kept);
  /// Puts into the queue what was kept and not yet put there, before anything else joins it.
  void takeWhole();

  std::unique_ptr<Queue> queue_;
  std::unique_ptr<Joiner> joiner_;
  std::unique_ptr<GlDevice> device_;
  float globalZ_ = 0;
  std::optional<Rect> scissor_;
  std::vector<std::optional<Rect>> outerScissors_;
  /// While visiting: the part of the world that can show, and what it was outside the scissors queued.
  std::optional<Rect> shown_;
  QuadBounds* gathered_ = nullptr;
  std::vector<std::optional<Rect>> outerShown_;
  size_t drawCalls_ = 0;
  size_t quadsDrawn_ = 0;
  /// The last frame as it was drawn, when it was one kept drawing and nothing else; a frame that is that again is
  /// drawn so again.
  struct Drawn;
  std::unique_ptr<Drawn> lastWhole_;

  uint64_t unkeepable_ = 0;
  /// How many of the subtrees being kept note their steps, and how many times something in them drew by where it lies.
  size_t noting_ = 0;
  mutable uint64_t fixed_ = 0;
  Snap snap_ = nullptr;
  /// Where the nodes stand while a drawing is queued from its steps.
  std::vector<Transform> places_;
  /// Those of the last run that `queueMoved` began, which a later step of theirs may join.
  const KeptSteps* movedSteps_ = nullptr;
  uint64_t hidings_ = 0;
  /// Of the hidings, those that came from what is visited afresh every frame, which no kept drawing stands for.
  uint64_t liveHidings_ = 0;
  /// Tells apart what this renderer kept since it last forgot from what any renderer kept otherwise.
  uint64_t keptEpoch_;
};

}  // namespace engine
