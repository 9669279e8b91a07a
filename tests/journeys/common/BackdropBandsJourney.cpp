// What a window of another shape than the design shows beyond a backdrop must read as the picture going on: every
// screen whose pictures go on past their edges, at far wide, far tall and a little of each, with each band looked at
// in the pixels that it draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Classes/app/PanelType.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/view/common/ViewPanel.h"
#include "Classes/view/common/screen/PictureFade.h"
#include "Classes/view/common/screen/ShownCover.h"
#include "engine/core/Director.h"
#include "engine/core/Services.h"
#include "engine/render/Bitmap.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "lumo/widget/Image.h"
#include "tests/support/Journey.h"
#include "tests/support/ScreenWalk.h"

// A namespace of its own: the suite builds its files as one.
namespace velmora::backdrop {
namespace {

/// 20:9, a wide phone cut short, a tall phone on its side, a far wide strip and a tall narrow window.
constexpr Size kShapes[] = {{2400, 1080}, {1301, 517}, {640, 960}, {1600, 400}, {500, 900}};
constexpr int kGroups = 3;

std::string nameOfSize(Size size) {
  return std::to_string(static_cast<int>(size.width)) + "x" + std::to_string(static_cast<int>(size.height));
}

/// Which way a band runs from the picture's edge.
enum class Outward { Up, Down, Left, Right };

/// A part of the frame in pixels, read line by line from the edge `seam` outward: rows for a band above or below,
/// columns for one at a side.
struct Lines {
  const engine::Bitmap& frame;
  int left, top, right, bottom;  // the pixels [left, right) x [top, bottom), rows from the top
  Outward outward;

  bool sideways() const { return outward == Outward::Left || outward == Outward::Right; }
  /// How many lines, and how many pixels each.
  int count() const { return sideways() ? right - left : bottom - top; }
  int width() const { return sideways() ? bottom - top : right - left; }
  Color at(int line, int along) const {
    switch (outward) {
      case Outward::Up: return frame.at(left + along, bottom - 1 - line);
      case Outward::Down: return frame.at(left + along, top + line);
      case Outward::Left: return frame.at(right - 1 - line, top + along);
      case Outward::Right: return frame.at(left + line, top + along);
    }
    return {};
  }
};

int channelGap(Color a, Color b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

/// Whether two lines are the same but for a little drift.
bool same(const Lines& lines, int first, int second) {
  constexpr int kDrift = 2;
  for (int i = 0; i < lines.width(); ++i) {
    if (channelGap(lines.at(first, i), lines.at(second, i)) > kDrift) return false;
  }
  return true;
}

/// Which pixels of a line stand out from their surroundings along it by more than `by`: a star, a tree, a cloud's
/// edge, a pebble.
std::vector<bool> standingOut(const Lines& lines, int line, int by) {
  constexpr int kReach = 16;
  const int width = lines.width();
  std::vector<int> sums((static_cast<size_t>(std::max(width, 0)) + 1) * 3);
  for (int i = 0; i < width; ++i) {
    const Color colour = lines.at(line, i);
    sums[(i + 1) * 3] = sums[i * 3] + colour.r;
    sums[(i + 1) * 3 + 1] = sums[i * 3 + 1] + colour.g;
    sums[(i + 1) * 3 + 2] = sums[i * 3 + 2] + colour.b;
  }
  std::vector<bool> out(static_cast<size_t>(std::max(width, 0)));
  for (int i = 0; i < width; ++i) {
    const int from = std::max(0, i - kReach);
    const int to = std::min(width, i + kReach + 1);
    const Color colour = lines.at(line, i);
    const int own[] = {colour.r, colour.g, colour.b};
    for (int channel = 0; channel < 3; ++channel) {
      const int mean = (sums[to * 3 + channel] - sums[from * 3 + channel]) / (to - from);
      if (std::abs(own[channel] - mean) > by) out[i] = true;
    }
  }
  return out;
}

/// Whether a line holds something that stands out from its surroundings along it.
bool featured(const Lines& lines, int line) {
  constexpr int kStandsOut = 24;
  return std::ranges::any_of(standingOut(lines, line, kStandsOut), std::identity());
}

/// The longest run of lines outward in which one place along them stands out from its surroundings, however faintly:
/// a speck of the picture's edge drawn on across the band as a streak, where the lines themselves differ.
int longestStreak(const Lines& lines) {
  constexpr int kFaintly = 4;
  std::vector<int> runs(static_cast<size_t>(std::max(lines.width(), 0)));
  int longest = 0;
  for (int line = 0; line < lines.count(); ++line) {
    const std::vector<bool> out = standingOut(lines, line, kFaintly);
    for (size_t i = 0; i < runs.size(); ++i) {
      runs[i] = out[i] ? runs[i] + 1 : 0;
      longest = std::max(longest, runs[i]);
    }
  }
  return longest;
}

/// The longest run of lines outward that are copies of one line with something in it: a line of the picture
/// stretched into a stripe.
int longestStretch(const Lines& lines) {
  int longest = 0;
  for (int start = 0; start < lines.count();) {
    int end = start + 1;
    while (end < lines.count() && same(lines, end - 1, end)) ++end;
    if (end - start > longest && featured(lines, start)) longest = end - start;
    start = end;
  }
  return longest;
}

/// Every picture below `node` that goes on past its edges.
void collectExtended(engine::Node& node, std::vector<engine::Node*>& out) {
  if (!node.isVisible()) return;
  if (extendsToShown(node)) out.push_back(&node);
  for (const Handle<Node>& child : node.getChildren()) collectExtended(*child, out);
}

/// Hides all but the picture and its bands, for as long as it lives, and shows them again as they were.
class Alone {
 public:
  Alone(engine::Node& root, engine::Node& picture) {
    const auto* image = dynamic_cast<const lumo::Image*>(&picture);
    for (const Handle<Node>& child : picture.getChildren()) {
      const bool keep = dynamic_cast<const ShownBands*>(child.get()) ||
                        (image && child.get() == static_cast<const engine::Node*>(image->getSprite()));
      if (!keep) hide(*child);
    }
    for (engine::Node* on = &picture; on != &root && on->getParent(); on = on->getParent()) {
      for (const Handle<Node>& sibling : on->getParent()->getChildren()) {
        if (sibling.get() != on) hide(*sibling);
      }
    }
  }
  Alone(const Alone&) = delete;
  ~Alone() {
    for (engine::Node* node : hidden_) node->setVisible(true);
  }

 private:
  void hide(engine::Node& node) {
    if (!node.isVisible()) return;
    node.setVisible(false);
    hidden_.push_back(&node);
  }
  std::vector<engine::Node*> hidden_;
};

/// The picture's bands beside its edges, each against as deep a strip of the picture inside that edge. A band may
/// run as long as the picture's own lines do, mirrored, but never stretch one line of it on, nor one speck of it.
std::string stretchedBands(const engine::Bitmap& frame, const Rect& picture) {
  const Rect shown = engine::Director::getInstance().getVisibleRect();
  const float perPoint = frame.getWidth() / shown.size.width;
  const auto column = [&](float x) {
    return std::clamp(static_cast<int>(std::lround((x - shown.getMinX()) * perPoint)), 0, frame.getWidth());
  };
  const auto row = [&](float y) {
    return std::clamp(static_cast<int>(std::lround((shown.getMaxY() - y) * perPoint)), 0, frame.getHeight());
  };
  // A few pixels at each edge are the filtering of the seam, which the picture's own edge has too.
  constexpr int kSeam = 3;
  constexpr int kLeast = 12;
  const int left = std::min(column(picture.getMinX()) + kSeam, frame.getWidth());
  const int right = std::max(column(picture.getMaxX()) - kSeam, 0);
  const int top = row(picture.getMaxY());
  const int bottom = row(picture.getMinY());
  struct Side {
    const char* name;
    Lines band;
    Lines own;
  };
  const int up = std::min(top, bottom - top);
  const int down = std::min(frame.getHeight() - bottom, bottom - top);
  const int toLeft = std::min(column(picture.getMinX()), right - left);
  const int toRight = std::min(frame.getWidth() - column(picture.getMaxX()), right - left);
  const int high = std::min(top + kSeam, frame.getHeight());
  const int low = std::max(bottom - kSeam, 0);
  const int leftEdge = column(picture.getMinX());
  const int rightEdge = column(picture.getMaxX());
  const Side sides[] = {
      {"above", {frame, left, top - up, right, top, Outward::Up}, {frame, left, top, right, top + up, Outward::Down}},
      {"below",
       {frame, left, bottom, right, bottom + down, Outward::Down},
       {frame, left, bottom - down, right, bottom, Outward::Up}},
      {"left",
       {frame, leftEdge - toLeft, high, leftEdge, low, Outward::Left},
       {frame, leftEdge, high, leftEdge + toLeft, low, Outward::Right}},
      {"right",
       {frame, rightEdge, high, rightEdge + toRight, low, Outward::Right},
       {frame, rightEdge - toRight, high, rightEdge, low, Outward::Left}},
  };
  std::string found;
  for (const Side& side : sides) {
    if (side.band.count() < kLeast || side.band.width() < kLeast) continue;
    const int band = longestStretch(side.band);
    const int own = longestStretch(side.own);
    if (band > 2 * own + kLeast) {
      found += std::string(" ") + side.name + ": a stripe " + std::to_string(band) +
               " pixels long, where the picture's " + "own lines run " + std::to_string(own);
    }
    const int streak = longestStreak(side.band);
    const int ownStreak = longestStreak(side.own);
    if (streak > 2 * ownStreak + kLeast) {
      found += std::string(" ") + side.name + ": a streak " + std::to_string(streak) +
               " pixels long, where the picture's own run " + std::to_string(ownStreak);
    }
  }
  return found;
}

/// Whether the bands of a picture drawn from a file fade into the fade that was built beside that file, which came
/// with the picture, rather than one that a frame made from its pixels.
bool fadesAsBuilt(const engine::Node& picture) {
  const auto* image = dynamic_cast<const lumo::Image*>(&picture);
  const auto* face = image ? image->getSprite() : dynamic_cast<const engine::Sprite*>(&picture);
  const engine::Texture* texture = face ? face->getTexture() : nullptr;
  if (!texture || texture->getPath().empty()) return true;
  for (const Handle<Node>& child : picture.getChildren()) {
    const auto* bands = dynamic_cast<const ShownBands*>(child.get());
    if (!bands || !bands->getFade()) continue;
    return bands->getFade() == engine::director().getTextureCache().find(fadePathOf(texture->getPath()));
  }
  return true;
}

class Session : public test::Journey {
 public:
  explicit Session(Size pixels) : Journey(pixels) {}

  /// Opens each screen of the group in turn, and hands it to `check`.
  void throughEveryScreen(int group, const std::function<void(const std::string&, engine::Node&)>& check) {
    enterAs();
    settle();
    test::throughEveryScreen(*this, group, kGroups, check);
  }
};

class Bands : public testing::TestWithParam<int> {};

// No band beyond a backdrop is one line of its picture stretched on: not a star drawn into a line, a tree into a bar
// nor the ground's grass into streaks. Each screen is pictured at each shape.
TEST_P(Bands, EveryBackdropGoesOnAsItsPictureAtEveryShape) {
  const Size launched = test::Stage::defaultSize();
  Session game(launched);
  int looked = 0;
  game.throughEveryScreen(GetParam(), [&](const std::string& screen, engine::Node& root) {
    std::vector<engine::Node*> pictures;
    collectExtended(root, pictures);
    if (pictures.empty()) return;
    engine::Director& director = engine::Director::getInstance();
    director.pause();
    for (const Size size : kShapes) {
      game.resize(size);
      game.step();
      game.shot("bands/" + screen);
      for (engine::Node* picture : pictures) {
        if (!test::Stage::isShown(picture)) continue;
        const Rect box = picture->getWorldBoundingBox();
        engine::Bitmap frame;
        {
          const Alone alone(game.scene(), *picture);
          frame = game.capture();
        }
        const std::string stretched = stretchedBands(frame, box);
        ++looked;
        EXPECT_TRUE(fadesAsBuilt(*picture))
            << screen << " at " << nameOfSize(size) << ": a picture at (" << box.getMinX() << ", " << box.getMinY()
            << ") fades into a fade that a frame made, not the one built with it";
        if (stretched.empty()) continue;
        ADD_FAILURE() << screen << " at " << nameOfSize(size) << ", a picture at (" << box.getMinX() << ", "
                      << box.getMinY() << ") of " << box.size.width << " x " << box.size.height
                      << " goes on by a stretched line:" << stretched;
      }
    }
    game.resize(launched);
    game.step();
    director.resume();
  });
  EXPECT_GT(looked, 0) << "no screen of the group has a picture that goes on past its edges";
}

// A framed screen's title bar is the same all along, and a window far wider than the design carries it on unchanged
// to its sides: its gold rule runs on as one line, with no seam where the picture ends.
TEST(TitleBar, RunsOnAsItselfToTheWindowsSides) {
  Session game(test::Stage::defaultSize());
  game.enterAs();
  game.settle();
  ASSERT_TRUE(game.views().showPanel(PanelType::Bag));
  game.settle();
  engine::Node* panel = game.views().getPanel(PanelType::Bag);
  ASSERT_NE(panel, nullptr);
  std::vector<engine::Node*> pictures;
  collectExtended(*panel, pictures);
  engine::Node* bar = nullptr;
  for (engine::Node* picture : pictures) {
    if (picture->getContentSize().height < panel->getContentSize().height / 4) bar = picture;
  }
  ASSERT_NE(bar, nullptr) << "the bag has no title bar that goes on past its ends";
  engine::Director::getInstance().pause();
  game.resize({1600, 400});
  game.step();
  const Rect shown = engine::Director::getInstance().getVisibleRect();
  const Rect box = bar->getWorldBoundingBox();
  engine::Bitmap frame;
  {
    const Alone alone(game.scene(), *bar);
    frame = game.capture();
  }
  const float perPoint = frame.getWidth() / shown.size.width;
  const int left = static_cast<int>((box.getMinX() - shown.getMinX()) * perPoint);
  const int right = static_cast<int>((box.getMaxX() - shown.getMinX()) * perPoint);
  const int top = static_cast<int>((shown.getMaxY() - box.getMaxY()) * perPoint);
  const int bottom = static_cast<int>((shown.getMaxY() - box.getMinY()) * perPoint);
  ASSERT_GT(left, 8) << "the window shows nothing beside the bar";
  constexpr int kInside = 3;
  constexpr int kDrift = 3;
  int differing = 0;
  for (int y = top + 1; y < bottom - 1; ++y) {
    const Color atLeft = frame.at(left + kInside, y);
    const Color atRight = frame.at(right - 1 - kInside, y);
    for (int x = 0; x < left - 1; ++x) differing += channelGap(frame.at(x, y), atLeft) > kDrift;
    for (int x = right + 1; x < frame.getWidth(); ++x) differing += channelGap(frame.at(x, y), atRight) > kDrift;
  }
  EXPECT_EQ(differing, 0) << "pixels beside the bar that are not its own ends carried on";
  game.resize(test::Stage::defaultSize());
  game.step();
  engine::Director::getInstance().resume();
}

INSTANTIATE_TEST_SUITE_P(Screens, Bands, testing::Range(0, kGroups), [](const testing::TestParamInfo<int>& group) {
  return "group" + std::to_string(group.param);
});

}  // namespace
}  // namespace velmora::backdrop
