/*
 * Works out the room that percent-sized children share, then places the children inside the box.
 * calcVirtualSize sums up what the children need on each axis and stores the results; percent
 * children must have been given their sizes before doLayout, which reads current sizes only. Row,
 * column and tile layouts measure the content, settle the box's size and align the content's area
 * in it. Absolute layout just returns the stored room, so there calcVirtualSize must have run
 * first.
 */
#include "lumo/layout/Layout.h"

#include <algorithm>

#include "lumo/layout/Flow.h"
#include "lumo/widget/Widget.h"

namespace lumo {
namespace {

/// What the children need on one axis.
struct Demand {
  float fixed = 0;    ///< taken by the children whose size is no percentage
  float percent = 0;  ///< summed over the others
  int percentCount = 0;

  /// `stacked` children follow each other on this axis; others overlap.
  void add(float percentSize, float length, bool stacked, float gap) {
    // A percent child's current length is ignored, since that length is itself a share of the
    // result.
    if (Widget::isSet(percentSize)) {
      percent += percentSize;
      ++percentCount;
    } else {
      fixed = stacked ? flow::extend(fixed, gap, length) : std::max(fixed, length);
    }
  }

  /// The room along a row or column, in which each percent child is charged one gap.
  float leftOver(float requested, float padding, float gap) const {
    // Two fixed children of 60 with a gap of 10 take 130; in a box of 300 with padding 20 and one
    // percent child, 300 - 20 - 130 - 10 leaves 140. A box that follows its content has no spare
    // room to share.
    return requested < 0 ? 0 : std::max(0.f, requested - padding - fixed - percentCount * gap);
  }

  /// The room across a row or column.
  float inner(float requested, float padding) const {
    return requested < 0 ? fixed : std::max(0.f, requested - padding);
  }
};

/// How much room a freely placed child needs on one axis. A percent position fits any room.
float reach(float length, float nearEdge, float fromFarEdge, float percentPosition) {
  // A distance from the far edge wins over the position: length 50 with 30 from the far edge needs
  // 80, wherever the child stands now.
  if (Widget::isSet(fromFarEdge)) return length + fromFarEdge;
  return Widget::isSet(percentPosition) ? length : length + nearEdge;
}

Size reachOf(const Widget& child) {
  const Size size = child.getContentSize();
  const Vec2 anchor = child.getRealAnchor();
  const Vec2 corner = child.getPosition() - Vec2(anchor.x * size.width, anchor.y * size.height);
  return {reach(size.width, corner.x, child.getRight(), child.getPercentX()),
          reach(size.height, corner.y, child.getTop(), child.getPercentY())};
}

}  // namespace

Size Layout::calcVirtualSize(const Widgets& children, Size requested) {
  Demand width;
  Demand height;
  for (Widget* child : children) {
    if (!child->isVisible()) continue;
    const Size size = type_ == LayoutType::Absolute ? reachOf(*child) : flow::itemOf(*child).size;
    // Lengths add up only along the row or column; across it, and on both axes of tiles and
    // absolute boxes, the largest counts.
    width.add(child->getPercentWidth(), size.width, type_ == LayoutType::Horizontal, hGap_);
    height.add(child->getPercentHeight(), size.height, type_ == LayoutType::Vertical, vGap_);
  }
  percentSize_ = {width.percent, height.percent};

  const Size padding = getPaddings();
  switch (type_) {
    case LayoutType::Vertical:
      return virtualSize_ = {width.inner(requested.width, padding.width),
                             height.leftOver(requested.height, padding.height, vGap_)};
    case LayoutType::Horizontal:
      return virtualSize_ = {width.leftOver(requested.width, padding.width, hGap_),
                             height.inner(requested.height, padding.height)};
    // Here the room is the size of the largest fixed-size child on each axis, whatever was
    // requested.
    case LayoutType::Tile: return virtualSize_ = {width.fixed, height.fixed};
    case LayoutType::Absolute: return virtualSize_ = flow::orContent(requested, {width.fixed, height.fixed});
  }
  return virtualSize_ = {};
}

Size Layout::doLayout(const Widgets& children, Size requested) const {
  switch (type_) {
    case LayoutType::Vertical: return verticalLayout(children, requested);
    case LayoutType::Horizontal: return horizontalLayout(children, requested);
    case LayoutType::Tile: return tileLayout(children, requested);
    case LayoutType::Absolute: return absoluteLayout(children, requested);
  }
  return {};
}

Size Layout::horizontalLayout(const Widgets& children, Size requested) const {
  const flow::Items items = flow::visibleItems(children);
  const Size content = flow::measureRow(items, hGap_);
  const Size size = flow::orContent(requested, content + getPaddings());
  const Size inner = size - getPaddings();
  // With an inner width of 270, content 90 and left padding 20, Middle starts the row at 20 + 180
  // / 2 = 110.
  const float left = paddingLeft_ + flow::offsetIn(inner.width - content.width, hAlign_);
  flow::placeRow(items, {left, paddingBottom_, content.width, inner.height}, hGap_, vAlign_);
  return size;
}

Size Layout::verticalLayout(const Widgets& children, Size requested) const {
  const flow::Items items = flow::visibleItems(children);
  const Size content = flow::measureColumn(items, vGap_);
  const Size size = flow::orContent(requested, content + getPaddings());
  const Size inner = size - getPaddings();
  // Columns are filled from the top of their area, so the area is exactly as high as the content
  // and moves as a whole.
  const float bottom = paddingBottom_ + flow::offsetIn(inner.height - content.height, vAlign_);
  flow::placeColumn(items, {paddingLeft_, bottom, inner.width, content.height}, vGap_, hAlign_);
  return size;
}

Size Layout::tileLayout(const Widgets& children, Size requested) const {
  const flow::Items items = flow::visibleItems(children);
  const Size padding = getPaddings();
  // The tiles hold views into the items, which must stay unchanged until place() is done.
  const flow::Tiles tiles(items, requested.width, padding.width, {hGap_, vGap_});
  const Size content = tiles.getSize();
  const Size size = flow::orContent(requested, content + padding);
  const Size inner(std::max(0.f, size.width - padding.width), std::max(0.f, size.height - padding.height));
  // Only bottom-aligned tiles stand on the bottom padding.
  const float bottom =
      vAlign_ == VAlign::Bottom ? paddingBottom_ : flow::offsetIn(inner.height - content.height, vAlign_);
  tiles.place({paddingLeft_, bottom, inner.width, content.height}, hAlign_);
  return size;
}

}  // namespace lumo
