#include "Classes/view/common/WindowFit.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/Services.h"
#include "engine/scene/Node.h"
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

/// Scroll views place their own content, which scrolls.
bool placesItsOwnChildren(const Node& node) { return dynamic_cast<const lumo::ScrollView*>(&node) != nullptr; }

/// A group at the origin without a size of its own, whose children are placed in its parent's terms.
bool isBareGroup(const Node& node) {
  return node.getContentSize().width == 0 && node.getContentSize().height == 0 && node.getPosition() == Vec2() &&
         node.getScaleX() == 1 && node.getScaleY() == 1 && node.getChildrenCount() > 0;
}

bool isPicture(const Node& node) {
  return dynamic_cast<const engine::Sprite*>(&node) != nullptr || dynamic_cast<const lumo::Image*>(&node) != nullptr;
}

bool covers(const Rect& box, Size extent) {
  return box.getMinX() <= 0.5f && box.getMinY() <= 0.5f && box.getMaxX() >= extent.width - 0.5f &&
         box.getMaxY() >= extent.height - 0.5f;
}

/// What a node was before the window changed.
struct Was {
  Size size;
  Rect box;  ///< in its parent
};

using Before = std::unordered_map<const Node*, Was>;

/// The first pass: notes every node's size and place, then reads the layouts' window-sized attributes again, which
/// depend on the design size alone. A node that took its size from its layout's root takes the root's new size.
void readAgain(Node& node, Before& before) {
  before[&node] = {node.getContentSize(), node.getBoundingBox()};
  if (auto* widget = dynamic_cast<lumo::Widget*>(&node)) widget->readWindowAttributesAgain();
  for (const Handle<Node>& child : node.getChildren()) readAgain(*child, before);
  if (dynamic_cast<lumo::Widget*>(&node)) return;
  for (const Handle<Node>& child : node.getChildren()) {
    const Was& root = before[child.get()];
    if (dynamic_cast<lumo::Widget*>(child.get()) && child->getPosition() == Vec2() &&
        sameSize(root.size, before[&node].size) && !sameSize(child->getContentSize(), root.size)) {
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

/// A backdrop grows, never shrinks, to cover its parent as it did; over a parent that fills the design, all that the
/// window shows, which a window of another shape makes larger than the design.
void keepCovering(Node& picture, Size now) {
  const Rect box = picture.getBoundingBox();
  if (box.size.width <= 0 || box.size.height <= 0) return;
  Size target = now;
  if (sameSize(now, engine::director().getWinSize())) {
    const Size shown = engine::director().getVisibleRect().size;
    target = {std::max(now.width, shown.width), std::max(now.height, shown.height)};
  }
  const float grow = std::max({1.f, target.width / box.size.width, target.height / box.size.height});
  if (grow <= 1) return;
  picture.setScaleX(picture.getScaleX() * grow);
  picture.setScaleY(picture.getScaleY() * grow);
}

void place(Node& node, Size parentBefore, Size parentNow, const Before& before);

void placeChildren(Node& parent, Size before, Size now, const Before& was) {
  if (placesItsOwnChildren(parent)) return;
  for (const Handle<Node>& child : parent.getChildren()) place(*child, before, now, was);
  if (auto* widget = dynamic_cast<lumo::Widget*>(&parent)) widget->relayoutByChildrenChanges();
}

/// The second pass, from the screen down: each node is sized and placed in its parent's new size.
void place(Node& node, Size parentBefore, Size parentNow, const Before& before) {
  const auto noted = before.find(&node);
  if (noted == before.end()) return;  // came while the window changed
  const Was& was = noted->second;
  if (isBareGroup(node)) return placeChildren(node, parentBefore, parentNow, before);

  auto* widget = dynamic_cast<lumo::Widget*>(&node);
  const bool boxed = widget && widget->isParentLinearLayout();  // the row or column places it
  const bool sizedByLayout =
      widget && (widget->hasWindowAttributes() || lumo::Widget::isSet(widget->getPercentWidth()) ||
                 lumo::Widget::isSet(widget->getPercentHeight()));
  if (!boxed && !sizedByLayout && !isPicture(node) && sameSize(was.size, parentBefore) && node.getScaleX() == 1 &&
      node.getScaleY() == 1) {
    node.setContentSize(parentNow);  // a layer that filled its parent
  }
  if (widget && !boxed) widget->updateSizeFromParent(parentNow);

  if (!boxed) {
    const bool requestsX =
        widget && (lumo::Widget::isSet(widget->getLeft()) || lumo::Widget::isSet(widget->getRight()) ||
                   lumo::Widget::isSet(widget->getPercentX()));
    const bool requestsY =
        widget && (lumo::Widget::isSet(widget->getBottom()) || lumo::Widget::isSet(widget->getTop()) ||
                   lumo::Widget::isSet(widget->getPercentY()));
    const bool fixed = widget && widget->hasWindowAttributes();
    if (widget) widget->updateRelativePositionFromParent(parentNow);
    const Rect box = node.getBoundingBox();
    const Vec2 anchor = effectiveAnchor(node);
    Vec2 shift;
    if (!requestsX && !fixed) {
      shift.x = placeAlong(was.box.getMinX(), was.box.getMaxX(), box.size.width, anchor.x, parentBefore.width,
                           parentNow.width) -
                box.getMinX();
    }
    if (!requestsY && !fixed) {
      shift.y = placeAlong(was.box.getMinY(), was.box.getMaxY(), box.size.height, anchor.y, parentBefore.height,
                           parentNow.height) -
                box.getMinY();
    }
    if (std::abs(shift.x) >= 0.01f || std::abs(shift.y) >= 0.01f) {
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
  if (isPicture(node) && !sameSize(parentBefore, parentNow) && covers(was.box, parentBefore)) {
    keepCovering(node, parentNow);
  }

  if (!sameSize(was.size, node.getContentSize()) || !sameSize(parentBefore, parentNow)) {
    placeChildren(node, was.size, node.getContentSize(), before);
  }
}

}  // namespace

void refitToWindow(Node& screen, Size before) {
  const Size now = engine::director().getWinSize();
  if (sameSize(before, now)) return;
  Before was;
  readAgain(screen, was);
  const Size own = was[&screen].size;
  if (sameSize(own, before) && !sameSize(screen.getContentSize(), now)) screen.setContentSize(now);
  placeChildren(screen, own, screen.getContentSize(), was);
}

}  // namespace velmora
