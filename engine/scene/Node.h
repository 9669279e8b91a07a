#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/base/Color.h"
#include "engine/base/Containers.h"
#include "engine/base/Geometry.h"
#include "engine/base/Handle.h"
#include "engine/base/SafeList.h"
#include "engine/core/Timing.h"

namespace engine {

class Action;
class Renderer;
struct KeptDrawing;

/// An element of the scene tree: it has a place, a colour and children, and runs actions and schedules.
///
/// A node draws nothing itself. Its setters never call one another, so an override can reach the plain behaviour with
/// `Node::setPosition(...)`. Actions, schedules and listeners work only between enter and exit.
class Node : public Object {
  template <class>
  struct MemberOf;
  template <class Type, class Owner>
  struct MemberOf<Type Owner::*> {
    using Class = Owner;
  };

 public:
  static constexpr int kNoTag = -1;

  static Node* create() { return make<Node>(); }
  Node();
  Node(const Node&) = delete;
  ~Node() override;
  virtual bool init() { return true; }

  // Geometry

  virtual void setPosition(const Vec2& position) { move(position); }
  virtual void setPosition(float x, float y) { move({x, y}); }
  virtual void setPositionX(float x) { move({x, position_.y}); }
  virtual void setPositionY(float y) { move({position_.x, y}); }
  const Vec2& getPosition() const { return position_; }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }

  virtual void setContentSize(const Size& size) { place(contentSize_, size); }
  /// Virtual for nodes that measure themselves on demand.
  virtual const Size& getContentSize() const { return contentSize_; }

  /// The point that the position places and that scale and rotation pivot on, as a fraction of the content size.
  virtual void setAnchorPoint(const Vec2& anchor) { place(anchor_, anchor); }
  const Vec2& getAnchorPoint() const { return anchor_; }
  Vec2 getAnchorPointInPoints() const;
  /// When ignored, the position places the lower-left corner; scale and rotation still pivot on the anchor.
  virtual void ignoreAnchorPointForPosition(bool ignore) { place(ignoresAnchor_, ignore); }
  bool isIgnoreAnchorPointForPosition() const { return ignoresAnchor_; }

  /// A negative scale mirrors.
  virtual void setScale(float scale) { reshape(scale_, {scale, scale}); }
  virtual void setScale(float x, float y) { reshape(scale_, {x, y}); }
  virtual void setScaleX(float x) { reshape(scale_, {x, scale_.y}); }
  virtual void setScaleY(float y) { reshape(scale_, {scale_.x, y}); }
  float getScale() const { return scale_.x; }
  float getScaleX() const { return scale_.x; }
  float getScaleY() const { return scale_.y; }

  /// Degrees, clockwise.
  virtual void setRotation(float degrees) { reshape(rotation_, {degrees, degrees}); }
  /// Turns the vertical axis alone, which slants the node along x.
  virtual void setRotationSkewX(float degrees) { reshape(rotation_, {degrees, rotation_.y}); }
  /// Turns the horizontal axis alone, which slants the node along y.
  virtual void setRotationSkewY(float degrees) { reshape(rotation_, {rotation_.x, degrees}); }
  float getRotation() const { return rotation_.x; }
  float getRotationSkewX() const { return rotation_.x; }
  float getRotationSkewY() const { return rotation_.y; }

  /// Shears by an angle in degrees.
  virtual void setSkewX(float degrees) { reshape(skew_, {degrees, skew_.y}); }
  virtual void setSkewY(float degrees) { reshape(skew_, {skew_.x, degrees}); }
  float getSkewX() const { return skew_.x; }
  float getSkewY() const { return skew_.y; }

  /// Rotates the subtree about the horizontal line through the anchor, in perspective; with negative degrees the top
  /// leans away. It affects drawing only.
  void setTilt(float degrees) { place(tilt_, degrees); }
  float getTilt() const { return tilt_; }

  Transform getNodeToParentTransform() const;
  Transform getNodeToWorldTransform() const;
  /// Node space has its origin at the lower-left corner of the content.
  Vec2 convertToWorldSpace(const Vec2& point) const { return getNodeToWorldTransform().apply(point); }
  Vec2 convertToNodeSpace(const Vec2& point) const { return getNodeToWorldTransform().inverse().apply(point); }
  /// The content's upright box in the parent's space.
  virtual Rect getBoundingBox() const { return getNodeToParentTransform().apply(Rect({}, getContentSize())); }
  Rect getWorldBoundingBox() const { return getNodeToWorldTransform().apply(Rect({}, getContentSize())); }

  // Appearance

  virtual void setVisible(bool visible) { place(visible_, visible); }
  bool isVisible() const { return visible_; }

  /// The tint. Its alpha is ignored: opacity is set apart.
  virtual void setColor(const Color& color);
  Color getColor() const { return color_.withAlpha(255); }
  virtual void setOpacity(uint8_t opacity);
  uint8_t getOpacity() const { return color_.a; }
  /// Tint and opacity as drawn, with what cascades from the parent.
  Color getDisplayedColor() const { return displayed_; }
  uint8_t getDisplayedOpacity() const { return displayed_.a; }
  /// Whether the children's displayed values are multiplied by this node's.
  void setCascadeColorEnabled(bool enabled);
  void setCascadeOpacityEnabled(bool enabled);
  bool isCascadeColorEnabled() const { return cascadesColor_; }
  bool isCascadeOpacityEnabled() const { return cascadesOpacity_; }

  /// Order among siblings: those below 0 are drawn behind the parent, equal ones in order of adding.
  void setLocalZOrder(int z);
  int getLocalZOrder() const { return localZ_; }
  /// Outranks the tree, for drawing and for touches. Children do not inherit it.
  void setGlobalZOrder(float z);
  float getGlobalZOrder() const { return globalZ_; }

  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& getName() const { return name_; }

  // Tree

  /// A null child is ignored; one that has a parent leaves it first, keeping its actions and schedules.
  void addChild(Node* child);
  void addChild(Node* child, int z);
  void addChild(Node* child, int z, int tag);

  Node* getParent() const { return parent_; }
  Node* getChildByTag(int tag) const;
  Node* getChildByName(std::string_view name) const;
  size_t getChildrenCount() const { return children_.size(); }
  /// A copy, so the tree may be changed while going through it.
  Vector<Node> getChildren() const { return children_.snapshot(); }
  /// Calls `visitor` with each child, in drawing order, without copying the list.
  template <class Visitor>
  void forEachChild(Visitor&& visitor) {
    sortChildren();
    children_.forEach(visitor);
  }

  /// The child exits, is cleaned up unless that is declined, and is released. Anything but a child is ignored.
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true) { removeChild(getChildByTag(tag), cleanup); }
  void removeChildByName(std::string_view name, bool cleanup = true) { removeChild(getChildByName(name), cleanup); }
  virtual void removeAllChildren(bool cleanup = true);
  virtual void removeFromParent() { removeFromParentAndCleanup(true); }
  virtual void removeFromParentAndCleanup(bool cleanup);

  // Life cycle. Overrides call the base.

  /// The node has joined the running scene. Enter and exit strictly alternate and never nest on one node.
  virtual void onEnter();
  virtual void onExit();
  /// Stops the actions and schedules of the subtree.
  virtual void cleanup();
  bool isRunning() const { return running_; }

  /// Holds the actions, schedules and listeners of this node alone.
  virtual void pause();
  virtual void resume();
  bool isPaused() const { return paused_; }

  // Actions

  /// Returns the action. It takes its starting values now and ticks from the next frame on.
  Action* runAction(Action* action);
  void stopAction(Action* action);
  /// Stops the oldest action with the tag.
  void stopActionByTag(int tag) { stopAction(getActionByTag(tag)); }
  void stopAllActionsByTag(int tag);
  void stopAllActions();
  Action* getActionByTag(int tag) const;
  size_t getNumberOfRunningActions() const { return actionCount_; }

  // Schedules. Using a live key again replaces its callback and its timer.

  /// Every `interval` seconds for ever; 0 means every frame.
  void schedule(std::string_view key, float interval, ScheduleCallback callback);
  void schedule(std::string_view key, Timing timing, ScheduleCallback callback);
  void scheduleOnce(std::string_view key, float delay, ScheduleCallback callback);
  bool isScheduled(std::string_view key) const;
  void unschedule(std::string_view key);
  /// Calls `update` every frame; lower priorities first.
  void scheduleUpdate(int priority = 0);
  void unscheduleUpdate();
  void unscheduleAll();
  virtual void update(float /*seconds*/) {}

  // Drawing

  /// Whether what the node queues follows from its settings alone, which report their changes, so that its drawing can
  /// be kept while none of them changes. It does for a node made by `make` or `makeHandle` as a kind whose drawing and
  /// visiting are declared by kinds that say so of themselves (`DrawnFromSettings`): a kind built on one that draws or
  /// visits in its own way is drawn afresh every frame, unless it says so too or overrides this.
  virtual bool drawsFromSettings() const { return madeFromSettings_; }
  /// The last kind on the way up that said that its own `draw` and `visit` follow from its settings. A kind that
  /// overrides either says so again, naming itself, when it is true of it.
  using DrawnFromSettings = Node;
  template <class Kind>
  static constexpr bool drawsFromSettingsAlone() {
    using DrawnBy = typename MemberOf<decltype(&Kind::draw)>::Class;
    using VisitedBy = typename MemberOf<decltype(&Kind::visit)>::Class;
    return std::is_same_v<typename DrawnBy::DrawnFromSettings, DrawnBy> &&
           std::is_same_v<typename VisitedBy::DrawnFromSettings, VisitedBy>;
  }
  /// Told by `makeHandle` what the node was made as.
  template <class Kind>
  void madeAs() {
    madeFromSettings_ = drawsFromSettingsAlone<Kind>();
  }
  /// Queues the subtree, if visible. `parent` maps the parent's space to the world.
  virtual void visit(Renderer& renderer, const Transform& parent);
  /// Queues this node's own picture. `world` maps node space to the world.
  virtual void draw(Renderer& /*renderer*/, const Transform& /*world*/) {}
  /// Whether the subtree, visited now, would queue again a kept drawing that hides all of the shown area, so that
  /// what is drawn before it need not be visited. `parent` maps the parent's space to the world.
  bool hidesShownArea(const Renderer& renderer, const Transform& parent) const;

 protected:
  /// Tells the drawing that the node looks different from now on: what was kept of the drawing of its subtree, and of
  /// its ancestors', is drawn afresh. Setters call it when their value changes.
  void changed();
  /// Drops what is kept of the subtree; one dropped in the frame after it was kept is kept later next time.
  void dropKept();
  /// Drops the stretch of its siblings, kept as one, that holds this node.
  void leaveKeptRun() {
    if (inKeptRun_) dropKeptRun();
  }
  void dropKeptRun();
  /// Whether a node with many children walks them looking for stretches to keep as one this time; after a walk that
  /// found none it waits a few visits.
  bool looksForKeptRuns();
  template <class T>
  void place(T& property, const T& value) {
    if (property == value) return;
    property = value;
    changed();
  }
  /// Makes a node that is no child, such as a stencil, enter or exit.
  static void setOnStage(Node& node, bool onStage);
  /// Makes a node that is no child, such as a stencil, tell `drawer` of its changes while it has no parent, as if it
  /// were one of its children; null ends that.
  static void reportChanges(Node& node, Node* drawer);
  static const Node* reportsTo(const Node& node);

 private:
  friend class ActionRunner;
  friend class Director;
  friend class EventDispatcher;

  void move(Vec2 position) {
    if (position_ == position) return;
    position_ = position;
    moved();
  }
  /// Tells the drawing that the node moved, turned or was scaled, and nothing else changed: what was kept of its own
  /// subtree holds, where it went too, but what was kept of its ancestors' is drawn afresh.
  void moved();
  /// Scaling, turning or skewing a node moves its subtree as a whole, as a change of its position does.
  void reshape(Vec2& property, Vec2 value) {
    if (property != value) moved();
    property = value;
    shapeStale_ = true;
  }
  Transform computeShape() const;
  /// `getNodeToParentTransform`, inlined where every visit asks for it.
  [[gnu::always_inline]] inline Transform placeOnParent() const;
  void refreshDisplayedColor();
  void sortChildren();
  void dismiss(Node& child, bool cleanup);
  /// Draws the node among its children; most nodes have none, and only draw themselves.
  void visitInOrder(Renderer& renderer, const Transform& world);
  void visitWithChildren(Renderer& renderer, const Transform& world);
  /// Whether a shown node within the subtree draws in its own way.
  bool drawsOwnWayWithin() const;
  /// Whether keeping what is around it, with a place for it, is worth more than visiting its parent afresh as it moves.
  bool keptAroundPays() const;
  /// The rest of `hidesShownArea`, for one that may hide: `world` maps its space to the world. Apart, so that the
  /// answer for most nodes, which do not, stays short.
  [[gnu::noinline]] bool hidesShownAreaAt(const Renderer& renderer, const Transform& world) const;
  /// Visits the children of a node that has many, keeping stretches of those that stayed as they were as one and
  /// queuing them so. `drawOnce` draws the node itself among them.
  template <class DrawOnce>
  void visitManyChildren(Renderer& renderer, const Transform& world, DrawOnce& drawOnce, bool& drawn);
  /// Visits a child that draws in its own way. Apart, so that the visit of the others stays short.
  [[gnu::noinline]] void visitLive(Renderer& renderer, Node& child, const Transform& world);
  /// Visits a node that draws from its settings alone.
  [[gnu::always_inline]] inline void visitFromSettings(Renderer& renderer, const Transform& parent);
  /// The same, while the steps of what is kept around it are noted: it tells where it stands.
  [[gnu::noinline]] void visitNoted(Renderer& renderer, const Transform& parent);
  /// Tells the node and its ancestors that a node in the subtree has a global z of its own.
  void markRaised();
  /// Something within the subtree changed: what is kept of it is dropped, and so is what is kept of its ancestors',
  /// as far as the first that is visited afresh around what is kept around it.
  void changedWithin();
  /// Tells the subtree's ancestors of a change within it.
  void tellAncestors();
  /// Notes whether the subtree has changed at every visit for long enough that its parent had better keep a place for
  /// it, or has stayed as it is long enough to be kept with the parent again.
  void noteChangesOnParent();

  // The fields are grouped by how often a frame reads them, so that the passes over a large tree (its actions and
  // updates, its ordering, its visit) read few cache lines of each node, and those near the start, which the walk over
  // a parent's children fetches ahead. First what every pass asks: the parent and the flags and counts of the drawing.
  Node* parent_ = nullptr;
  bool visible_ = true;
  /// Nothing in the subtree has changed since it was last visited.
  bool unchanged_ = false;
  bool madeFromSettings_ = false;
  /// It moved as a whole since it was drawn: its subtree is kept as it moves, with the steps that queue it where it
  /// goes.
  bool moves_ = false;
  /// It has children and moved on its parent, and has not come to rest since: what is kept around it holds no quads of
  /// its subtree, only a place where it is visited afresh.
  bool movesOnParent_ = false;
  /// It has children and something within it has changed at every visit for a while, as in a layer of figures that
  /// walk: what is kept around it keeps a place where it is visited afresh, and what changes within it is not told
  /// past it, until it has stayed as it is for a while.
  bool changesOnParent_ = false;
  /// Keeping what is around it as it moves was found not to pay when it last moved unchanged within for a while:
  /// something within it draws in its own way, or it moves among many. Held until something in it changes.
  bool notKeptAround_ = false;
  /// The subtree could not be kept when it was last tried.
  bool unkeepable_ = false;
  /// When the subtree was last visited, something in it hid all of the shown area.
  bool hidWhenVisited_ = false;
  /// Some node in the subtree has, or once had, a global z of its own: what it draws may come above a node that hides
  /// the rest, so it is visited even then.
  bool raisedWithin_ = false;
  /// A stretch of its siblings kept as one may hold it: `inRun_` names it.
  bool inKeptRun_ = false;
  mutable bool shapeStale_ = false;
  bool ignoresAnchor_ = false;
  bool childrenUnsorted_ = false;
  bool running_ = false;
  bool paused_ = true;
  /// How many frames in a row the subtree has stood still where it was, and how many it must before it is kept. A
  /// subtree whose kept drawing is dropped in the frame after it was kept, as one that stops for a frame between its
  /// steps has it, waits longer each time, until a kept drawing of it lasts.
  uint8_t stillFor_ = 0;
  uint8_t keepAfter_ = 1;
  /// How many frames in a row nothing in the subtree has changed, whether it stood or moved: one that moves is kept
  /// as it moves once it has been unchanged for its wait. Counted only while the node has children.
  uint8_t unchangedFor_ = 0;
  /// How many frames in a row something in the subtree had changed when it was visited; counted only while the node
  /// has children.
  uint8_t changedFor_ = 0;
  int localZ_ = 0;
  SafeList<Handle<Node>> children_;
  /// The digest of the node's transform to the world at the last visit: a subtree that moves with its parent, as a
  /// scrolled cell does, is kept once the parent has stood still for a frame, not kept anew each frame to be dropped at
  /// the next. Two places that share a digest cost no more than a kept drawing dropped at the next frame.
  uint32_t lastParent_ = 0;
  float globalZ_ = 0;

  // Then where it is placed, and how it is drawn.
  Vec2 position_;
  Size contentSize_;
  Vec2 anchor_;
  /// Scale, rotation and skew, kept because most frames change only positions.
  mutable Transform shape_;
  float tilt_ = 0;
  Color displayed_ = Color::kWhite;
  /// What the subtree queued when it was last drawn, while nothing in it has changed since; destroyed after the
  /// children, whose ends may still report a change.
  std::shared_ptr<const KeptDrawing> kept_;

  // Then what adding a child, entering and leaving the stage and tinting read, which building a screen does for every
  // node.
  /// Counts up with every adding anywhere; it orders siblings of equal z, beside the z that sorting reads with it, and
  /// names this node in its parent's list, so that taking it out needs no search.
  uint64_t arrival_ = 0;
  Color color_ = Color::kWhite;
  bool cascadesColor_ = false;
  bool cascadesOpacity_ = false;
  /// Whether the node tells another that draws it, and is no parent of it, of its changes. Only stencils do, so that
  /// one is found in a table apart.
  bool reports_ = false;
  bool belongsOnStage_ = false;
  bool entered_ = false;
  bool changingStage_ = false;
  int tag_ = kNoTag;

  // Last what a frame seldom needs: the actions' chain, what the kept shape is made of, and what names the node.
  /// The running actions, oldest first, chained through the actions.
  Action* firstAction_ = nullptr;
  Action* lastAction_ = nullptr;
  uint32_t actionCount_ = 0;
  uint32_t listenerCount_ = 0;
  Vec2 scale_{1, 1};
  Vec2 rotation_;
  Vec2 skew_;
  std::string name_;
  /// Stretches of many children side by side that stayed as they were, each kept as one, so that a change in one child
  /// among them leaves the others queued in a few pieces rather than one by one. Made for a node with many children.
  struct KeptRuns;
  std::unique_ptr<KeptRuns> keptRuns_;
  /// Names the stretch of its parent's that holds this node: its first slot, plus one; 0 where none does.
  uint32_t inRun_ = 0;
};

}  // namespace engine
