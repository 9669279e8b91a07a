// A new account led through the first chapter's guides while the window changes shape under every step: each step,
// shown at one size, is followed at another, and must stand there as the same step loaded at that size does.
#include <cmath>
#include <cstdio>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/StencilClip.h"
#include "tests/journeys/firsthour/GuidedPlay.h"

namespace velmora {
namespace {

/// Wide and low, the narrow window of the design's height, wide, narrower than the design, and the design; each step
/// is followed at the next of them.
constexpr engine::Size kSizes[] = {{1301, 517}, {960, 640}, {1400, 600}, {800, 600}, {1136, 640}};

/// One part of a step as it is drawn: whether it shows, where its anchor stands in the window, and its turn.
struct Part {
  std::string name;
  bool shown = false;
  Vec2 at;
  float rotation = 0;
};

/// The step's hole (its touch square and its picture), its ring, arrow, text and shade, as they stand now. The ring
/// and the hole are told by where they stand and the scale that they breathe about, not by their breath.
std::vector<Part> partsOf(NewbieLayer& layer) {
  const auto shows = [&layer](const engine::Node* node) {
    for (; node && node != &layer; node = node->getParent()) {
      if (!node->isVisible()) return false;
    }
    return node == &layer;
  };
  const auto part = [&](const std::string& name, const engine::Node* node) {
    if (!node || !node->getParent()) return Part{name + " (missing)"};
    return Part{name, shows(node), node->getParent()->convertToWorldSpace(node->getPosition()), node->getRotation()};
  };
  // A step that points at nothing keeps the touch square of the one before, where no touch is looked at.
  const bool pointsSomewhere = layer.getFocusNode() || layer.getRow()->getPosition() != Vec2();
  const engine::Rect hole = layer.getFocusRect();
  std::vector<Part> parts{{"touch square", pointsSomewhere, {hole.getMinX(), hole.getMinY()}},
                          {"touch square's far corner", pointsSomewhere, {hole.getMaxX(), hole.getMaxY()}},
                          {"ring's scale", true, layer.getRing().scale},
                          part("ring", layer.find("imgGlow")),
                          part("arrow", layer.find("imgArr")),
                          part("text box", layer.find("boxDialogue"))};
  // The tap hint bobs in the text box.
  const engine::Node* hint = layer.find("imgClick");
  parts.push_back({"tap hint", hint && shows(hint)});
  if (const lumo::Widget* clip = layer.find("clipview")) {
    for (const engine::Node* child : clip->getChildren()) {
      const auto* stencil = dynamic_cast<const engine::StencilClip*>(child);
      if (const engine::Node* picture = stencil ? stencil->getStencil() : nullptr) {
        parts.push_back(
            {"hole", shows(child) && picture->isVisible(), child->convertToWorldSpace(picture->getPosition())});
      }
    }
  }
  const engine::Node* shade = layer.find("clipMask");
  parts.push_back(part("shade", shade));
  if (shade) {
    const Size size = shade->getContentSize();
    parts.push_back({"shade's far corner", shows(shade), shade->convertToWorldSpace({size.width, size.height})});
  }
  return parts;
}

std::string describe(const Part& part) {
  if (!part.shown) return "hidden";
  char text[96];
  std::snprintf(text, sizeof text, "(%.1f, %.1f) turned %.1f", part.at.x, part.at.y, part.rotation);
  return text;
}

/// What differs between the parts of the step on screen and those of the same step loaded now, a line a part. A part
/// hidden in both may stand anywhere.
std::string differences(const std::vector<Part>& after, const std::vector<Part>& loaded) {
  std::string found;
  for (size_t i = 0; i < after.size() && i < loaded.size(); ++i) {
    const Part& is = after[i];
    const Part& fresh = loaded[i];
    const bool same =
        is.shown == fresh.shown &&
        (!is.shown || (is.at.distance(fresh.at) <= 0.5f && std::abs(is.rotation - fresh.rotation) < 0.5f));
    if (!same) found += "\n    " + is.name + " " + describe(is) + ", loaded here " + describe(fresh);
  }
  return found;
}

class ResizedGuides : public GuidedPlay {
 protected:
  ResizedGuides() : GuidedPlay(kSizes[std::size(kSizes) - 1]) { shots_ = "resizedguides"; }

  /// The same step loaded now, at this size, over the same screen, by an overlay of its own: the one on screen keeps
  /// out of its way while it looks at what lies beneath.
  std::vector<Part> loadedNow(NewbieLayer& layer) {
    const Handle<NewbieLayer> fresh = NewbieLayer::create();
    engine::Node* parent = layer.getParent();
    if (!fresh || !parent) return {};
    layer.setVisible(false);
    fresh->setPosition(layer.getPosition());
    parent->addChild(fresh, layer.getLocalZOrder());
    fresh->setVisible(true);
    fresh->load(static_cast<uint32_t>(layer.getRow()->getId()), const_cast<engine::Node*>(layer.getFocusNode()));
    std::vector<Part> parts = partsOf(*fresh);
    fresh->removeFromParent();
    layer.setVisible(true);
    return parts;
  }

  /// Shown at the size that the window has, the step is read, and then the window changes to the next size before
  /// the player follows it.
  void resizeUnder(NewbieLayer& layer) {
    const int row = layer.getRow()->getId();
    if (row == lastResized_) return;
    const Handle<NewbieLayer> alive = &layer;
    wait(0.5f);
    if (guideStep() != &layer || layer.getRow()->getId() != row) return;
    lastResized_ = row;

    const engine::Size from = engine::director().getFrameSize();
    const engine::Size to = kSizes[turns_++ % std::size(kSizes)];
    resize(to);
    const std::string sizes = std::to_string(int(from.width)) + "x" + std::to_string(int(from.height)) + " to " +
                              std::to_string(int(to.width)) + "x" + std::to_string(int(to.height));
    ++resized_;
    const std::vector<Part> after = partsOf(layer);
    if (const std::string moved = differences(after, loadedNow(layer)); !moved.empty()) {
      elsewhere_.push_back(std::to_string(row) + " from " + sizes + ":" + moved);
    }
    const engine::Node* shade = layer.find("clipMask");
    const engine::Rect window = engine::director().getVisibleRect();
    const engine::Rect dimmed = shade ? worldBounds(*shade) : engine::Rect();
    if (shade && isShown(shade) &&
        (dimmed.getMinX() > window.getMinX() + 0.5f || dimmed.getMinY() > window.getMinY() + 0.5f ||
         dimmed.getMaxX() < window.getMaxX() - 0.5f || dimmed.getMaxY() < window.getMaxY() - 0.5f)) {
      uncovered_.push_back(std::to_string(row) + " from " + sizes);
    }
  }

  int lastResized_ = 0;
  size_t turns_ = 0;
  int resized_ = 0;
  /// The steps that stood otherwise after the window changed than the same step loaded at the new size.
  std::vector<std::string> elsewhere_;
  /// The steps whose shade left some of the window undimmed after it changed.
  std::vector<std::string> uncovered_;
};

TEST_F(ResizedGuides, EveryStepOfTheFirstChapterFollowedAtAnotherSizeThanItWasShownAt) {
  startAndCreateTheRole();
  beforeFollowing_ = [this](NewbieLayer& layer) { resizeUnder(layer); };
  const bool ended = playThroughTheGuides(3600);
  std::printf("%d steps followed at another size than they were shown at\n", resized_);
  std::string lines;
  for (const std::string& line : elsewhere_) lines += "\n  " + line;
  EXPECT_EQ(lines, "") << "each step stands after a resize as it is loaded at the new size";
  ASSERT_TRUE(ended);
  for (const int guide : {10101, 10201, 10301, 10401, 10501, 10601, 10701, 10801, 11301, 11101, 11201,
                          10901, 11001, 11501, 11601, 12101, 11401, 12201, 11701, 11801, 11901, 12001}) {
    EXPECT_TRUE(rowsSeen_.contains(guide)) << guide;
    EXPECT_TRUE(guideDone(guide)) << guide;
  }
  EXPECT_EQ(guidesThatGaveWay(), std::vector<std::string>());
  EXPECT_EQ(holesBeside_, std::set<std::string>()) << "a step points at the widget that it names after a resize";
  EXPECT_EQ(uncovered_, std::vector<std::string>()) << "the shade dims the whole window after a resize";
  std::set<std::string> offTheWindow;
  for (const std::string& line : ringsAndArrows_) {
    if (line.find("past the window's edge") != std::string::npos) offTheWindow.insert(line);
  }
  EXPECT_EQ(offTheWindow, std::set<std::string>()) << "a step's ring and arrow stay in the window";
}

}  // namespace
}  // namespace velmora
