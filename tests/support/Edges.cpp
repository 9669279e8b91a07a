#include "tests/support/Edges.h"

#include <cxxabi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <utility>

#include "Classes/app/ViewMgr.h"
#include "Classes/view/common/ViewScene.h"
#include "Classes/view/story/chapter/StoryScene.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "lumo/widget/Label.h"
#include "tests/support/Folders.h"
#include "tests/support/Stage.h"

namespace test {

using engine::Color;
using engine::Node;
// A namespace of its own: the support library builds its files as one.
namespace edges {
namespace {

/// Screens whose bare edges belong to work under way elsewhere, each by a part of its name as `nameOfShown` gives it
/// and the edge. Empty this list as that work lands.
struct Excused {
  std::string_view shown;
  std::string_view edge;
};
const std::vector<Excused>& ownedElsewhere() {
  static const std::vector<Excused> owned = {};
  return owned;
}

/// Every how many frames a screen that stays is looked at again: a list that scrolls or a map that moves changes what
/// lies at the edges without anything coming or going.
constexpr int kFramesBetweenLooks = 180;
/// For how many frames a resized window holds its size before it is looked at.
constexpr int kFramesToHold = 3;

/// Drawn over the clear colour with no alpha, a pixel through which the clear colour shows: nothing, or nothing but a
/// shade, lies there.
bool clear(Color colour) {
  constexpr int kOpaque = 240;
  return colour.a < kOpaque;
}

std::string kindOf(const Node& node) {
  const char* mangled = typeid(node).name();
  const std::unique_ptr<char, decltype(&std::free)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, nullptr),
                                                          &std::free);
  std::string kind = plain ? plain.get() : mangled;
  if (kind.starts_with("velmora::")) kind.erase(0, 9);
  return kind;
}

/// Whether the clear colour shows through most of the frame, from a grid of samples across it: what is drawn is no
/// screen, but a bubble or a toast over none.
bool mostlyClear(const engine::Bitmap& frame) {
  constexpr int kSamples = 8;
  int found = 0;
  for (int i = 1; i <= kSamples; ++i) {
    for (int j = 1; j <= kSamples; ++j) {
      if (clear(frame.at(frame.getWidth() * i / (kSamples + 1), frame.getHeight() * j / (kSamples + 1)))) ++found;
    }
  }
  return found * 4 >= kSamples * kSamples * 3;
}

/// A development scene, which no menu of the game reaches: some draw nothing but what they write to the log.
bool isDevelopmentScene(const velmora::ViewMgr& views) {
  return static_cast<int>(views.getRuningSceneType()) >= static_cast<int>(velmora::SceneType::BattleDisplayTest);
}

/// The first label of that id beneath the node, depth first, or null.
const lumo::Label* labelWithin(const Node& node, std::string_view id) {
  for (const engine::Handle<Node>& child : node.getChildren()) {
    const auto* label = dynamic_cast<const lumo::Label*>(child.get());
    if (label && label->getId() == id) return label;
    if (const lumo::Label* found = labelWithin(*child, id)) return found;
  }
  return nullptr;
}

/// What the chapter map lacks in the first frame that a scene switch shows it: its ribbon names the chapter and its
/// count tells the stars, also while the answers that lay it afresh are on their way. Empty when it lacks nothing, or
/// when no chapter map is shown.
std::string unlaidOfChapterMap(const velmora::ViewMgr& views) {
  const auto* map = dynamic_cast<const velmora::StoryScene*>(views.getRunningScene());
  if (!map) return {};
  std::string lacking;
  for (const std::string_view id : {"title_name", "text_stars"}) {
    const lumo::Label* label = labelWithin(*map, id);
    if (label && label->getString().empty()) lacking += (lacking.empty() ? "" : ", ") + std::string(id);
  }
  return lacking;
}

/// The plain scene that a test shows beneath a panel or a widget that it opens alone, which no screen of the game is.
bool onATestsOwnScene(const engine::Scene& scene) {
  bool plain = false;
  for (const engine::Handle<Node>& child : scene.getChildren()) {
    if (child->isVisible() && typeid(*child) == typeid(velmora::ViewScene)) plain = true;
  }
  return plain;
}

}  // namespace
}  // namespace edges

using edges::kindOf;
using edges::onATestsOwnScene;

bool drawsNothing(const engine::Bitmap& frame) { return edges::mostlyClear(frame); }

std::string bareEdges(const engine::Bitmap& frame) {
  const int width = frame.getWidth();
  const int height = frame.getHeight();
  if (width <= 0 || height <= 0) return {};
  struct Edge {
    const char* name;
    int x, y, dx, dy, length;
  };
  const Edge edges[] = {{"left column", 0, 0, 0, 1, height},
                        {"right column", width - 1, 0, 0, 1, height},
                        {"top row", 0, 0, 1, 0, width},
                        {"foot row", 0, height - 1, 1, 0, width}};
  std::string found;
  for (const Edge& edge : edges) {
    int run = 0;
    int longest = 0;
    int from = 0;
    int longestFrom = 0;
    for (int i = 0; i < edge.length; ++i) {
      const Color colour = frame.at(edge.x + edge.dx * i, edge.y + edge.dy * i);
      if (edges::clear(colour)) {
        if (run++ == 0) from = i;
        if (run > longest) {
          longest = run;
          longestFrom = from;
        }
      } else {
        run = 0;
      }
    }
    if (longest * 10 <= edge.length) continue;
    found += std::string(edge.name) + ": " + std::to_string(longest) + " of " + std::to_string(edge.length) +
             " pixels bare from pixel " + std::to_string(longestFrom) + "\n";
  }
  return found;
}

std::string nameOfShown(const Node& scene) {
  std::string name = kindOf(scene);
  for (const engine::Handle<Node>& child : scene.getChildren()) {
    if (!child->isVisible()) continue;
    const std::string kind = kindOf(*child);
    if (kind.starts_with("engine::") || kind.starts_with("lumo::")) continue;
    name += " + " + kind;
  }
  return name;
}

bool EdgeWatch::wanted() const {
  // Windows of the shapes that the game is played at: a strip many times wider than tall, or taller than wide, that a
  // window dragged to an extreme passes through is no such shape.
  const engine::Director& director = engine::Director::getInstance();
  const engine::Size frame = director.getFrameSize();
  constexpr float kFarthest = 2.5f;
  if (frame.width > frame.height * kFarthest || frame.height > frame.width * kFarthest) return false;
  // Where the design is as wide as its pictures and the window shows nothing beyond it, the pictures at their own
  // sizes cover it: there is nothing to look at that a journey at the design's sizes would not see.
  const engine::Size design = director.getWinSize();
  const engine::Rect shown = director.getVisibleRect();
  constexpr float kPicturesWidth = 1136.5f;
  constexpr float kRoom = 1;
  return design.width > kPicturesWidth || shown.size.width > design.width + kRoom ||
         shown.size.height > design.height + kRoom;
}

void EdgeWatch::look(Stage& stage) {
  const engine::Handle<engine::Scene> scene = engine::Director::getInstance().getRunningScene();
  if (!watching_ || !everyGame() || !scene || !stage.capturesWholeFrame() || onATestsOwnScene(*scene)) {
    shown_.clear();
    return;
  }
  // Bare edges are looked for at the shapes that show them; a frame between two screens that is one colour, or that
  // shows a screen before what lays it has come, at every shape.
  const bool edgesWanted = wanted();
  std::vector<const Node*> shown{scene.get()};
  for (const engine::Handle<Node>& child : scene->getChildren()) {
    if (child->isVisible()) shown.push_back(child.get());
  }
  // A window that is being resized is looked at once it holds its size, as a player sees it when the corner is let go.
  const engine::Rect window = engine::Director::getInstance().getVisibleRect();
  if (window != window_) {
    window_ = window;
    framesHeld_ = 0;
    shown_.clear();
    return;
  }
  if (framesHeld_ < edges::kFramesToHold) {
    ++framesHeld_;
    return;
  }
  if (shown == shown_ && (!edgesWanted || ++framesSince_ < edges::kFramesBetweenLooks)) return;
  shown_ = std::move(shown);
  framesSince_ = 0;

  const engine::Bitmap frame = stage.capture(Color::kTransparent);
  const std::string name = nameOfShown(*scene);
  const velmora::ViewMgr* views = velmora::ViewMgr::existing();
  if (drawsNothing(frame)) {
    // Before the game has drawn its first screen, a frame that shows none is looked at again in the next: what shows
    // over it then, such as a bubble or a toast, is no screen whose edges fall short. Once a screen has been drawn,
    // every frame shows one, also between one screen and the next: the window is never left black. A curtain that
    // the game draws over it, as the opening battle's closes, is drawn, and no such frame.
    constexpr int kBlankLooks = 10;
    if (!drawnOnce_) {
      if (++blankLooks_ < kBlankLooks) shown_.clear();
      return;
    }
    shown_.clear();
    if (views && edges::isDevelopmentScene(*views)) return;
    if (told_.insert(name + " black").second) fail(stage, name + " draws nothing, all black between screens");
    return;
  }
  drawnOnce_ = true;
  blankLooks_ = 0;
  if (views && views->getRunningScene() && views->getRunningScene()->isVisible() &&
      views->getSceneSerial() != lookedSerial_) {
    lookedSerial_ = views->getSceneSerial();
    const std::string lacking = edges::unlaidOfChapterMap(*views);
    if (!lacking.empty() && told_.insert(name + " half built").second)
      fail(stage, name + " is half built as it comes: its " + lacking + " empty");
  }
  if (!edgesWanted) return;
  const std::string bare = bareEdges(frame);
  if (bare.empty()) return;
  std::string told;
  for (size_t from = 0; from < bare.size();) {
    const size_t end = bare.find('\n', from);
    const std::string line = bare.substr(from, end - from);
    from = end + 1;
    const std::string edge = line.substr(0, line.find(':'));
    const bool excused = std::ranges::any_of(edges::ownedElsewhere(), [&](const edges::Excused& owned) {
      return name.find(owned.shown) != std::string::npos && edge == owned.edge;
    });
    if (excused) continue;
    std::string key = name;
    key += ' ';
    key += edge;
    if (!told_.insert(std::move(key)).second) continue;
    told += line;
    told += '\n';
  }
  if (told.empty()) return;
  fail(stage, name + " leaves its edges bare at " + std::to_string(static_cast<int>(window.size.width)) + "x" +
                  std::to_string(static_cast<int>(window.size.height)) + " points:\n" + told);
}

void EdgeWatch::fail(Stage& stage, const std::string& what) {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  std::string file = std::string(test ? test->test_suite_name() : "") + "." + (test ? test->name() : "") + "-" +
                     std::to_string(++saved_);
  std::ranges::replace(file, '/', '_');
  file = "edges/" + file;
  stage.shot(file);
  ADD_FAILURE() << "a frame of " << what << " (" << file << ")";
}

}  // namespace test
