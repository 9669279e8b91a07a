#include "engine/scene/Node.h"

#include <array>
#include <bit>
#include <cassert>
#include <cmath>
#include <limits>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "engine/action/ActionRunner.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/KeptDrawing.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

uint64_t arrivals = 0;

/// The most frames that a subtree whose kept drawing did not last waits before it is kept again.
constexpr uint8_t kLongestWait = 16;
/// The wait of one whose drawing could not follow it where it moved: it is kept again only once it has stood still
/// for a while, and not as it moves, until something in it changes.
constexpr uint8_t kCannotFollow = kLongestWait + 1;
/// How many frames a subtree that moved stands still before what is kept of it is kept again where it stands.
constexpr uint8_t kAtRest = 2;
/// How many frames a subtree that moves on its parent every frame stays unchanged within before what is kept around it
/// keeps only a place for it: half a second.
constexpr uint8_t kSteadyMover = 30;
/// How many frames in a row something within a subtree changes before what is kept around it keeps only a place for
/// it: half a second, as of a layer of figures that walk and play.
constexpr uint8_t kSteadyChanger = 30;
/// A place visited afresh costs more than a child queued with the rest: a parent keeps places for those that move on it
/// only among few children, and, unless they are fewer still, only while some of them stand, so that what is kept
/// around them is worth more than their places. Many that move side by side, as widgets in a moving list or cards full
/// of moving pictures, are a moving screen.
constexpr size_t kFewChildren = 16;
constexpr size_t kFewerChildren = 8;
/// A node with this many children or more, as a long list or a tile box is, keeps stretches of those that stay as they
/// are as one: a change in one of them then leaves the others queued in a few pieces. A stretch shorter than the
/// second number is queued child by child, as it costs little more.
constexpr size_t kManyChildren = 32;
constexpr size_t kFewestInRun = 8;
/// How many visits a node whose children held no such stretch waits before it looks again: children that come to rest
/// are kept so a little later.
constexpr uint8_t kVisitsBetweenLooks = 8;
constexpr uint8_t kMostVisitsBetweenLooks = 64;

/// Who draws each node that reports its changes to a node other than its parent.
std::unordered_map<const Node*, Node*>& drawers() {
  static std::unordered_map<const Node*, Node*> drawers;
  return drawers;
}

/// A digest of a transform, to tell whether a node moved since the last visit: each pair of its numbers, as bits,
/// times a constant of its own, a change in any number changing the product. Adding zero makes -0 the same as 0, as
/// comparing the numbers would.
[[gnu::always_inline]] inline uint32_t digest(const Transform& place) {
  const auto pair = [](float first, float second) {
    return std::bit_cast<uint64_t>(std::array<float, 2>{first + 0.F, second + 0.F});
  };
  const uint64_t mixed = pair(place.a, place.b) * 0x9E3779B97F4A7C15U ^ pair(place.c, place.d) * 0xC2B2AE3D27D4EB4FU ^
                         pair(place.tx, place.ty) * 0x165667B19E3779F9U;
  return static_cast<uint32_t>(mixed ^ (mixed >> 32));
}

Scheduler& scheduler() { return Director::getInstance().getScheduler(); }
ActionRunner& actionRunner() { return Director::getInstance().getActionRunner(); }

}  // namespace

Node::Node() = default;

Node::~Node() {
  stopAllActions();
  unscheduleAll();
  if (listenerCount_ > 0) Director::getInstance().getEventDispatcher().removeListenersOf(this);
  if (std::exchange(reports_, false)) drawers().erase(this);
  // Each child is let go as soon as it is out: a large tree is then passed over once here, not twice.
  if (children_.empty()) return;
  children_.drain([](Handle<Node>&& taken) {
    const Handle<Node> child = std::move(taken);
    child->parent_ = nullptr;
    setOnStage(*child, false);
    // One that dies with this node is not seen again, so what it shows need not be brought up to date.
    if (child->getReferenceCount() > 1) child->refreshDisplayedColor();
  });
}

// Geometry

Vec2 Node::getAnchorPointInPoints() const {
  const Size& size = getContentSize();
  return {anchor_.x * size.width, anchor_.y * size.height};
}

Transform Node::computeShape() const {
  Transform shape = Transform::scaling(scale_.x, scale_.y);
  if (rotation_ != Vec2()) {
    const Transform horizontal = Transform::rotation(rotation_.y);
    const Transform vertical = rotation_.x == rotation_.y ? horizontal : Transform::rotation(rotation_.x);
    shape = Transform{horizontal.a, horizontal.b, vertical.c, vertical.d} * shape;
  }
  if (skew_ != Vec2()) shape = shape * Transform{1, std::tan(toRadians(skew_.y)), std::tan(toRadians(skew_.x)), 1};
  return shape;
}

Transform Node::getNodeToParentTransform() const { return placeOnParent(); }

Transform Node::placeOnParent() const {
  if (shapeStale_) [[unlikely]] {
    shape_ = computeShape();
    shapeStale_ = false;
  }
  const Vec2 pivot = getAnchorPointInPoints();
  // Where the position places the lower-left corner, the pivot lifts the shape back; most nodes place their anchor.
  Vec2 lift;
  if (ignoresAnchor_) [[unlikely]] {
    lift = pivot;
  }
  const Vec2 origin = position_ + (lift - shape_.apply(pivot));
  return {shape_.a, shape_.b, shape_.c, shape_.d, origin.x, origin.y};
}

Transform Node::getNodeToWorldTransform() const {
  return parent_ ? parent_->getNodeToWorldTransform() * getNodeToParentTransform() : getNodeToParentTransform();
}

// Appearance

void Node::setColor(const Color& color) {
  color_ = color.withAlpha(color_.a);
  refreshDisplayedColor();
}

void Node::setOpacity(uint8_t opacity) {
  color_.a = opacity;
  refreshDisplayedColor();
}

void Node::setCascadeColorEnabled(bool enabled) {
  cascadesColor_ = enabled;
  children_.forEach([](Node* child) { child->refreshDisplayedColor(); });
}

void Node::setCascadeOpacityEnabled(bool enabled) {
  cascadesOpacity_ = enabled;
  children_.forEach([](Node* child) { child->refreshDisplayedColor(); });
}

void Node::refreshDisplayedColor() {
  Color inherited = parent_ && parent_->cascadesColor_ ? parent_->displayed_ : Color::kWhite;
  inherited.a = parent_ && parent_->cascadesOpacity_ ? parent_->displayed_.a : 255;
  const Color displayed = color_ * inherited;
  if (displayed == displayed_) return;

  displayed_ = displayed;
  changed();
  if (cascadesColor_ || cascadesOpacity_) children_.forEach([](Node* child) { child->refreshDisplayedColor(); });
}

void Node::setLocalZOrder(int z) {
  if (parent_ && z != localZ_) {
    parent_->childrenUnsorted_ = true;
    parent_->changedWithin();
  }
  localZ_ = z;
}

// Tree

void Node::addChild(Node* child) {
  if (child) addChild(child, child->localZ_);
}

void Node::addChild(Node* child, int z) {
  if (child) addChild(child, z, child->tag_);
}

void Node::addChild(Node* child, int z, int tag) {
  if (!child) return;
  assert(child != this);
  const Handle<Node> self = this;
  const Handle<Node> kept = child;
  if (child->parent_) child->parent_->removeChild(child, false);
  // its exit found it yet another parent
  if (child->parent_) child->parent_->children_.removeByTicket(child->arrival_);

  if (child->reports_) drawers().at(child)->changed();
  child->parent_ = this;
  child->localZ_ = z;
  child->tag_ = tag;
  child->arrival_ = ++arrivals;
  if (const Handle<Node>* last = children_.last(); last && z < (*last)->localZ_) childrenUnsorted_ = true;
  children_.add(kept, child->arrival_);
  if (child->raisedWithin_) markRaised();
  // A leaf counts no frames: its first child starts the counts afresh.
  if (children_.size() == 1) {
    unchangedFor_ = 0;
    changedFor_ = 0;
  }
  changed();
  child->refreshDisplayedColor();
  setOnStage(*child, running_);
}

Node* Node::getChildByTag(int tag) const {
  const auto* found = children_.find([tag](const Node* child) { return child->tag_ == tag; });
  return found ? found->get() : nullptr;
}

Node* Node::getChildByName(std::string_view name) const {
  const auto* found = children_.find([name](const Node* child) { return child->name_ == name; });
  return found ? found->get() : nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child || child->parent_ != this) return;
  const Handle<Node> self = this;
  const Handle<Node> kept = child;
  // Off the list first, so that a removal from inside its own exit finds nothing to do.
  if (!children_.removeByTicket(child->arrival_)) return;
  changed();
  dismiss(*child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
  const Handle<Node> self = this;
  children_.forEach([&](Node* child) { Node::removeChild(child, cleanup); });
}

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

void Node::dismiss(Node& child, bool cleanup) {
  const uint64_t arrival = child.arrival_;
  const auto addedAgain = [&] { return child.arrival_ != arrival; };
  setOnStage(child, false);
  if (cleanup && !addedAgain()) child.cleanup();
  if (addedAgain()) return;
  child.parent_ = nullptr;
  if (child.reports_) drawers().at(&child)->changed();
  child.refreshDisplayedColor();
}

void Node::sortChildren() {
  if (!childrenUnsorted_) return;
  childrenUnsorted_ = !children_.sort([](const Node* first, const Node* second) {
    return std::tie(first->localZ_, first->arrival_) < std::tie(second->localZ_, second->arrival_);
  });
}

// Life cycle

// A node that is removed or added from inside its own enter or exit gets the opposite call once that one has returned.
void Node::setOnStage(Node& node, bool onStage) {
  node.belongsOnStage_ = onStage;
  if (node.changingStage_) return;

  const Handle<Node> kept = &node;
  node.changingStage_ = true;
  while (node.entered_ != node.belongsOnStage_) {
    node.entered_ = node.belongsOnStage_;
    node.entered_ ? node.onEnter() : node.onExit();
  }
  node.changingStage_ = false;
}

void Node::onEnter() {
  running_ = true;
  resume();
  children_.forEach([this](Node* child) { setOnStage(*child, running_); });
}

void Node::onExit() {
  running_ = false;
  pause();
  children_.forEach([this](Node* child) { setOnStage(*child, running_); });
}

void Node::cleanup() {
  const Handle<Node> self = this;  // a schedule's callback may hold the last reference
  stopAllActions();
  unscheduleAll();
  children_.forEach([](Node* child) { child->cleanup(); });
}

void Node::pause() {
  paused_ = true;
  scheduler().pauseTarget(this);
}

void Node::resume() {
  paused_ = false;
  scheduler().resumeTarget(this);
}

// Actions

Action* Node::runAction(Action* action) {
  if (action) actionRunner().run(*action, *this);
  return action;
}

void Node::stopAction(Action* action) {
  if (action && action->getTarget() == this) actionRunner().stop(*action);
}

void Node::stopAllActionsByTag(int tag) {
  const Handle<Node> self = this;
  while (Action* action = getActionByTag(tag)) actionRunner().stop(*action);
}

void Node::stopAllActions() {
  if (actionCount_ == 0) return;
  const Handle<Node> self = this;
  actionRunner().stopAll(*this);
}

Action* Node::getActionByTag(int tag) const {
  return actionCount_ > 0 ? actionRunner().findByTag(*this, tag) : nullptr;
}

// Schedules

void Node::schedule(std::string_view key, float interval, ScheduleCallback callback) {
  schedule(key, Timing{.interval = interval}, std::move(callback));
}

void Node::schedule(std::string_view key, Timing timing, ScheduleCallback callback) {
  timing.paused |= paused_;
  scheduler().schedule(this, key, timing, std::move(callback));
}

void Node::scheduleOnce(std::string_view key, float delay, ScheduleCallback callback) {
  schedule(key, Timing{.repeat = 0, .delay = delay}, std::move(callback));
}

bool Node::isScheduled(std::string_view key) const { return scheduler().isScheduled(this, key); }

void Node::unschedule(std::string_view key) { scheduler().unschedule(this, key); }

void Node::scheduleUpdate(int priority) {
  const auto callUpdate = [this](float seconds) { update(seconds); };
  scheduler().scheduleUpdate(this, priority, callUpdate, paused_);
}

void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }

void Node::unscheduleAll() { scheduler().unscheduleAll(this); }

// Drawing

struct Node::KeptRuns {
  struct Run {
    /// The slots of the children, from the first to the one after the last.
    size_t first = 0;
    size_t end = 0;
    /// Dropped when a child in it changes.
    std::shared_ptr<const KeptDrawing> kept;
  };
  /// Empties a list of runs, letting go of their drawings.
  static void clear(std::vector<Run>& runs);
  /// The shape of the list of children that the slots belong to.
  uint64_t shape = 0;
  /// By their first slots.
  std::vector<Run> runs;
  /// Those of the visit under way.
  std::vector<Run> next;
  /// The first slot of the stretch being kept during the visit, and whether a child in it has changed since.
  std::optional<size_t> open;
  bool spoiled = false;
  /// Visits left before the children are looked at for stretches again, and how many were waited the last time.
  uint8_t waits = 0;
  uint8_t backoff = 0;
  /// The last look kept stretches anew.
  bool madeLast = false;
};

void Node::KeptRuns::clear(std::vector<Run>& runs) {
  for (Run& run : runs) Renderer::letGo(run.kept);
  runs.clear();
}

void Node::dropKeptRun() {
  inKeptRun_ = false;
  if (inRun_ == 0) return;
  const size_t first = inRun_ - 1;
  inRun_ = 0;
  if (!parent_ || !parent_->keptRuns_) return;
  KeptRuns& kept = *parent_->keptRuns_;
  if (kept.open == first) kept.spoiled = true;
  // Changed while its parent is visited, it may be in a run that has been queued already in this visit.
  for (std::vector<KeptRuns::Run>* runs : {&kept.runs, &kept.next}) {
    const auto found = std::ranges::lower_bound(*runs, first, {}, &KeptRuns::Run::first);
    if (found != runs->end() && found->first == first) Renderer::letGo(found->kept);
  }
}

void Node::dropKept() {
  leaveKeptRun();
  if (!kept_) return;
  const bool lasted = Renderer::getFlushes() > kept_->flush + 1;
  keepAfter_ = lasted ? 1 : static_cast<uint8_t>(std::min(keepAfter_ * 2, int{kLongestWait}));
  Renderer::letGo(kept_);
}

void Node::changed() {
  unchanged_ = false;
  dropKept();
  tellAncestors();
}

void Node::changedWithin() {
  unchanged_ = false;
  dropKept();
  // Visited afresh where its parent keeps a place for it, it shows whatever changes within it.
  if (!changesOnParent_) tellAncestors();
}

void Node::tellAncestors() {
  // An ancestor that has changed already has told its own ancestors, and whoever draws it; one that is visited afresh
  // where its own parent keeps a place for it need tell nobody.
  Node* top = this;
  for (Node* node = parent_; node && node->unchanged_; node = node->parent_) {
    node->unchanged_ = false;
    node->dropKept();
    if (node->changesOnParent_) return;
    top = node;
  }
  if (!top->parent_ && top->reports_) drawers().at(top)->changed();
}

void Node::noteChangesOnParent() {
  changedFor_ = 0;
  // With no parent, nothing keeps a place for it: the mark goes, so that this is not asked again at every visit, and
  // what changes within it is told as usual, to whoever draws it.
  if (!parent_) {
    changesOnParent_ = false;
    return;
  }
  leaveKeptRun();
  if (changesOnParent_) {
    // Come to rest within, it is kept with its parent again once that is drawn afresh.
    changesOnParent_ = false;
    return parent_->changedWithin();
  }
  // What has few children, as a card or a panel has, is queued afresh with the rest for less than a place visited
  // afresh costs; and many that change side by side are a screen that changes. A crowd of figures is neither.
  if (children_.size() <= kFewChildren || !keptAroundPays()) return;
  changesOnParent_ = true;
  // What is kept around it holds its quads: it is kept again with a place for it.
  parent_->changedWithin();
}

void Node::reportChanges(Node& node, Node* drawer) {
  if (Node* before = node.reports_ ? drawers().at(&node) : nullptr; before && before != drawer) before->changed();
  node.reports_ = drawer != nullptr;
  if (drawer) {
    drawers()[&node] = drawer;
    drawer->changed();
  } else {
    drawers().erase(&node);
  }
}

const Node* Node::reportsTo(const Node& node) {
  if (!node.reports_) return nullptr;
  return drawers().at(&node);
}

void Node::setGlobalZOrder(float z) {
  if (z != 0) markRaised();
  place(globalZ_, z);
}

void Node::markRaised() {
  for (Node* node = this; node && !node->raisedWithin_; node = node->parent_) node->raisedWithin_ = true;
}

void Node::moved() {
  // A few quads are placed afresh for less than a kept drawing costs.
  if (children_.empty()) return changed();
  // What was kept of the subtree holds where it went, as it is kept for one place: only what is kept around it is drawn
  // afresh.
  if (!parent_) {
    if (reports_) drawers().at(this)->changed();
    return;
  }
  // Once it has moved on its parent, what is kept around it keeps a place where it is visited afresh rather than its
  // quads, so that its later moves leave that as it is: a bobbing button leaves the screen around it kept. Come to
  // rest, it is kept with its parent again once that is drawn afresh, and so, moving again, tells the parent first.
  if (movesOnParent_ && stillFor_ < kLongestWait) return;
  leaveKeptRun();
  movesOnParent_ = false;
  // Moved again in the frame after one that found it moved, as an action moves it, rather than placed once by a layout;
  // unchanged within for a while, as a button that bobs for as long as it is shown is, and not a number that flies off
  // and fades; and while nothing within it draws in its own way. A bobbing button is queued from its kept steps where
  // it goes, or drawn from its settings around others of its kind, at little cost; a figure that plays is posed afresh
  // every frame anyway, and one that soon changes or goes makes what is kept around it be kept again: visited afresh
  // through a place kept for it, either costs more than it spares its parent; and so do many that move side by side.
  if (stillFor_ == 0 && unchangedFor_ >= kSteadyMover && !notKeptAround_ && drawsFromSettings()) {
    // Not tried again until something in it changes.
    notKeptAround_ = drawsOwnWayWithin() || !keptAroundPays();
    movesOnParent_ = !notKeptAround_;
  }
  parent_->changedWithin();
}

bool Node::keptAroundPays() const {
  const size_t siblings = parent_->children_.size();
  if (siblings > kFewChildren) return false;
  if (siblings <= kFewerChildren) return true;
  return parent_->children_.findLast([](const Handle<Node>& child) { return child->stillFor_ > 0; }) != nullptr;
}

bool Node::drawsOwnWayWithin() const {
  return children_.findLast([](const Handle<Node>& child) {
    return child->visible_ && (!child->drawsFromSettings() || child->drawsOwnWayWithin());
  }) != nullptr;
}

bool Node::hidesShownArea(const Renderer& renderer, const Transform& parent) const {
  // One that moves on its parent may move off the area without telling the parent, which would then leave out what
  // it no longer hides.
  if (!visible_ || !hidWhenVisited_ || !drawsFromSettings() || tilt_ != 0 || movesOnParent_ || changesOnParent_) {
    return false;
  }
  return hidesShownAreaAt(renderer, parent * getNodeToParentTransform());
}

bool Node::hidesShownAreaAt(const Renderer& renderer, const Transform& world) const {
  if (unchanged_ && kept_) return renderer.wouldHideWithKept(*kept_, world);
  // Changed itself, it may still hold something unchanged that hides the rest, as a backdrop does.
  return children_.findLast([&](const Handle<Node>& child) { return child->hidesShownArea(renderer, world); });
}

void Node::visit(Renderer& renderer, const Transform& parent) {
  if (!visible_) return;
  if (!drawsFromSettings()) {
    const uint64_t hidingsBefore = renderer.getHidings();
    const auto noteHidings = [&] { hidWhenVisited_ = renderer.getHidings() != hidingsBefore; };
    renderer.keepNothing();
    Renderer::letGo(kept_);
    const Transform world = parent * getNodeToParentTransform();
    if (tilt_ == 0) {
      visitInOrder(renderer, world);
    } else {
      renderer.addTilted(tilt_, world.apply(getAnchorPointInPoints()).y, [&] { visitInOrder(renderer, world); });
    }
    return noteHidings();
  }
  if (renderer.isNotingSteps()) [[unlikely]] {
    return visitNoted(renderer, parent);
  }
  visitFromSettings(renderer, parent);
}

void Node::visitNoted(Renderer& renderer, const Transform& parent) {
  const Transform local = getNodeToParentTransform();
  renderer.enterNoted(local, parent * local);
  visitFromSettings(renderer, parent);
  renderer.leaveNoted();
}

void Node::visitFromSettings(Renderer& renderer, const Transform& parent) {
  // However the visit ends, the node learns whether it queued what hides all that came before. One function, not a
  // visit around another: a frame visits every node that moves.
  const uint64_t hidingsBefore = renderer.getHidings();
  const auto noteHidings = [&] { hidWhenVisited_ = renderer.getHidings() != hidingsBefore; };
  // A subtree that stayed as it was is queued as it was. One that stayed so for a frame, and in the same place, is kept
  // from now on; the subtrees within it are kept on their own too, so that a change inside one leaves the others kept.
  // What draws in its own way within it is visited afresh each time. One that could not be kept, as something in it
  // queues what cannot be queued again, is not tried again until something in it changes. One that moves as a whole,
  // by itself or with its parent, is kept as it moves, with the steps of its drawing, and queued from those where it
  // goes; unless its drawing cannot follow it. A node without children is not kept as it moves: queued from its steps
  // it costs what a visit does, and what is kept around it holds its quads.
  bool keeping = false;
  const Transform world = parent * placeOnParent();
  const uint32_t lastPlace = std::exchange(lastParent_, digest(world));
  const bool stood = unchanged_ && lastPlace == lastParent_;
  stillFor_ = stood ? static_cast<uint8_t>(std::min(stillFor_ + 1, 255)) : 0;
  // Come to rest where it moved on its parent, it is kept with the parent again, rather than visited afresh in a place
  // kept for it.
  if (stillFor_ == kLongestWait && movesOnParent_) [[unlikely]] {
    movesOnParent_ = false;
    if (parent_) parent_->changed();
  }
  // Only a node with children is kept as it moves, or visited afresh where its parent keeps a place for it: a leaf,
  // as most nodes are, counts nothing, unless it is queued from what is kept of it, where asking costs more.
  const bool queuesKept = unchanged_ && kept_;
  const bool leaf = !queuesKept && children_.empty();
  if (!leaf) {
    unchangedFor_ = unchanged_ ? static_cast<uint8_t>(std::min(unchangedFor_ + 1, 255)) : 0;
    changedFor_ = unchanged_ ? 0 : static_cast<uint8_t>(std::min(changedFor_ + 1, 255));
    if (changesOnParent_ ? unchangedFor_ >= kLongestWait : changedFor_ >= kSteadyChanger) [[unlikely]] {
      noteChangesOnParent();
    }
  }
  if (!unchanged_) {
    // Changed within, it tells the parent of its moves again until it has stayed as it is for a while.
    movesOnParent_ = false;
    notKeptAround_ = false;
    unkeepable_ = false;
    if (keepAfter_ == kCannotFollow) keepAfter_ = 1;
  } else if (!stood && lastPlace != 0 && keepAfter_ != kCannotFollow) {
    moves_ = true;
  }
  if (queuesKept) {
    // One that has come to rest is kept again where it stands, rather than queued from its steps every frame; one that
    // stops for a frame between its steps has not.
    if (renderer.queueKept(kept_, world, stillFor_ < kAtRest)) return noteHidings();
    const bool cannotFollow = !stood && kept_->notedSteps && !Renderer::canFollow(*kept_, world);
    dropKept();
    if (cannotFollow) {
      moves_ = false;
      keepAfter_ = kCannotFollow;
    }
  } else if (!unkeepable_) {
    const auto keepsAsItMoves = [&] { return moves_ && !leaf && unchangedFor_ >= keepAfter_; };
    if (stood) [[unlikely]] {
      // Within what is being kept, one that stood is kept too before its own wait is over: otherwise only the drawing
      // around it would hold it, and a change beside it, which drops that, would have it visited afresh again.
      keeping = stillFor_ >= keepAfter_ || keepsAsItMoves() || (keepAfter_ != kCannotFollow && renderer.isKeeping());
    } else {
      keeping = keepsAsItMoves();
    }
    if (keeping) renderer.startKeeping(world, moves_);
  }
  // What changes from here on, while it is drawn, says so again.
  unchanged_ = true;
  if (tilt_ != 0) [[unlikely]] {
    renderer.addTilted(tilt_, world.apply(getAnchorPointInPoints()).y, [&] { visitInOrder(renderer, world); });
  } else if (leaf) {
    renderer.setGlobalZ(globalZ_);
    draw(renderer, world);
  } else if (!queuesKept) {
    visitWithChildren(renderer, world);
  } else {
    // What was kept could not be queued where it went.
    visitInOrder(renderer, world);
  }
  if (keeping) {
    std::shared_ptr<const KeptDrawing> kept = renderer.stopKeeping(world);
    unkeepable_ = !kept;
    if (unchanged_) kept_ = std::move(kept);
  }
  noteHidings();
}

void Node::visitInOrder(Renderer& renderer, const Transform& world) {
  if (!children_.empty()) return visitWithChildren(renderer, world);
  renderer.setGlobalZ(globalZ_);
  draw(renderer, world);
}

void Node::visitWithChildren(Renderer& renderer, const Transform& world) {
  // Drawing may remove nodes; what has left the scene is drawn no further.
  const bool wasRunning = running_;
  bool drawn = false;
  const auto drawOnce = [&] {
    if (std::exchange(drawn, true) || running_ != wasRunning) return;
    renderer.setGlobalZ(globalZ_);
    draw(renderer, world);
  };
  // What the last child that hides all of the shown area covers is not visited, unless it was raised above the tree:
  // a full screen over a scene leaves the scene's animation out of the frame.
  sortChildren();
  const Handle<Node>* hider = nullptr;
  if (hidWhenVisited_) {
    hider = children_.findLast([&](const Handle<Node>& child) { return child->hidesShownArea(renderer, world); });
  }
  if (hider && (*hider)->localZ_ >= 0 && globalZ_ == 0) drawn = true;
  const Node* hidden = hider ? hider->get() : nullptr;
  if (!hidden && children_.size() >= kManyChildren && !renderer.isNotingSteps() && looksForKeptRuns()) {
    visitManyChildren(renderer, world, drawOnce, drawn);
    return drawOnce();
  }
  forEachChild([&](Node* child) {
    if (hidden) {
      if (child != hidden && !child->raisedWithin_) return;
      if (child == hidden) hidden = nullptr;
    }
    if (!drawn && child->localZ_ >= 0) drawOnce();
    if (child->parent_ != this || running_ != wasRunning) return;
    if (child->drawsFromSettings()) {
      if (!child->movesOnParent_ && !child->changesOnParent_) [[likely]] {
        return child->visit(renderer, world);
      }
      // One that moves on this node, or changes within, is visited afresh where what is kept around it keeps a place
      // for it; come to rest, it is kept with the rest.
      if (!renderer.isKeeping() || (child->movesOnParent_ && child->stillFor_ >= kLongestWait)) {
        return child->visit(renderer, world);
      }
    }
    visitLive(renderer, *child, world);
  });
  drawOnce();
}

template <class DrawOnce>
void Node::visitManyChildren(Renderer& renderer, const Transform& world, DrawOnce& drawOnce, bool& drawn) {
  if (!keptRuns_) keptRuns_ = std::make_unique<KeptRuns>();
  KeptRuns& kept = *keptRuns_;
  const uint64_t shape = children_.getShape();
  if (kept.shape != shape) {
    KeptRuns::clear(kept.runs);
    kept.shape = shape;
  }
  std::vector<KeptRuns::Run>& next = kept.next;
  KeptRuns::clear(next);
  const bool wasRunning = running_;
  size_t run = 0;
  // The stretch being kept: how many children it holds, and the slot after the last of them.
  size_t held = 0;
  size_t end = 0;
  // Stretches queued as they were kept, and kept anew.
  size_t used = 0;
  size_t made = 0;
  const auto endKeeping = [&] {
    if (!kept.open) return;
    std::shared_ptr<const KeptDrawing> drawing = renderer.stopKeeping(world);
    if (drawing && !kept.spoiled && held >= kFewestInRun && !drawing->hasLive) {
      next.push_back({*kept.open, end, std::move(drawing)});
      ++made;
    }
    Renderer::letGo(drawing);
    kept.open.reset();
  };
  // A child kept as it was, with nothing in it visited afresh, that stood where it was at its last visit too, and that
  // nothing else draws in its place; or one not shown. Queued with those beside it, it queues what it did before; one
  // that has begun to move is not kept with them anew at every frame.
  const auto standsAsKept = [](const Node& child) {
    return !child.visible_ ||
           (child.unchanged_ && child.kept_ && !child.kept_->hasLive && child.stillFor_ > 0 &&
            child.drawsFromSettings() && !child.movesOnParent_ && !child.changesOnParent_ && !child.raisedWithin_);
  };
  children_.forEachPassing([&](Node* child, size_t slot) -> size_t {
    if (!drawn && child->localZ_ >= 0) {
      endKeeping();
      drawOnce();
    }
    if (child->parent_ != this || running_ != wasRunning) return 0;
    while (run < kept.runs.size() && kept.runs[run].first < slot) ++run;
    if (run < kept.runs.size() && kept.runs[run].first == slot && kept.runs[run].kept) {
      endKeeping();
      // Read first: the list of runs grows as it is queued.
      const KeptRuns::Run found = kept.runs[run];
      if (renderer.queueKept(found.kept, world, false)) {
        ++used;
        next.push_back(found);
        return found.end - slot - 1;
      }
    }
    if (!standsAsKept(*child)) {
      endKeeping();
    } else if (!kept.open) {
      renderer.startKeeping(world);
      kept.open = slot;
      kept.spoiled = false;
      held = 0;
    }
    if (kept.open) {
      child->inRun_ = static_cast<uint32_t>(*kept.open + 1);
      child->inKeptRun_ = true;
      ++held;
      end = slot + 1;
    }
    if (child->drawsFromSettings()) {
      if (!child->movesOnParent_ && !child->changesOnParent_) [[likely]] {
        child->visit(renderer, world);
        return 0;
      }
      if (!renderer.isKeeping() || (child->movesOnParent_ && child->stillFor_ >= kLongestWait)) {
        child->visit(renderer, world);
        return 0;
      }
    }
    visitLive(renderer, *child, world);
    return 0;
  });
  endKeeping();
  // The list changed while it was walked: what was noted of its slots no longer holds.
  if (children_.getShape() != shape) KeptRuns::clear(next);
  std::swap(kept.runs, next);
  // Children that all move or change, as in a list being scrolled, are walked the plain way for a while; and so,
  // for longer each time, are those whose stretches change before they are queued again, as in a crowd that walks.
  const bool madeInVain = kept.madeLast && used == 0;
  kept.madeLast = made > 0;
  if (used > 0) {
    kept.backoff = 0;
  } else if (madeInVain || kept.runs.empty()) {
    kept.backoff =
        std::clamp<uint8_t>(static_cast<uint8_t>(kept.backoff * 2), kVisitsBetweenLooks, kMostVisitsBetweenLooks);
    kept.waits = kept.backoff;
  }
}

bool Node::looksForKeptRuns() {
  if (!keptRuns_ || keptRuns_->waits == 0) return true;
  --keptRuns_->waits;
  return false;
}

void Node::visitLive(Renderer& renderer, Node& child, const Transform& world) {
  // What draws in its own way is drawn afresh every frame, and what is kept around it keeps a place for it, where it
  // is visited again while it is still this node's child.
  Renderer::Command again;
  if (renderer.startLive()) {
    again = [child = WeakHandle<Node>(&child), parent = this, world](Renderer& renderer) {
      if (Node* node = child.get(); node && node->parent_ == parent) node->visit(renderer, world);
    };
  }
  child.visit(renderer, world);
  renderer.stopLive(std::move(again));
}

}  // namespace engine
