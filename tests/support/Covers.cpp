#include "tests/support/Covers.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <utility>
#include <vector>

#include "Classes/battle/display/effect/DamageBubble.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/screen/ShownCover.h"
#include "engine/core/Director.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Parallax.h"
#include "engine/scene/RectClip.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/Label.h"
#include "lumo/widget/ScaleImage.h"
#include "lumo/widget/ScrollView.h"
#include "lumo/widget/ShapeRect.h"
#include "lumo/widget/Widget.h"

namespace test {
namespace {

using engine::Node;
using engine::Rect;

Rect worldRect(const Node& node) { return node.getWorldBoundingBox(); }

Rect unite(const Rect& a, const Rect& b) {
  const float left = std::min(a.getMinX(), b.getMinX());
  const float bottom = std::min(a.getMinY(), b.getMinY());
  return {left, bottom, std::max(a.getMaxX(), b.getMaxX()) - left, std::max(a.getMaxY(), b.getMaxY()) - bottom};
}

/// A band is part of the cover that it draws on.
bool isBand(const Node& node) { return dynamic_cast<const velmora::ShownBands*>(node.getParent()) != nullptr; }

/// A colour layer, or a layout's plain fill: each must lie over the whole window on its own, as a dim or a mask does.
bool isShade(const Node& node) {
  return (dynamic_cast<const engine::ColorLayer*>(&node) != nullptr || dynamic_cast<const lumo::ShapeRect*>(&node)) &&
         !isBand(node);
}

bool isPicture(const Node& node) {
  // An image widget draws through a sprite of its own, which is the widget's picture and no other.
  if (dynamic_cast<const lumo::Image*>(node.getParent()) || isBand(node)) return false;
  return dynamic_cast<const engine::Sprite*>(&node) || dynamic_cast<const lumo::Image*>(&node) ||
         dynamic_cast<const lumo::ScaleImage*>(&node) || dynamic_cast<const engine::NineSlice*>(&node);
}

/// Its box, and those of the bands that draw it on.
Rect drawnBox(const Node& node) {
  Rect box = worldRect(node);
  for (const engine::Handle<Node>& child : node.getChildren()) {
    if (!dynamic_cast<const velmora::ShownBands*>(child.get())) continue;
    for (const engine::Handle<Node>& band : child->getChildren()) {
      if (band->isVisible()) box = unite(box, worldRect(*band));
    }
  }
  return box;
}

std::string describe(const Rect& box) {
  return "(" + std::to_string(static_cast<int>(std::lround(box.getMinX()))) + ", " +
         std::to_string(static_cast<int>(std::lround(box.getMinY()))) + ")-(" +
         std::to_string(static_cast<int>(std::lround(box.getMaxX()))) + ", " +
         std::to_string(static_cast<int>(std::lround(box.getMaxY()))) + ")";
}

std::string nameOf(const Node& node) {
  std::string name = typeid(node).name();
  if (const auto* image = dynamic_cast<const lumo::Image*>(&node)) name += " " + image->getSource();
  if (const auto* widget = dynamic_cast<const lumo::Widget*>(&node); widget && !widget->getId().empty()) {
    name += " #" + widget->getId();
  }
  return name;
}

/// The covers of one screen: its shades, each of which must lie over the whole window, and its backdrops, which do
/// so together, as a map's planes do, the sky of one over the ground of another.
struct Covers {
  std::vector<std::pair<const Node*, Rect>> shades;
  std::vector<std::pair<const Node*, Rect>> backdrops;
  /// Covers that lie in part beyond the design, as a curtain's halves or a fold do as they slide in: only the room
  /// beyond the design that they meet may they cover beyond themselves, and those that together lie over the design,
  /// as two halves closed, must together cover the window.
  std::vector<std::pair<const Node*, Rect>> pieces;
};

/// How much of the design the box lies over, each way.
engine::Size overTheDesign(const Rect& box) {
  const engine::Size design = engine::Director::getInstance().getWinSize();
  return {std::max(0.f, std::min(box.getMaxX(), design.width) - std::max(box.getMinX(), 0.f)),
          std::max(0.f, std::min(box.getMaxY(), design.height) - std::max(box.getMinY(), 0.f))};
}

void collect(const Node& node, bool shown, Covers& covers) {
  if (dynamic_cast<const velmora::ToastView*>(&node)) return;
  shown = shown && node.isVisible();
  const bool shade = isShade(node);
  if (shown && (shade || isPicture(node)) && node.getContentSize().width > 0) {
    const engine::Size design = engine::Director::getInstance().getWinSize();
    const Rect box = drawnBox(node);
    // A dim made a little narrower than a wide design is still a dim, as a backdrop is. A backdrop also lies over
    // the whole design one way, as the screens' own rule has it: a popup's frame as large as a backdrop, over its
    // dim, is none.
    const engine::Size backdrop = velmora::backdropSizeIn(design);
    const bool across = box.getMinX() <= 0.5f && box.getMaxX() >= design.width - 0.5f;
    const bool up = box.getMinY() <= 0.5f && box.getMaxY() >= design.height - 0.5f;
    if (box.size.width >= backdrop.width && box.size.height >= backdrop.height && (shade || across || up)) {
      // Judged by where it lies itself: its bands must not make a cover of what lies beyond the design.
      const engine::Size over = overTheDesign(worldRect(node));
      const bool whole = over.width >= backdrop.width - 0.5f && over.height >= backdrop.height - 0.5f;
      (!whole ? covers.pieces : shade ? covers.shades : covers.backdrops).emplace_back(&node, box);
    }
  }
  for (const engine::Handle<Node>& child : node.getChildren()) collect(*child, shown, covers);
}

bool spans(const Rect& box, const Rect& window) {
  return box.getMinX() <= window.getMinX() + 0.5f && box.getMinY() <= window.getMinY() + 0.5f &&
         box.getMaxX() >= window.getMaxX() - 0.5f && box.getMaxY() >= window.getMaxY() - 0.5f;
}

/// Points across the whole window, its edges among them, where the backdrops are looked for.
std::vector<engine::Vec2> samplesOf(const Rect& window) {
  constexpr int kSteps = 24;
  constexpr float kInside = 0.5f;
  std::vector<engine::Vec2> points;
  for (int i = 0; i <= kSteps; ++i) {
    for (int j = 0; j <= kSteps; ++j) {
      points.emplace_back(std::clamp(window.getMinX() + window.size.width * i / kSteps, window.getMinX() + kInside,
                                     window.getMaxX() - kInside),
                          std::clamp(window.getMinY() + window.size.height * j / kSteps, window.getMinY() + kInside,
                                     window.getMaxY() - kInside));
    }
  }
  return points;
}

/// Whether some part of the drawing of the backdrops lies over the point: a picture, or a band of it.
bool drawnOver(const std::vector<std::pair<const Node*, Rect>>& backdrops, engine::Vec2 point) {
  return std::ranges::any_of(backdrops, [point](const auto& backdrop) {
    const Node& node = *backdrop.first;
    if (worldRect(node).containsPoint(point)) return true;
    for (const engine::Handle<Node>& child : node.getChildren()) {
      if (!dynamic_cast<const velmora::ShownBands*>(child.get())) continue;
      for (const engine::Handle<Node>& band : child->getChildren()) {
        if (band->isVisible() && worldRect(*band).containsPoint(point)) return true;
      }
    }
    return false;
  });
}

/// Whether the pictures themselves, without their bands, lie over the point.
bool liesOver(const std::vector<std::pair<const Node*, Rect>>& covers, engine::Vec2 point) {
  return std::ranges::any_of(covers,
                             [point](const auto& cover) { return worldRect(*cover.first).containsPoint(point); });
}

/// A line for the first point of the window that the covers leave bare, when there is one.
std::string bareIn(const std::vector<std::pair<const Node*, Rect>>& covers, const char* what) {
  const Rect window = engine::Director::getInstance().getVisibleRect();
  for (const engine::Vec2 point : samplesOf(window)) {
    if (drawnOver(covers, point)) continue;
    return "\n  the " + std::string(what) + " of " + nameOf(*covers.front().first) + " and " +
           std::to_string(covers.size() - 1) + " more leave (" + std::to_string(std::lround(point.x)) + ", " +
           std::to_string(std::lround(point.y)) + ") bare in " + describe(window);
  }
  return {};
}

/// A line for each band of a piece that lies over the design: a cover drawn there before the piece has come in.
std::string bandsOverTheDesign(const std::vector<std::pair<const Node*, Rect>>& pieces) {
  constexpr float kSeam = 1;
  std::string found;
  for (const auto& [piece, box] : pieces) {
    for (const engine::Handle<Node>& child : piece->getChildren()) {
      if (!dynamic_cast<const velmora::ShownBands*>(child.get())) continue;
      for (const engine::Handle<Node>& band : child->getChildren()) {
        if (!band->isVisible()) continue;
        // The fade over the bands lies over the piece too: only what it draws beyond the piece counts.
        const Rect own = worldRect(*piece);
        const Rect drawn = worldRect(*band);
        const engine::Size over = overTheDesign(drawn);
        const Rect inDesign{std::max(drawn.getMinX(), 0.f), std::max(drawn.getMinY(), 0.f), over.width, over.height};
        const bool beyondThePiece =
            inDesign.getMinX() < own.getMinX() - kSeam || inDesign.getMinY() < own.getMinY() - kSeam ||
            inDesign.getMaxX() > own.getMaxX() + kSeam || inDesign.getMaxY() > own.getMaxY() + kSeam;
        if (over.width > kSeam && over.height > kSeam && beyondThePiece) {
          found += "\n  " + nameOf(*piece) + " at " + describe(worldRect(*piece)) + " has a band over the design at " +
                   describe(worldRect(*band));
        }
      }
    }
  }
  return found;
}

void check(const Covers& covers, std::string& found) {
  const Rect window = engine::Director::getInstance().getVisibleRect();
  for (const auto& [shade, box] : covers.shades) {
    if (!spans(box, window)) found += "\n  " + nameOf(*shade) + " at " + describe(box) + " of " + describe(window);
  }
  found += bandsOverTheDesign(covers.pieces);
  // A map's planes cover the window together, the sky of one over the ground of another, though one of them alone
  // may lie over less of the design than a backdrop does.
  if (!covers.backdrops.empty()) {
    std::vector<std::pair<const Node*, Rect>> all = covers.backdrops;
    all.insert(all.end(), covers.pieces.begin(), covers.pieces.end());
    found += bareIn(all, "backdrops");
    return;
  }
  const engine::Size design = engine::Director::getInstance().getWinSize();
  const bool closed = !covers.pieces.empty() && std::ranges::all_of(samplesOf(Rect({}, design)), [&](engine::Vec2 p) {
    return liesOver(covers.pieces, p);
  });
  if (closed) found += bareIn(covers.pieces, "pieces, closed,");
}

}  // namespace

std::string bareCovers(const engine::Node& root) {
  std::string found;
  // Each screen on its own: a scene, or a panel over it, whose backdrops must not leave to those beneath what they
  // leave bare.
  if (!dynamic_cast<const engine::Scene*>(&root)) {
    Covers covers;
    collect(root, true, covers);
    check(covers, found);
    return found;
  }
  for (const engine::Handle<Node>& screen : root.getChildren()) {
    Covers covers;
    collect(*screen, root.isVisible(), covers);
    check(covers, found);
  }
  return found;
}

namespace {

Rect overlap(const Rect& a, const Rect& b) {
  const float x = std::max(a.getMinX(), b.getMinX());
  const float y = std::max(a.getMinY(), b.getMinY());
  const float w = std::min(a.getMaxX(), b.getMaxX()) - x;
  const float h = std::min(a.getMaxY(), b.getMaxY()) - y;
  return w > 0 && h > 0 ? Rect(engine::Vec2{x, y}, engine::Size{w, h}) : Rect();
}

bool drawsItself(const Node& node) {
  if (dynamic_cast<const lumo::Image*>(node.getParent())) return false;  // an image widget's own sprite
  return dynamic_cast<const engine::Sprite*>(&node) || dynamic_cast<const lumo::Image*>(&node) ||
         dynamic_cast<const lumo::ScaleImage*>(&node) || dynamic_cast<const engine::NineSlice*>(&node) ||
         dynamic_cast<const lumo::Label*>(&node) || dynamic_cast<const engine::Label*>(&node);
}

/// `room` is what of the window the lists and clips that hold the node leave it.
void collectDrawn(const Node& node, Rect room, bool cover, std::vector<Drawn>& out) {
  if (!node.isVisible() || dynamic_cast<const velmora::ToastView*>(&node)) return;
  if (dynamic_cast<const velmora::ShownBands*>(&node)) return;  // counted with its picture
  if (dynamic_cast<const engine::Parallax*>(&node) || dynamic_cast<const engine::ColorLayer*>(&node)) cover = true;
  const engine::Size size = node.getContentSize();
  if (drawsItself(node) && size.width > 0 && size.height > 0) {
    const Rect own = worldRect(node);
    const Rect drawn = drawnBox(node);
    const bool extends = velmora::extendsToShown(node);
    const engine::Size backdrop = velmora::backdropSizeIn(engine::Director::getInstance().getWinSize());
    const bool backdropLike = own.size.width >= backdrop.width && own.size.height >= backdrop.height;
    out.push_back({&node, overlap(drawn, room), cover || extends || backdropLike});
  }
  if (const auto* list = dynamic_cast<const lumo::ScrollView*>(&node)) {
    room = overlap(room, list->getViewRect());
    // A list that runs through all of the window's height, as a shaft of floors does, shows more of its rows in a
    // taller window, as a map shows more of its scenery.
    const Rect shown = engine::Director::getInstance().getVisibleRect();
    if (room.getMinY() <= shown.getMinY() + 0.5f && room.getMaxY() >= shown.getMaxY() - 0.5f) cover = true;
  }
  if (const auto* clip = dynamic_cast<const engine::RectClip*>(&node)) {
    const Rect region = clip->getClippingRegion();
    const engine::Vec2 low = node.convertToWorldSpace(region.origin);
    const engine::Vec2 high = node.convertToWorldSpace({region.getMaxX(), region.getMaxY()});
    room = overlap(room, Rect(low, engine::Size{high.x - low.x, high.y - low.y}));
  }
  for (const engine::Handle<Node>& child : node.getChildren()) collectDrawn(*child, room, cover, out);
}

}  // namespace

std::vector<Drawn> drawnOf(const Node& screen) {
  std::vector<Drawn> drawn;
  collectDrawn(screen, engine::Director::getInstance().getVisibleRect(), false, drawn);
  return drawn;
}

std::string nameOfDrawn(const Node& node) {
  std::string name = nameOf(node);
  if (const auto* label = dynamic_cast<const lumo::Label*>(&node)) name += " \"" + label->getString() + "\"";
  for (const Node* at = node.getParent(); at; at = at->getParent()) {
    if (const auto* widget = dynamic_cast<const lumo::Widget*>(at); widget && !widget->getId().empty()) {
      return name + " in #" + widget->getId();
    }
  }
  return name;
}

std::string shownBeyondTheDesign(const Node& screen) {
  // A little overhang at the design's edge is a frame's rim or a badge's, no fold.
  constexpr float kOverhang = 4;
  const float height = engine::Director::getInstance().getWinSize().height;
  std::string found;
  for (const Drawn& one : drawnOf(screen)) {
    if (one.cover || one.box.size.width <= 0) continue;
    if (one.box.getMinY() < -kOverhang || one.box.getMaxY() > height + kOverhang) {
      found += "\n  " + nameOfDrawn(*one.node) + " at " + describe(one.box);
    }
  }
  return found;
}

bool aNumberIsCut(const Node& root) {
  if (!root.isVisible()) return false;
  if (dynamic_cast<const velmora::DamageBubble*>(&root)) {
    const Rect window = engine::Director::getInstance().getVisibleRect();
    return std::ranges::any_of(root.getChildren(), [&window](const engine::Handle<Node>& number) {
      if (!number->isVisible() || number->getDisplayedOpacity() == 0) return false;
      const Rect box = worldRect(*number);
      return box.getMinX() < window.getMinX() - 0.5f || box.getMaxX() > window.getMaxX() + 0.5f ||
             box.getMaxY() > window.getMaxY() + 0.5f;
    });
  }
  return std::ranges::any_of(root.getChildren(),
                             [](const engine::Handle<Node>& child) { return aNumberIsCut(*child); });
}

}  // namespace test
