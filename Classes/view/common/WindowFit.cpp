#include "Classes/view/common/WindowFit.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "Classes/view/common/screen/ShownCover.h"
#include "engine/core/Director.h"
#include "engine/core/Services.h"
#include "engine/scene/Node.h"
#include "engine/scene/Parallax.h"
#include "engine/scene/Sprite.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/ScrollView.h"

namespace velmora {
namespace {

bool sameSize(Size a, Size b) { return std::abs(a.width - b.width) < 0.5f && std::abs(a.height - b.height) < 0.5f; }

/// The anchor that the position stands for.
Vec2 effectiveAnchor(const Node& node) {
  return node.isIgnoreAnchorPointForPosition() ? Vec2() : node.getAnchorPoint();
}

Vec2 scaleOf(const Node& node) { return {node.getScaleX(), node.getScaleY()}; }

/// The node's box in its parent as it stands unturned: one that spins or rocks, as the dice board's ready mark does, is
/// placed by where it stands, and not by the corners that its turn sweeps out, which change as it turns.
Rect unturnedBox(const Node& node) {
  if (node.getRotationSkewX() == 0 && node.getRotationSkewY() == 0) return node.getBoundingBox();
  const Vec2 scale = scaleOf(node);
  const Vec2 pivot = node.getAnchorPointInPoints();
  const Vec2 lift = node.isIgnoreAnchorPointForPosition() ? pivot : Vec2();
  const Vec2 origin = node.getPosition() + lift - Vec2{pivot.x * scale.x, pivot.y * scale.y};
  return engine::Transform{scale.x, 0, 0, scale.y, origin.x, origin.y}.apply(Rect({}, node.getContentSize()));
}

/// Scroll views place their own content, which scrolls; a parallax's planes lie in the coordinates of the map that
/// it scrolls, which its screen lays out itself; a picture widget stretches its picture over whatever size it has; the
/// bands that draw a picture on to the window's edges lay themselves.
bool placesItsOwnChildren(const Node& node) {
  return dynamic_cast<const lumo::ScrollView*>(&node) != nullptr || dynamic_cast<const engine::Parallax*>(&node) ||
         dynamic_cast<const lumo::Image*>(&node) || dynamic_cast<const ShownBands*>(&node);
}

bool isPicture(const Node& node) {
  return dynamic_cast<const engine::Sprite*>(&node) != nullptr || dynamic_cast<const lumo::Image*>(&node) != nullptr;
}

bool covers(const Rect& box, Size extent) {
  return box.getMinX() <= 0.5f && box.getMinY() <= 0.5f && box.getMaxX() >= extent.width - 0.5f &&
         box.getMaxY() >= extent.height - 0.5f;
}

/// What a node was when the fit began.
struct Was {
  Size size;
  Rect box;  ///< in its parent
  Vec2 position;
  Vec2 scale;
};

using Before = std::unordered_map<const Node*, Was>;

/// A group at the origin without a size of its own, whose children are placed in its parent's terms.
bool isBareGroup(const Node& node, const Was& was) {
  return was.size.width == 0 && was.size.height == 0 && was.position == Vec2() && was.scale == Vec2(1, 1) &&
         node.getChildrenCount() > 0;
}

/// The size of the layout that the widget wraps: a widget at its origin that was as large as it, whose size its code
/// took, as a page made from a layout file of its own does. Such a widget is as large as its layout, not as its parent.
/// One that follows its content, as a row showing a single child does, is as large as that child only because of it,
/// and must stay free to follow it.
std::optional<Size> wrappedLayout(const Node& node, const Was& was, const Before& before) {
  const auto* widget = dynamic_cast<const lumo::Widget*>(&node);
  if (!widget) return std::nullopt;
  const Size requested = widget->getRequestedSize();
  if (requested.width < 0 || requested.height < 0) return std::nullopt;
  for (const Handle<Node>& child : node.getChildren()) {
    const auto noted = before.find(child.get());
    if (noted != before.end() && dynamic_cast<const lumo::Widget*>(child.get()) && noted->second.position == Vec2() &&
        sameSize(noted->second.size, was.size)) {
      return child->getContentSize();
    }
  }
  return std::nullopt;
}

/// The first pass: every node's size and place, before anything moves.
void note(const Node& node, Before& before) {
  before[&node] = {node.getContentSize(), unturnedBox(node), node.getPosition(), scaleOf(node)};
  for (const Handle<Node>& child : node.getChildren()) note(*child, before);
}

/// The second pass reads the layouts' window-sized attributes again, which depend on the design size alone. A node
/// that took its size from its layout's root takes the root's new size.
void readAgain(Node& node, const Before& before) {
  const auto noted = before.find(&node);
  if (noted == before.end()) return;  // made as the layouts were read again: a grid's new cell, say
  if (auto* widget = dynamic_cast<lumo::Widget*>(&node)) widget->readWindowAttributesAgain();
  for (const Handle<Node>& child : node.getChildren()) readAgain(*child, before);
  if (dynamic_cast<lumo::Widget*>(&node)) return;
  const Size own = noted->second.size;
  for (const Handle<Node>& child : node.getChildren()) {
    const auto rootNoted = before.find(child.get());
    if (rootNoted == before.end()) continue;
    const Size root = rootNoted->second.size;
    if (dynamic_cast<lumo::Widget*>(child.get()) && child->getPosition() == Vec2() && sameSize(root, own) &&
        !sameSize(child->getContentSize(), root)) {
      node.setContentSize(child->getContentSize());
      break;
    }
  }
}

/// Where the start of a box that lay from `start` to `end` in an extent of `before`, and is `length` long now, goes in
/// an extent of `now`. Unless it spans the extent, the box keeps its distance to whichever is nearest of the two ends
/// and the middle.
float placeAlong(float start, float end, float length, float anchor, float before, float now) {
  const float growth = now - before;
  // What grew or shrank with the extent keeps its start; a backdrop that kept its size keeps the point it stands on.
  if (end - start >= before - 1) return start + (growth - (length - (end - start))) * anchor;
  const float toStart = start;
  const float toEnd = before - end;
  const float toMiddle = std::abs((start + end) / 2 - before / 2);
  if (toStart <= toEnd && toStart < toMiddle) return start;
  if (toEnd < toStart && toEnd < toMiddle) return now - toEnd - length;
  return (start + end) / 2 + growth / 2 - length / 2;
}

/// Where the start of the box of a node goes that grows by `growth` with its parent, as large as it, but is drawn at
/// another scale about `pivot`: what it would be unscaled keeps its start, and the box lies the same share of the way
/// in from it. Its box was `length` long from `start`, and is `now` long.
float drawnScaled(float start, float length, float now, float pivot, float growth) {
  return start + (growth - (now - length)) * pivot;
}

/// The length, in an extent of `now`, of a box that lay from `start` to `end` in an extent of `before`. One that ran
/// from an end of the extent to a band at the other, and so over most of it, as a body below a title bar does, keeps
/// that band and grows or shrinks with the extent; any other keeps its length.
float keepingBand(float start, float end, float before, float now) {
  const float length = end - start;
  const bool fromAnEnd = start <= 0.5f || end >= before - 0.5f;
  if (!fromAnEnd || length * 2 <= before || length >= before - 0.5f) return length;
  return std::max(0.f, length + now - before);
}

/// What a backdrop covers in an extent of a design: all of it, and over an extent that fills the design all that the
/// window shows, which a window of another shape makes larger than the design.
Size coverage(Size extent, Size design, const Rect& shown) {
  if (!sameSize(extent, design)) return extent;
  return {std::max(extent.width, shown.size.width), std::max(extent.height, shown.size.height)};
}

bool spans(const Rect& box, Size extent) {
  return box.size.width >= extent.width - 0.5f && box.size.height >= extent.height - 0.5f;
}

/// A backdrop is as large as it was in the size it was laid out for, and larger where it must be to cover what it
/// covered there: its parent, and all that the window shows when it covered that too.
void keepCovering(Node& picture, Size target, const Rect& home, Vec2 homeScale) {
  if (home.size.width <= 0 || home.size.height <= 0) return;
  const float grow = std::max({1.f, target.width / home.size.width, target.height / home.size.height});
  const Vec2 scale = homeScale * grow;
  if (picture.getScaleX() != scale.x) picture.setScaleX(scale.x);
  if (picture.getScaleY() != scale.y) picture.setScaleY(scale.y);
}

}  // namespace

/// One fit of a screen: what every node was when it began, and the homes it places them from.
struct WindowFit::Pass {
  WindowFit& fit;
  Size designBefore;
  Before before;

  /// The node's home; where the node is not as the last fit left it, where it stands now, in the size that its
  /// parent had before this fit.
  Home& homeOf(Node& node, const Was& was, Size parent) {
    Home& home = fit.homes_[&node];
    const bool asLeft = home.node.get() == &node && was.position == home.leftAt && was.size == home.leftSize &&
                        was.scale == home.leftScale;
    if (!asLeft) {
      home = {&node,
              parent,
              was.box,
              was.size,
              was.scale,
              isBareGroup(node, was),
              spans(was.box, coverage(parent, designBefore, fit.shown_))};
    }
    return home;
  }

  void placeChildren(Node& parent, Size parentBefore, Size parentNow) {
    if (placesItsOwnChildren(parent)) return;
    for (const Handle<Node>& child : parent.getChildren()) place(*child, parentBefore, parentNow);
    if (auto* widget = dynamic_cast<lumo::Widget*>(&parent)) widget->relayoutByChildrenChanges();
  }

  /// From the screen down: each node is sized and placed in its parent's new size, from its home.
  void place(Node& node, Size parentBefore, Size parentNow) {
    const auto noted = before.find(&node);
    if (noted == before.end()) return;  // came while the window changed
    if (auto* own = dynamic_cast<FollowsWindow*>(&node)) return own->followWindow();
    const Was& was = noted->second;
    const Home& home = homeOf(node, was, parentBefore);
    if (home.bare) return placeChildren(node, parentBefore, parentNow);

    auto* widget = dynamic_cast<lumo::Widget*>(&node);
    const bool boxed = widget && widget->isParentLinearLayout();  // the row or column places it
    const bool sizedByParent =
        widget && (widget->hasWindowAttributes() || lumo::Widget::isSet(widget->getPercentWidth()) ||
                   lumo::Widget::isSet(widget->getPercentHeight()));
    const bool sizedByLayout = sizedByParent || (widget && widget->isSizedByLayout());
    const std::optional<Size> layout = sizedByLayout ? std::nullopt : wrappedLayout(node, was, before);
    if (layout) {
      if (!sameSize(node.getContentSize(), *layout)) node.setContentSize(*layout);
    } else if (!boxed && !sizedByLayout && !isPicture(node) && home.scale == Vec2(1, 1)) {
      // A layer that filled its parent, across or up or both, as one made for its size is.
      const bool across = std::abs(home.size.width - home.parent.width) < 0.5f;
      const bool up = std::abs(home.size.height - home.parent.height) < 0.5f;
      Size size{across ? parentNow.width : home.size.width, up ? parentNow.height : home.size.height};
      if (across && !up) {
        size.height = keepingBand(home.box.getMinY(), home.box.getMaxY(), home.parent.height, parentNow.height);
      }
      if (up && !across) {
        size.width = keepingBand(home.box.getMinX(), home.box.getMaxX(), home.parent.width, parentNow.width);
      }
      if ((across || up) && !sameSize(node.getContentSize(), size)) node.setContentSize(size);
    }
    if (widget && !boxed) widget->updateSizeFromParent(parentNow);
    // A backdrop that its layout sizes by its parent or the window has, once sized again, the size that it opens
    // with: it is not grown as well.
    // One that goes on past its edges to the window's covers it by that, at its own size. One grown to cover the
    // window grows again for it: from its own size, not from the one that it grew to for the window it opened in.
    const bool grown = growsToShown(node);
    if (grown) growToShown(node);
    const bool covering =
        !grown && isPicture(node) && !sizedByParent && !extendsToShown(node) && covers(home.box, home.parent);
    if (covering && scaleOf(node) != home.scale) {
      node.setScaleX(home.scale.x);
      node.setScaleY(home.scale.y);
    }

    if (!boxed) {
      const bool requestsX =
          widget && (lumo::Widget::isSet(widget->getLeft()) || lumo::Widget::isSet(widget->getRight()) ||
                     lumo::Widget::isSet(widget->getPercentX()));
      const bool requestsY =
          widget && (lumo::Widget::isSet(widget->getBottom()) || lumo::Widget::isSet(widget->getTop()) ||
                     lumo::Widget::isSet(widget->getPercentY()));
      const bool fixed = widget && widget->hasWindowAttributes();
      // A widget as large as its parent by its share of it, and drawn at another scale about its anchor (a board drawn
      // smaller about the middle), grows with it as it does when laid out: not its box, but what it would be unscaled.
      const bool sizedAcross = widget && home.scale.x != 1 && lumo::Widget::isSet(widget->getPercentWidth()) &&
                               home.size.width >= home.parent.width - 0.5f;
      const bool sizedUp = widget && home.scale.y != 1 && lumo::Widget::isSet(widget->getPercentHeight()) &&
                           home.size.height >= home.parent.height - 0.5f;
      if (widget) widget->updateRelativePositionFromParent(parentNow);
      const Rect box = unturnedBox(node);
      const Vec2 anchor = effectiveAnchor(node);
      Vec2 shift;
      if (!requestsX && !fixed) {
        shift.x = (sizedAcross ? drawnScaled(home.box.getMinX(), home.box.size.width, box.size.width,
                                             node.getAnchorPoint().x, parentNow.width - home.parent.width)
                               : placeAlong(home.box.getMinX(), home.box.getMaxX(), box.size.width, anchor.x,
                                            home.parent.width, parentNow.width)) -
                  box.getMinX();
      }
      if (!requestsY && !fixed) {
        shift.y = (sizedUp ? drawnScaled(home.box.getMinY(), home.box.size.height, box.size.height,
                                         node.getAnchorPoint().y, parentNow.height - home.parent.height)
                           : placeAlong(home.box.getMinY(), home.box.getMaxY(), box.size.height, anchor.y,
                                        home.parent.height, parentNow.height)) -
                  box.getMinY();
      }
      if (shift.x != 0 || shift.y != 0) {
        const Vec2 to = node.getPosition() + shift;
        if (widget) {
          // A widget keeps an absolute request, moved.
          if (shift.x != 0) widget->setX(to.x);
          if (shift.y != 0) widget->setY(to.y);
        } else {
          node.setPosition(to);
        }
      }
    }
    if (covering) {
      const engine::Director& director = engine::director();
      const Size target =
          home.coveredShown ? coverage(parentNow, director.getWinSize(), director.getVisibleRect()) : parentNow;
      keepCovering(node, target, home.box, home.scale);
    }

    placeChildren(node, was.size, node.getContentSize());
  }

  /// What the fit left, to know the nodes again next time.
  void remember(const Node& node) {
    if (!placesItsOwnChildren(node)) {
      for (const Handle<Node>& child : node.getChildren()) remember(*child);
    }
    const auto home = fit.homes_.find(&node);
    if (home == fit.homes_.end()) return;
    home->second.leftAt = node.getPosition();
    home->second.leftSize = node.getContentSize();
    home->second.leftScale = scaleOf(node);
  }
};

WindowFit::WindowFit() : shown_(engine::director().getVisibleRect()) {}

void WindowFit::refit(Node& screen, Size before) {
  std::erase_if(homes_, [](const auto& entry) { return entry.second.node.get() != entry.first; });
  Pass pass{*this, before, {}};
  note(screen, pass.before);
  readAgain(screen, pass.before);
  const Size now = engine::director().getWinSize();
  const Was& was = pass.before.at(&screen);
  // The screen's own home is the design that it was laid out for; one that filled it fills the design now.
  const Home& home = pass.homeOf(screen, was, before);
  if (sameSize(home.size, home.parent) && !sameSize(screen.getContentSize(), now)) screen.setContentSize(now);
  pass.placeChildren(screen, was.size, screen.getContentSize());
  pass.remember(screen);
  shown_ = engine::director().getVisibleRect();
}

}  // namespace velmora
