/*
 * Places children in rows, columns or tiles, or only measures them. Rows and columns go through
 * Line, so that one body of code serves widgets and plain nodes alike. A layout measures its
 * content first, lets the requested size override that, and then aligns the content within the
 * result. Nothing is kept between calls: apart from the size returned, the only effect is where
 * the children stand.
 */
#include "lumo/layout/LayoutUtil.h"

#include <algorithm>

#include "lumo/layout/Flow.h"
#include "lumo/widget/Widget.h"

namespace lumo {
namespace {

/// The visible children, and the gaps that all of them count for.
struct Line {
  // The count comes from the children, not from the items: three children with one hidden and a
  // gap of 5 still add 2 * 5 = 10.
  template <class T>
  explicit Line(const engine::Vector<T>& children)
      : items(flow::visibleItems(children)), gapCount(static_cast<int>(children.size()) - 1) {}

  // The items are measured with a gap of 0 because they lack the hidden children; the full number
  // of gaps is added by hand.
  Size asRow(int gap) const { return flow::measureRow(items, 0) + Size(gapCount * gap, 0); }
  Size asColumn(int gap) const { return flow::measureColumn(items, 0) + Size(0, gapCount * gap); }

  flow::Items items;
  int gapCount;
};

Size layOutRow(const LayoutParam& param, Size requested, const Line& line) {
  const Size content = line.asRow(param.hGap);
  const Size size = flow::orContent(requested, content);
  // The row is aligned as one block. The spare width is negative when the request is narrower than
  // the content.
  const float left = flow::offsetIn(size.width - content.width, param.hAlign);
  float taken = 0;
  for (const flow::Item& item : line.items) {
    // Now `taken` ends at the item's right edge, so its own width comes off again to give the left
    // edge.
    taken = flow::extend(taken, param.hGap, item.size.width);
    item.placeAt({left + taken - item.size.width, flow::offsetIn(size.height - item.size.height, param.vAlign)});
  }
  return size;
}

Size layOutColumn(const LayoutParam& param, Size requested, const Line& line) {
  const Size content = line.asColumn(param.vGap);
  const Size size = flow::orContent(requested, content);
  const float bottom = flow::offsetIn(size.height - content.height, param.vAlign);
  // The box has the full width, for each item to align across, but only the content's height,
  // since `bottom` has already dealt with the spare height.
  flow::placeColumn(line.items, {0, bottom, size.width, content.height}, param.vGap, param.hAlign);
  return size;
}

/// An edge that is not requested is hugely negative, so such a child reaches nowhere.
Size reachOfEdges(const LayoutUtil::Widgets& widgets) {
  Size reach;
  // Visibility is not checked, so hidden widgets count too. One at left 30 with a width of 50
  // reaches to 80.
  for (const Widget* widget : widgets) {
    reach = {std::max(reach.width, widget->getLeft() + widget->getWidth()),
             std::max(reach.height, widget->getBottom() + widget->getHeight())};
  }
  return reach;
}

}  // namespace

Size LayoutUtil::layout(const LayoutParam& param, Size requested, const Widgets& widgets) {
  switch (param.type) {
    case LayoutType::Vertical: return layoutVertical(param, requested, widgets);
    case LayoutType::Horizontal: return layoutHorizontal(param, requested, widgets);
    case LayoutType::Tile: return layoutTile(param, requested, widgets);
    case LayoutType::Absolute: return layoutAbsolute(param, requested, widgets);
  }
  return {};
}

Size LayoutUtil::layoutAbsolute(const LayoutParam&, Size requested, const Widgets& widgets) {
  return flow::orContent(requested, reachOfEdges(widgets));
}

Size LayoutUtil::layoutVertical(const LayoutParam& param, Size requested, const Widgets& widgets) {
  return layOutColumn(param, requested, Line(widgets));
}

Size LayoutUtil::layoutHorizontal(const LayoutParam& param, Size requested, const Widgets& widgets) {
  return layOutRow(param, requested, Line(widgets));
}

Size LayoutUtil::layoutTile(const LayoutParam& param, Size requested, const Widgets& widgets) {
  const flow::Items items = flow::visibleItems(widgets);
  // Only visible items go in, so a hidden child takes no gap here, unlike in a row. Lines break at
  // the requested width, not at the final one.
  const flow::Tiles tiles(items, requested.width, 0, {param.hGap, param.vGap});
  const Size content = tiles.getSize();
  const Size size = flow::orContent(requested, content);
  tiles.place({0, flow::offsetIn(size.height - content.height, param.vAlign), size.width, content.height},
              param.hAlign);
  return size;
}

// Has to measure with the same calls as the layouts above, or a test would disagree with the
// layout that follows it.
Size LayoutUtil::layoutTest(const LayoutParam& param, Size requested, const Widgets& widgets) {
  const Line line(widgets);
  switch (param.type) {
    case LayoutType::Vertical: return line.asColumn(param.vGap);
    case LayoutType::Horizontal: return line.asRow(param.hGap);
    case LayoutType::Tile: return flow::Tiles(line.items, requested.width, 0, {param.hGap, param.vGap}).getSize();
    case LayoutType::Absolute: return reachOfEdges(widgets);
  }
  return {};
}

Size LayoutUtil::layout(const LayoutParam& param, Size requested, const Nodes& nodes) {
  if (param.type == LayoutType::Vertical) return layoutVertical(param, requested, nodes);
  // Tile and Absolute give a default Size and move no node.
  return param.type == LayoutType::Horizontal ? layoutHorizontal(param, requested, nodes) : Size();
}

Size LayoutUtil::layoutVertical(const LayoutParam& param, Size requested, const Nodes& nodes) {
  return layOutColumn(param, requested, Line(nodes));
}

Size LayoutUtil::layoutHorizontal(const LayoutParam& param, Size requested, const Nodes& nodes) {
  return layOutRow(param, requested, Line(nodes));
}

Vec2 LayoutUtil::getRealAnchor(const engine::Node* node) {
  return node->isIgnoreAnchorPointForPosition() ? Vec2() : node->getAnchorPoint();
}

}  // namespace lumo
