/*
 * Builds small node trees on a test stage and checks their geometry, drawing order, colour cascade
 * and life cycle. Most life cycle tests use probes, nodes that write entries such as "enter:a "
 * into one shared journal, so a single string comparison covers both what happened and in what
 * order. A hook can be hung on a moment to change or destroy the tree from inside a callback,
 * which is how the harder cases are set up. Adding a node to the stage's scene enters it at once,
 * while updates and drawing need a step.
 */
#include "engine/scene/Node.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Parallax.h"
#include "engine/scene/StencilClip.h"
#include "tests/support/Stage.h"

namespace engine {
namespace {

/// Writes what happens to it into a journal, and runs a hook at that moment.
class Probe : public Node {
 public:
  Probe(std::string name, std::string& journal) : journal_(journal) { setName(std::move(name)); }

  void onEnter() override {
    note("enter");
    Node::onEnter();
  }
  void onExit() override {
    note("exit");
    Node::onExit();
  }
  void update(float) override { note("update"); }
  void draw(Renderer&, const Transform&) override { note("draw"); }

  void note(const std::string& what) {
    // Extracting takes the hook out of the map before it runs, so it cannot run again if it leads
    // back here, and it stays alive for the call in the local handle.
    if (const auto hook = hooks.extract(what)) hook.mapped()();
    journal_ += what + ":" + getName() + " ";  // after the hook, which must not have destroyed this node
  }

  /// Each runs once.
  std::map<std::string, std::function<void()>> hooks;

 private:
  std::string& journal_;
};

class NodeTest : public testing::Test {
 protected:
  Probe* probe(const std::string& name, Node* parent = nullptr, int z = 0) {
    auto* node = makePooled<Probe>(name, journal_);
    if (parent) parent->addChild(node, z);
    return node;
  }
  std::string takeJournal() { return std::exchange(journal_, {}); }

  // Declared before the stage, so it is destroyed after it: probes hold a reference to this string
  // and may still write to it while the stage is taken down.
  std::string journal_;
  test::Stage stage_;
  Scene* scene_ = &stage_.scene();
};

TEST_F(NodeTest, MapsItsContentToTheWorld) {
  // The corners are where the content's (0, 0) and (40, 20) land in the world. With the parent at
  // x 50 and the node at (50, 100), the anchor lies at (100, 100), so the plain case runs from
  // (80, 90) to (120, 110). A clockwise quarter turn takes the lower left offset (-20, -10) to
  // (-10, 20), hence (90, 120).
  const struct {
    const char* name;
    std::function<void(Node&)> setUp;
    Vec2 lowerLeft;
    Vec2 upperRight;
  } cases[] = {
      {"anchored", [](Node&) {}, {80, 90}, {120, 110}},
      {"anchor ignored", [](Node& node) { node.ignoreAnchorPointForPosition(true); }, {100, 100}, {140, 120}},
      {"ignored anchor is the pivot",
       [](Node& node) { node.ignoreAnchorPointForPosition(true), node.setScale(2); },
       {80, 90},
       {160, 130}},
      {"mirrored", [](Node& node) { node.setScaleX(-1); }, {120, 90}, {80, 110}},
      {"clockwise", [](Node& node) { node.setRotation(90); }, {90, 120}, {110, 80}},
      {"scaled before rotated", [](Node& node) { node.setRotation(90), node.setScaleX(2); }, {90, 140}, {110, 60}},
      {"skewed", [](Node& node) { node.setSkewX(45); }, {70, 90}, {130, 110}},
      {"one axis turned", [](Node& node) { node.setRotationSkewX(30); }, {75, 91.34}, {125, 108.66}},
  };
  Node* parent = Node::create();
  parent->setPosition(50, 0);
  for (const auto& test : cases) {
    Node* node = Node::create();
    parent->addChild(node);
    node->setContentSize({40, 20});
    node->setAnchorPoint(kAnchorMiddle);
    node->setPosition(50, 100);
    node->getBoundingBox();  // so that a stale cache would show
    test.setUp(*node);
    EXPECT_LT(node->convertToWorldSpace({0, 0}).distance(test.lowerLeft), 0.01) << test.name;
    EXPECT_LT(node->convertToNodeSpace(test.upperRight).distance({40, 20}), 0.01) << test.name;
    EXPECT_NEAR(node->getWorldBoundingBox().size.width, std::abs(test.upperRight.x - test.lowerLeft.x), 0.01);
  }

  // A scale of zero has no inverse. The point asked about is the parent's own position, and the
  // answer must still not pass for a hit inside a rect.
  parent->setScale(0);
  EXPECT_FALSE(Rect(0, 0, 40, 20).containsPoint(parent->convertToNodeSpace({50, 0})));
}

TEST_F(NodeTest, DrawsByZAndThenInOrderOfAdding) {
  Probe* root = probe("root", scene_);
  Probe* a = probe("a", root, 1);
  probe("b", root, -1);
  probe("c", root, 0);
  probe("d", root, 1);
  // Hides e, the parent, not the probe named hidden; neither may be drawn.
  probe("hidden", probe("e", root))->getParent()->setVisible(false);
  // Drops the enter entries, so that only drawing is compared.
  takeJournal();
  stage_.step();
  EXPECT_EQ(takeJournal(), "draw:b draw:root draw:c draw:a draw:d ");

  a->setLocalZOrder(2);
  stage_.step();
  EXPECT_EQ(takeJournal(), "draw:b draw:root draw:c draw:d draw:a ");
  // Back at the same z as d, a is drawn before it again: ties go by the order of adding, not by
  // the latest change of z.
  a->setLocalZOrder(1);
  stage_.step();
  EXPECT_EQ(takeJournal(), "draw:b draw:root draw:c draw:a draw:d ");
}

TEST_F(NodeTest, ColourAndOpacityCascadeOnlyWhereSwitchedOn) {
  Node* top = Node::create();
  Probe* middle = probe("middle", top);
  Probe* leaf = probe("leaf", middle);
  top->setColor(Color::kRed);
  top->setOpacity(102);
  top->setCascadeOpacityEnabled(true);
  // Only the top's opacity is passed on so far, so middle shows 102 but stays white, and leaf gets
  // nothing through middle.
  EXPECT_EQ(middle->getDisplayedColor(), Color(255, 255, 255, 102));
  EXPECT_EQ(leaf->getDisplayedColor(), Color::kWhite);

  middle->setCascadeOpacityEnabled(true);
  middle->setCascadeColorEnabled(true);
  top->setCascadeColorEnabled(true);
  leaf->setOpacity(128);
  // Opacities multiply: 128 * 102 / 255 is 51.2, which gives 51. The switches were turned on after
  // the colour was set and must still take effect.
  EXPECT_EQ(leaf->getDisplayedColor(), Color(255, 0, 0, 51));
  EXPECT_EQ(leaf->getOpacity(), 128);

  middle->removeFromParent();
  EXPECT_EQ(leaf->getDisplayedColor(), Color(255, 255, 255, 128));
}

TEST_F(NodeTest, WorkWaitsForEnterPausesOnExitAndEndsWithCleanUp) {
  // The handle keeps the parent alive while it is out of the scene between the steps below.
  const Handle<Probe> parent = probe("parent");
  Probe* child = probe("child", parent);
  // Keeps draw entries out of the journal; updates go on for invisible nodes.
  parent->setVisible(false);
  child->scheduleUpdate();
  child->runAction(act::repeatForever(act::delay(1)));
  stage_.step();
  EXPECT_EQ(takeJournal(), "");

  scene_->addChild(parent);
  stage_.step();
  // Without cleanup the update and the action are only paused, and they go on after the next
  // enter.
  parent->removeFromParentAndCleanup(false);
  stage_.step();
  EXPECT_EQ(takeJournal(), "enter:parent enter:child update:child exit:parent exit:child ");

  scene_->addChild(parent);
  // A pause holds for this node alone, so the child is still updated.
  parent->pause();
  stage_.step();
  EXPECT_EQ(takeJournal(), "enter:parent enter:child update:child ");
  EXPECT_EQ(child->getNumberOfRunningActions(), 1u);

  // This removal cleans up, so after the next enter there is neither an update nor an action left.
  parent->removeFromParent();
  scene_->addChild(parent);
  stage_.step();
  EXPECT_EQ(takeJournal(), "exit:parent exit:child enter:parent enter:child ");
  EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
}

TEST_F(NodeTest, AnyCallbackMayDestroyItsNodeAndEverythingAroundIt) {
  EventDispatcher& events = Director::getInstance().getEventDispatcher();
  const auto arm = [&](Probe* node) {
    node->scheduleUpdate();
    node->schedule("key", 0, [node](float) { node->note("schedule"); });
    // The delay leaves the sequence unfinished when its call destroys the node that runs it.
    node->runAction(act::sequence(act::call([node] { node->note("action"); }), act::delay(9)));
    events.addCustomListener("news", node, [node](CustomEvent*) { node->note("event"); });
    auto* touches = TouchListener::create();
    // Claims the touch, since otherwise the ended moment would never come.
    touches->onBegan = [node](Touch*, Event*) { return node->note("began"), true; };
    touches->onEnded = [node](Touch*, Event*) { node->note("ended"); };
    events.addListener(touches, node);
    auto* keys = KeyListener::create();
    keys->onPressed = [node](KeyCode, Event*) { node->note("key"); };
    events.addListener(keys, node);
  };

  for (const std::string moment :
       {"enter", "update", "schedule", "action", "draw", "event", "began", "ended", "key", "exit"}) {
    SCOPED_TRACE(moment);
    Handle<Node> owner = Node::create();
    // Tells whether the panel is gone without keeping it alive.
    const WeakHandle<Node> panel = owner;
    int closings = 0;
    for (const char* name : {"first", "second"}) {
      Probe* node = probe(name, panel);
      arm(node);
      // Both probes get the hook, but whichever runs first takes the other away too, so outside
      // enter and exit only one closing is counted.
      node->hooks[moment] = [&] { ++closings, scene_->removeAllChildren(); };
    }
    // Lets go of the pool's references, so that the owner handle alone keeps the panel; once that
    // is handed over, removal from the scene really destroys it.
    Object::drainPool();
    scene_->addChild(std::exchange(owner, nullptr));
    stage_.tap(Vec2(1, 1));
    events.dispatchCustomEvent("news");
    events.keyPressed(KeyCode::Menu);
    // Still there only if no hook has closed it, as with exit, which this sets off.
    if (panel) panel->removeFromParent();

    EXPECT_FALSE(panel);
    const bool reachesBoth = moment == "enter" || moment == "exit";  // these come in pairs whatever happens
    EXPECT_EQ(closings, reachesBoth ? 2 : 1);
    takeJournal();
    // Nothing may be left behind that still calls the destroyed probes.
    stage_.tap(Vec2(1, 1));
    EXPECT_EQ(takeJournal(), "");
  }
}

TEST_F(NodeTest, EnterAndExitAlternateWhenANodeMovesItselfFromInsideThem) {
  Probe* leaver = probe("leaver");
  leaver->hooks["enter"] = [leaver] { leaver->removeFromParent(); };
  scene_->addChild(leaver);
  // A probe writes its entry after its hook, so an exit nested inside enter would be written
  // first. This order shows that the exit waits until the enter is over.
  EXPECT_EQ(takeJournal(), "enter:leaver exit:leaver ");
  EXPECT_FALSE(leaver->isRunning());

  Probe* refuge = probe("refuge", scene_);
  Probe* mover = probe("mover", scene_);
  // Moves to a new parent in the middle of the exit; the enter this asks for must likewise wait
  // for the exit to finish.
  mover->hooks["exit"] = [=] { mover->removeFromParent(), refuge->addChild(mover); };
  takeJournal();
  mover->removeFromParent();
  EXPECT_EQ(takeJournal(), "exit:mover enter:mover ");
  EXPECT_EQ(mover->getParent(), refuge);
  EXPECT_TRUE(mover->isRunning());
}

TEST_F(NodeTest, AStencilRunsItsActionsAlongWithItsClip) {
  Node* stencil = Node::create();
  stencil->runAction(act::moveBy(0.1f, {10, 0}));
  scene_->addChild(StencilClip::create(stencil));
  stage_.wait(0.2f);
  EXPECT_EQ(stencil->getPositionX(), 10);

  const WeakHandle<Node> weak = stencil;
  // The action holds a handle to the node that runs it, a cycle that keeps the stencil alive. Only
  // if removing the clip also cleans up the stencil's actions can the weak handle become empty.
  stencil->runAction(act::sequence(act::delay(9), act::call([kept = Handle<Node>(stencil)] {})));
  scene_->removeAllChildren();
  stage_.step();
  EXPECT_FALSE(weak);
}

TEST_F(NodeTest, ParallaxPlanesMoveAtTheirOwnRatios) {
  Parallax* town = Parallax::create();
  scene_->addChild(town);
  Node* sky = Node::create();
  Node* gone = Node::create();
  town->addPlane(sky, 0, {0.25, 0}, {5, 7});
  town->addPlane(gone, 1, {2, 1});
  // A plane whose node has left must not upset the ones that remain.
  gone->removeFromParent();
  stage_.step();
  town->setPosition(-400, 30);
  // World x is -400 * 0.25 + 5 = -95 and y is 30 * 0 + 7 = 7, so the plane makes up for the rest
  // of its parent's movement.
  EXPECT_EQ(sky->convertToWorldSpace({}), Vec2(-95, 7));
}

}  // namespace
}  // namespace engine
