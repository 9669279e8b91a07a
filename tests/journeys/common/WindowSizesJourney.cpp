// Every scene and panel of the game through a hostile order of window sizes: none at all, one pixel, far wide, far
// tall, and back. Whatever came between, each must stand exactly as it stood when it opened at that size.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "Classes/app/ViewMgr.h"
#include "Classes/view/common/ViewPanel.h"
#include "Classes/view/common/ViewScene.h"
#include "Classes/view/common/popup/ToastView.h"
#include "engine/core/Director.h"
#include "engine/text/Label.h"
#include "lumo/widget/Label.h"
#include "lumo/widget/Widget.h"
#include "tests/support/Journey.h"

namespace velmora {
namespace {

/// The windows that a platform may report, folded away and unfolded, turned and dragged, in an order that no single
/// step undoes: each far shape changes both the width and the height of the design.
constexpr Size kHostileSizes[] = {{1136, 0},   {0, 640},    {0, 0},      {1, 1},     {1136, 1},   {3000, 200},
                                  {200, 3000}, {3000, 200}, {200, 3000}, {960, 640}, {1024, 768}, {800, 600}};

/// The screens are shared out among this many tests, each a process of its own.
constexpr int kGroups = 6;

/// One node as it is drawn: where its box lies on the screen, and whether it shows.
struct Placed {
  std::string path;
  Vec2 low;
  Vec2 high;
  Vec2 anchor;       ///< its position, on the screen
  std::string text;  ///< a label's, whose box follows its text
  bool shown = false;
};

std::string nameOf(const Node& node) {
  std::string name = typeid(node).name();
  if (const auto* widget = dynamic_cast<const lumo::Widget*>(&node); widget && !widget->getId().empty()) {
    name += "#" + widget->getId();
  }
  return name;
}

/// Every node below `node`, named by its way down from the root. A toast comes and goes on its own.
void collect(const Node& node, const std::string& path, bool shown, std::vector<Placed>& out) {
  if (dynamic_cast<const ToastView*>(&node)) return;
  shown = shown && node.isVisible();
  const Size size = node.getContentSize();
  std::string text;
  if (const auto* label = dynamic_cast<const lumo::Label*>(&node)) text = label->getString();
  if (const auto* label = dynamic_cast<const engine::Label*>(&node)) text = label->getString();
  out.push_back({path, node.convertToWorldSpace({0, 0}), node.convertToWorldSpace({size.width, size.height}),
                 node.getParent() ? node.getParent()->convertToWorldSpace(node.getPosition()) : node.getPosition(),
                 text, shown});
  int index = 0;
  for (const Handle<Node>& child : node.getChildren()) {
    collect(*child, path + "/" + std::to_string(index++) + ":" + nameOf(*child), shown, out);
  }
}

std::vector<Placed> layoutOfTheWindow() {
  std::vector<Placed> placed;
  if (const Node* root = engine::Director::getInstance().getRunningScene()) collect(*root, "", true, placed);
  return placed;
}

bool near(Vec2 a, Vec2 b) { return std::abs(a.x - b.x) <= 0.5f && std::abs(a.y - b.y) <= 0.5f; }

std::string describe(Vec2 low, Vec2 high) {
  return "(" + std::to_string(low.x) + ", " + std::to_string(low.y) + ")-(" + std::to_string(high.x) + ", " +
         std::to_string(high.y) + ")";
}

/// What differs between the two, a line a node, at most `limit` of them. A node that is in one of them alone must be
/// hidden there: a window with room below the design, say, leaves reflections of the map that show only while it has.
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

class WindowSizes : public testing::TestWithParam<int>, protected test::Journey {
 protected:
  void closePanels() {
    while (ViewPanel* top = views().getTopPanel()) {
      if (top->isHiding()) break;
      top->hide();
      step();
    }
    settle();
  }

  /// What the screens that open a panel give it, as its registration names.
  Value argumentFor(PanelType type) {
    const ViewMgr::Example* example = views().findExample(type);
    if (!example) return {};
    std::optional<Value> argument = example->argument();
    if (!argument && example->after != PanelType::None) {
      views().showPanel(example->after);
      settle();
      closePanels();
      argument = example->argument();
    }
    return argument.value_or(Value());
  }

  /// Drives the window through the hostile sizes and back to the launch size, with a frame between any two, while
  /// the clock stands still; what differs from how the window stood before is the failure.
  void expectUnmovedByTheSizes(const std::string& screen) {
    engine::Director& director = engine::Director::getInstance();
    director.pause();
    step();
    const std::vector<Placed> fresh = layoutOfTheWindow();
    const Size launched = defaultSize();
    for (const Size size : kHostileSizes) {
      resize(size);
      step();
    }
    resize(launched);
    step();
    const std::string changed = differences(fresh, layoutOfTheWindow());
    EXPECT_TRUE(changed.empty()) << screen << " does not stand as it opened:" << changed;
    director.resume();
  }
};

TEST_P(WindowSizes, EveryScreenStandsAsItOpenedAfterAnyOrderOfSizes) {
  enterAs();
  settle();
  int index = 0;
  std::vector<std::string> unopened;
  for (const ViewMgr::Registered& view : views().getRegistered()) {
    if (index++ % kGroups != GetParam()) continue;
    if (view.isScene) {
      const SceneType type{view.id};
      // The start-up scenes come with a launch, and the empty one with a scene to return to.
      if (type == SceneType::Logo || type == SceneType::Sdk || type == SceneType::Empty) continue;
      if (type != SceneType::Home) {
        if (!views().showScene(type)) {
          unopened.push_back(view.name);
          continue;
        }
        settle();
      }
      expectUnmovedByTheSizes(view.name);
      if (type != SceneType::Home) {
        views().showScene(SceneType::Home);
        settle();
      }
      continue;
    }
    const PanelType type{view.id};
    if (!views().showPanel(type, argumentFor(type))) {
      unopened.push_back(view.name);
      continue;
    }
    settle();
    expectUnmovedByTheSizes(view.name);
    closePanels();
  }
  for (const std::string& name : unopened) ADD_FAILURE() << name << " did not open";
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowSizes, testing::Range(0, kGroups),
                         [](const testing::TestParamInfo<int>& group) {
                           return "group" + std::to_string(group.param);
                         });

}  // namespace
}  // namespace velmora
