// Every scene and panel of the game through a hostile order of window sizes: none at all, one pixel, far wide, far
// tall, and back. Whatever came between, each must stand exactly as it stood when it opened at that size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "Classes/app/SceneType.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/view/common/BasePanel.h"
#include "Classes/view/common/ViewPanel.h"
#include "Classes/view/common/ViewScene.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/screen/ShownCover.h"
#include "Classes/view/common/screen/WealthLayer.h"
#include "Classes/view/entry/home/CharacterLayer.h"
#include "engine/core/Director.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Parallax.h"
#include "engine/scene/RectClip.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "lumo/util/MathUtil.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/Label.h"
#include "lumo/widget/ScaleImage.h"
#include "lumo/widget/ScrollView.h"
#include "lumo/widget/Widget.h"
#include "tests/support/Covers.h"
#include "tests/support/Journey.h"
#include "tests/support/ScreenWalk.h"

namespace velmora {
namespace {

/// The windows that a platform may report, folded away and unfolded, turned and dragged, in an order that no single
/// step undoes: each far shape changes both the width and the height of the design.
constexpr Size kHostileSizes[] = {{1136, 0},   {0, 640},    {0, 0},      {1, 1},     {1136, 1},   {3000, 200},
                                  {200, 3000}, {3000, 200}, {200, 3000}, {960, 640}, {1024, 768}, {800, 600}};

/// The screens are shared out among this many tests, each a process of its own.
constexpr int kGroups = 6;
/// Each screen opens with the draws from this seed, in either launch: what it places at random, it places alike.
constexpr long kSeed = 11;

/// One node as it is drawn: where its box lies on the screen, and whether it shows.
struct Placed {
  std::string path;
  Vec2 low;
  Vec2 high;
  Vec2 anchor;       ///< its position, on the screen
  std::string text;  ///< a label's, whose box follows its text
  bool shown = false;
  bool walker = false;  ///< one of the town's figures, who come, go and walk as the server and the clock have them
};

std::string nameOf(const Node& node) {
  std::string name = typeid(node).name();
  if (const auto* widget = dynamic_cast<const lumo::Widget*>(&node); widget && !widget->getId().empty()) {
    name += "#" + widget->getId();
  }
  return name;
}

/// Every node below `node`, named by its way down from the root. A toast comes and goes on its own.
void collect(const Node& node, const std::string& path, bool shown, std::vector<Placed>& out, bool walker = false) {
  if (dynamic_cast<const ToastView*>(&node)) return;
  shown = shown && node.isVisible();
  const Size size = node.getContentSize();
  std::string text;
  if (const auto* label = dynamic_cast<const lumo::Label*>(&node)) text = label->getString();
  if (const auto* label = dynamic_cast<const engine::Label*>(&node)) text = label->getString();
  out.push_back({path, node.convertToWorldSpace({0, 0}), node.convertToWorldSpace({size.width, size.height}),
                 node.getParent() ? node.getParent()->convertToWorldSpace(node.getPosition()) : node.getPosition(),
                 text, shown, walker});
  walker = walker || dynamic_cast<const CharacterLayer*>(&node) != nullptr;
  // In the order in which they are drawn: a node sorts its children as it is next drawn, which a screen that covers
  // the window leaves undone beneath it until a window of another shape shows some of what lies beneath.
  std::vector<const Node*> children;
  for (const Handle<Node>& child : node.getChildren()) children.push_back(child.get());
  std::ranges::stable_sort(children, {}, [](const Node* child) { return child->getLocalZOrder(); });
  int index = 0;
  for (const Node* child : children) {
    collect(*child, path + "/" + std::to_string(index++) + ":" + nameOf(*child), shown, out, walker);
  }
}

std::vector<Placed> layoutOfTheWindow() {
  std::vector<Placed> placed;
  if (const Node* root = engine::Director::getInstance().getRunningScene()) collect(*root, "", true, placed);
  return placed;
}

/// The layout but for the town's figures: in another launch other players have come in another order, and the
/// figures have walked for another time. Within one launch, with the clock standing, they are compared with the rest.
std::vector<Placed> withoutWalkers(std::vector<Placed> placed) {
  std::erase_if(placed, [](const Placed& one) { return one.walker; });
  return placed;
}

bool near(Vec2 a, Vec2 b) { return std::abs(a.x - b.x) <= 0.5f && std::abs(a.y - b.y) <= 0.5f; }

std::string describe(Vec2 low, Vec2 high) {
  return "(" + std::to_string(low.x) + ", " + std::to_string(low.y) + ")-(" + std::to_string(high.x) + ", " +
         std::to_string(high.y) + ")";
}

/// What differs between the two, a line a node, at most `limit` of them. A node that is in one of them alone must be
/// hidden there: a window with room beyond the design, say, shows the bands that draw a backdrop on only while it has.
std::string differences(const std::vector<Placed>& fresh, const std::vector<Placed>& after, size_t limit = 12) {
  std::string found;
  size_t count = 0;
  const auto note = [&](const std::string& line) {
    if (count++ < limit) found += "\n  " + line;
  };
  std::map<std::string, const Placed*> now;
  for (const Placed& placed : after) now.emplace(placed.path, &placed);
  for (const Placed& was : fresh) {
    const auto match = now.find(was.path);
    if (match == now.end()) {
      if (was.shown) note(was.path + " is gone");
      continue;
    }
    const Placed& is = *match->second;
    now.erase(match);
    if (was.shown != is.shown) {
      note(was.path + (was.shown ? " showed and is hidden" : " was hidden and shows"));
    } else if (was.shown && was.text != is.text) {
      // A label that counts on its own shows another text in another box, from the same place.
      if (!near(was.anchor, is.anchor)) note(was.path + " stood elsewhere");
    } else if (was.shown && (!near(was.low, is.low) || !near(was.high, is.high))) {
      note(was.path + " at " + describe(was.low, was.high) + ", now " + describe(is.low, is.high));
    }
  }
  for (const auto& [path, placed] : now) {
    if (placed->shown) note(path + " shows and was not there");
  }
  if (count > limit) found += "\n  and " + std::to_string(count - limit) + " more";
  return found;
}

/// Windows far taller and wider than the design, and a little of each, whose room beyond the design every shade and
/// backdrop must cover; and a 16:10 tablet's, whose design is a little wider than the narrowest of its height, so
/// that a large popup's frame is nearly as wide as the design, and its dim covers the window, not the frame.
constexpr Size kCoverSizes[] = {{640, 960}, {333, 777}, {1301, 517}, {800, 600}, {1920, 1200}};

/// Fails for every shade or backdrop of the window that leaves some of it bare.
void expectCovered(const std::string& screen, const std::string& when) {
  const std::string bare = test::bareCovers(*engine::Director::getInstance().getRunningScene());
  EXPECT_TRUE(bare.empty()) << screen << " " << when << " leaves the window bare beyond:" << bare;
}

std::string nameOfSize(Size size) {
  return std::to_string(static_cast<int>(size.width)) + "x" + std::to_string(static_cast<int>(size.height));
}

/// The sizes that the suite launches at. A window resized from one of them ends on the next.
constexpr Size kLaunchSizes[] = {{1136, 640}, {960, 640}, {1024, 768}, {800, 600}, {900, 700}, {1280, 591}};

Size anotherSize(Size launched) {
  const auto same = [launched](Size size) { return size.width == launched.width && size.height == launched.height; };
  const auto* at = std::find_if(std::begin(kLaunchSizes), std::end(kLaunchSizes), same);
  if (at == std::end(kLaunchSizes)) return same(kLaunchSizes[0]) ? kLaunchSizes[1] : kLaunchSizes[0];
  return ++at == std::end(kLaunchSizes) ? kLaunchSizes[0] : *at;
}

/// A launch of the game at one size, which opens the screens of a group one at a time.
class Session : public test::Journey {
 public:
  explicit Session(Size pixels) : Journey(pixels) {}

  /// Opens each screen of the group in turn, hands it to `check` with the clock standing still, and closes it again.
  /// The names of the screens that did not open come back.
  std::vector<std::string> throughEveryScreen(int group, const std::function<void(const std::string&)>& check) {
    enterAs();
    settle();
    return test::throughEveryScreen(*this, group, kGroups,
                                    [&](const std::string& screen, engine::Node&) { standingStill(screen, check); });
  }

  /// Drives the window through the hostile sizes and on to `last`, with a frame between any two.
  void throughTheSizesTo(Size last) {
    for (const Size size : kHostileSizes) {
      resize(size);
      step();
    }
    resize(last);
    step();
  }

 private:
  void standingStill(const std::string& screen, const std::function<void(const std::string&)>& check) {
    engine::Director& director = engine::Director::getInstance();
    director.pause();
    step();
    check(screen);
    director.resume();
  }
};

class WindowSizes : public testing::TestWithParam<int> {};

// Each screen, opened at the launch size, goes through the hostile sizes back to that size and must stand as it
// opened; then through them again to another size, where it must stand as it does in a game launched at that size.
// So must each screen opened in a game launched far tall or far wide and resized to that size: what a screen laid out
// for the window it opened in must not follow it elsewhere.
// Each screen covers the window with its shades and backdrops as it opens, at every size, and after the window has
// changed to each of the far shapes.
TEST_P(WindowSizes, EveryScreenStandsAsItOpenedAfterAnyOrderOfSizes) {
  const Size launched = test::Stage::defaultSize();
  const Size last = anotherSize(launched);
  const std::string lastName = nameOfSize(last);
  std::map<std::string, std::vector<Placed>> openedAtTheLast;
  {
    Session fresh(last);
    fresh.throughEveryScreen(GetParam(), [&](const std::string& screen) {
      expectCovered(screen, "opened at " + nameOfSize(last));
      openedAtTheLast[screen] = withoutWalkers(layoutOfTheWindow());
    });
  }
  const auto expectStandsAsOpenedAtTheLast = [&](const std::string& screen, const std::string& how) {
    const auto atTheLast = openedAtTheLast.find(screen);
    if (atTheLast == openedAtTheLast.end()) {
      ADD_FAILURE() << screen << " did not open at " << lastName;
      return;
    }
    const std::string moved = differences(atTheLast->second, withoutWalkers(layoutOfTheWindow()));
    EXPECT_TRUE(moved.empty()) << screen << " " << how << " to " << lastName
                               << " does not stand as it opens there:" << moved;
  };
  for (const Size size : {kCoverSizes[1], kCoverSizes[2]}) {
    Session opening(size);
    opening.throughEveryScreen(GetParam(), [&](const std::string& screen) {
      expectCovered(screen, "opened at " + nameOfSize(size));
      opening.resize(last);
      opening.step();
      expectStandsAsOpenedAtTheLast(screen, "opened at " + nameOfSize(size) + " and resized");
      opening.resize(size);
      opening.step();
    });
  }
  Session game(launched);
  const std::vector<std::string> unopened = game.throughEveryScreen(GetParam(), [&](const std::string& screen) {
    const std::vector<Placed> opened = layoutOfTheWindow();
    expectCovered(screen, "opened at " + nameOfSize(launched));
    game.throughTheSizesTo(launched);
    const std::string changed = differences(opened, layoutOfTheWindow());
    EXPECT_TRUE(changed.empty()) << screen << " does not stand as it opened:" << changed;
    game.throughTheSizesTo(last);
    expectStandsAsOpenedAtTheLast(screen, "resized");
    for (const Size size : kCoverSizes) {
      game.resize(size);
      game.step();
      expectCovered(screen, "resized to " + nameOfSize(size));
    }
    game.resize(launched);
    game.step();
  });
  for (const std::string& name : unopened) ADD_FAILURE() << name << " did not open";
}

/// The screens on the stage, the topmost first: the panels, then the scene.
std::vector<const Node*> screensOnStage() {
  std::vector<const Node*> screens;
  const Node* scene = engine::director().getRunningScene();
  if (!scene) return screens;
  for (const Handle<Node>& child : scene->getChildren()) {
    if (child->isVisible()) screens.insert(screens.begin(), child.get());
  }
  return screens;
}

bool showsAt(const std::vector<test::Drawn>& drawn, Vec2 point) {
  return std::ranges::any_of(drawn, [point](const test::Drawn& one) { return one.box.containsPoint(point); });
}

/// A band across the design: a picture as wide as the narrowest design of its height, low, and at the design's top
/// or foot, as a title bar is.
bool isBand(const test::Drawn& one, Size design) {
  const Rect own = one.node->getWorldBoundingBox();
  const bool atAnEdge = std::abs(own.getMaxY() - design.height) < 1 || std::abs(own.getMinY()) < 1;
  return !dynamic_cast<const lumo::Label*>(one.node) && !dynamic_cast<const engine::Label*>(one.node) && atAnEdge &&
         own.size.width >= backdropSizeIn(design).width && own.size.height < design.height / 4;
}

/// The development scenes, which no player reaches, mark the design's edges on purpose.
bool isDevelopmentScene(const Node& screen) {
  return dynamic_cast<const ViewScene*>(&screen) && screen.getTag() >= static_cast<int>(SceneType::BattleDisplayTest) &&
         screen.getTag() <= static_cast<int>(SceneType::HotpotTest);
}

/// The windows of the far shapes: far wide, where the design grows wider than its pictures, and far tall, where the
/// window shows room above and below the design.
constexpr Size kFarWide{1600, 400};
constexpr Size kFarTall{640, 960};
/// The currency bar's pills grow with the window up to the widest phones, two and a half times as wide as high.
constexpr float kWidestPill = 640 * 2.5f / 8.3f;

/// A list as tall as the design, as a shaft of floors is, goes on through the room that a tall window shows above
/// and below it: cut at the design's top or foot, its rows would stop in mid-window.
std::string listsCutAtTheDesign(const Node& screen, Size design, const Rect& shown) {
  std::string found;
  const std::function<void(const Node&)> walk = [&](const Node& node) {
    if (!node.isVisible()) return;
    if (const auto* list = dynamic_cast<const lumo::ScrollView*>(&node)) {
      const Rect view = list->getViewRect();
      const bool spansTheDesign = view.getMinY() <= 0.5f && view.getMaxY() >= design.height - 0.5f;
      if (spansTheDesign && (view.getMinY() > shown.getMinY() + 0.5f || view.getMaxY() < shown.getMaxY() - 0.5f)) {
        found += "\n  the list #" + list->getId() + " stops at " + std::to_string(static_cast<int>(view.getMinY())) +
                 " to " + std::to_string(static_cast<int>(view.getMaxY())) + " of the window's " +
                 std::to_string(static_cast<int>(shown.getMinY())) + " to " +
                 std::to_string(static_cast<int>(shown.getMaxY()));
      }
    }
    for (const Handle<Node>& child : node.getChildren()) walk(*child);
  };
  walk(screen);
  return found;
}

/// What a window of a far shape shows wrong of the screens on the stage: a band across the design that stops short of
/// the window's sides, a pill grown past its widest, something folded away below or above the design that a tall
/// window shows, a list as tall as the design that stops at its edges, and a screen that covers its design whose room
/// beyond it shows the screen beneath.
std::string farShapeFaults() {
  std::string found;
  const Size design = engine::director().getWinSize();
  const Rect shown = engine::director().getVisibleRect();
  for (const Node* screen : screensOnStage()) {
    if (isDevelopmentScene(*screen)) continue;
    const std::vector<test::Drawn> drawn = test::drawnOf(*screen);
    for (const test::Drawn& one : drawn) {
      if (one.box.size.width <= 0) continue;
      if (isBand(one, design) &&
          (one.box.getMinX() > shown.getMinX() + 0.5f || one.box.getMaxX() < shown.getMaxX() - 0.5f)) {
        found += "\n  the band " + test::nameOfDrawn(*one.node) +
                 " stops short of the sides: " + std::to_string(static_cast<int>(one.box.getMinX())) + " to " +
                 std::to_string(static_cast<int>(one.box.getMaxX())) + " of " +
                 std::to_string(static_cast<int>(shown.getMaxX()));
      }
    }
    if (const std::string beyond = test::shownBeyondTheDesign(*screen); !beyond.empty()) {
      found += "\n  beyond the design:" + beyond;
    }
    found += listsCutAtTheDesign(*screen, design, shown);
    std::vector<const WealthLayer*> bars;
    const std::function<void(const Node&)> findBars = [&](const Node& node) {
      if (!node.isVisible()) return;
      if (const auto* bar = dynamic_cast<const WealthLayer*>(&node)) bars.push_back(bar);
      for (const Handle<Node>& child : node.getChildren()) findBars(*child);
    };
    findBars(*screen);
    for (const WealthLayer* bar : bars) {
      for (const char* id : {"box_strength", "box_coin", "box_cash", "box_rich_score"}) {
        const lumo::Widget* pill = bar->find(id);
        if (pill && pill->isVisible() && pill->getContentSize().width > kWidestPill + 0.5f) {
          found += "\n  the pill " + std::string(id) + " is " +
                   std::to_string(static_cast<int>(pill->getContentSize().width)) + " wide";
        }
      }
    }
    // A framed screen whose own pictures cover the corners of its design stands for the whole window, and covers
    // what the window shows beyond the design too, with no other screen showing through there.
    if (dynamic_cast<const BasePanel*>(screen)) {
      constexpr float kIn = 2;
      const bool coversDesign = showsAt(drawn, {kIn, kIn}) && showsAt(drawn, {design.width - kIn, kIn}) &&
                                showsAt(drawn, {kIn, design.height - kIn}) &&
                                showsAt(drawn, {design.width - kIn, design.height - kIn});
      for (const Vec2 point :
           {Vec2{design.width / 2, shown.getMinY() + kIn}, Vec2{design.width / 2, shown.getMaxY() - kIn},
            Vec2{kIn, shown.getMinY() + kIn}, Vec2{design.width - kIn, shown.getMaxY() - kIn}}) {
        if (coversDesign && !shown.intersection(Rect({0, 0}, design)).containsPoint(point) && !showsAt(drawn, point)) {
          found += "\n  " + std::string(typeid(*screen).name()) + " covers its design but not (" +
                   std::to_string(static_cast<int>(point.x)) + ", " + std::to_string(static_cast<int>(point.y)) + ")";
        }
      }
    }
    // A screen that covers the whole window hides those beneath it.
    if (showsAt(drawn, {shown.getMinX() + 1, shown.getMinY() + 1}) &&
        showsAt(drawn, {shown.getMaxX() - 1, shown.getMaxY() - 1}) && dynamic_cast<const BasePanel*>(screen)) {
      break;
    }
  }
  return found;
}

// Each screen, opened in a window far wider than tall and in one far taller than wide, and resized from one to the
// other: its bands across the design reach the window's sides, its currency bar's pills stop growing at the widest
// phone's, nothing that it folds away below or above the design shows in the room that a tall window has there, and a
// framed screen that covers its design covers that room too.
TEST_P(WindowSizes, EveryScreenFillsAWindowOfAFarShape) {
  for (const auto& shapes : {std::pair{kFarWide, kFarTall}, std::pair{kFarTall, kFarWide}}) {
    // Named, not bound: the checks below take them into a lambda.
    const Size launch = shapes.first;
    const Size then = shapes.second;
    Session game(launch);
    const std::vector<std::string> unopened = game.throughEveryScreen(GetParam(), [&](const std::string& screen) {
      const std::string opened = farShapeFaults();
      EXPECT_TRUE(opened.empty()) << screen << " opened at " << nameOfSize(launch) << ":" << opened;
      game.resize(then);
      game.step();
      const std::string resized = farShapeFaults();
      EXPECT_TRUE(resized.empty()) << screen << " resized to " << nameOfSize(then) << ":" << resized;
      game.resize(launch);
      game.step();
    });
    for (const std::string& name : unopened) ADD_FAILURE() << name << " did not open at " << nameOfSize(launch);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowSizes, testing::Range(0, kGroups),
                         [](const testing::TestParamInfo<int>& group) {
                           return "group" + std::to_string(group.param);
                         });

}  // namespace
}  // namespace velmora
