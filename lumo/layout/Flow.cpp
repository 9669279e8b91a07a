/*
 * Measures and places boxes in rows, columns and wrapped rows. Children first become items whose
 * size and pivot include any margins, so the rest of the code treats widgets and plain nodes
 * alike. Measuring gives the content's size, from which the caller chooses an area, and placing
 * then walks that area with the same items and gap. Rows run rightwards from the left edge, while
 * columns and tiles run down from the top, as y grows upwards.
 */
#include "lumo/layout/Flow.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "lumo/layout/LayoutUtil.h"
#include "lumo/widget/Widget.h"

namespace lumo::flow {
namespace {

Item plainItemOf(engine::Node& node) {
  const Size size = node.getContentSize();
  const Vec2 anchor = LayoutUtil::getRealAnchor(&node);
  return {&node, size, {size.width * anchor.x, size.height * anchor.y}};
}

template <class T>
Items collectVisible(const engine::Vector<T>& children, Item (*describe)(T&)) {
  Items items;
  items.reserve(children.size());
  for (T* child : children) {
    if (child->isVisible()) items.push_back(describe(*child));
  }
  return items;
}

}  // namespace

void Item::placeAt(Vec2 corner) const { node->Node::setPosition(corner + pivot); }

Item itemOf(Widget& widget) {
  const Item plain = plainItemOf(widget);
  const Size margins(widget.getMarginLeft() + widget.getMarginRight(),
                     widget.getMarginTop() + widget.getMarginBottom());
  // With width 100, anchor 0.5 and margins 10 and 20, the box is 130 wide and its pivot lies 60
  // from the left.
  return {&widget, plain.size + margins, plain.pivot + Vec2(widget.getMarginLeft(), widget.getMarginBottom())};
}

Items visibleItems(const engine::Vector<Widget>& widgets) { return collectVisible(widgets, itemOf); }
Items visibleItems(const engine::Vector<engine::Node>& nodes) { return collectVisible(nodes, plainItemOf); }

// Room is negative when the content is too large: Right then lets it stick out on the left, Middle
// equally on both sides.
float offsetIn(float room, HAlign align) {
  return align == HAlign::Right ? room : align == HAlign::Middle ? room / 2 : 0;
}
float offsetIn(float room, VAlign align) {
  return align == VAlign::Top ? room : align == VAlign::Middle ? room / 2 : 0;
}

Size measureRow(std::span<const Item> items, float gap) {
  Size row;
  for (const Item& item : items)
    row = {extend(row.width, gap, item.size.width), std::max(row.height, item.size.height)};
  return row;
}

Size measureColumn(std::span<const Item> items, float gap) {
  Size column;
  for (const Item& item : items) {
    column = {std::max(column.width, item.size.width), extend(column.height, gap, item.size.height)};
  }
  return column;
}

void placeRow(std::span<const Item> items, const Rect& area, float gap, VAlign align) {
  float x = area.getMinX();
  for (const Item& item : items) {
    item.placeAt({x, area.getMinY() + offsetIn(area.size.height - item.size.height, align)});
    x += item.size.width + gap;
  }
}

void placeColumn(std::span<const Item> items, const Rect& area, float gap, HAlign align) {
  float y = area.getMaxY();
  for (const Item& item : items) {
    item.placeAt({area.getMinX() + offsetIn(area.size.width - item.size.width, align), y - item.size.height});
    y -= item.size.height + gap;
  }
}

Tiles::Tiles(std::span<const Item> items, float requestedWidth, float padding, Size gap) : gap_(gap) {
  const float available = orContent({requestedWidth, 0}, engine::Director::getInstance().getWinSize()).width - padding;
  while (!items.empty()) {
    size_t count = 1;  // an item that is too wide still gets a row
    float width = items.front().size.width;
    // With 100 available, a gap of 10 and items 40 wide, the second fits at 90 and the third would
    // need 140, so it opens the next row.
    for (; count < items.size() && width + gap.width + items[count].size.width <= available; ++count) {
      width = extend(width, gap.width, items[count].size.width);
    }
    const Row& row = rows_.emplace_back(Row{items.first(count), measureRow(items.first(count), gap.width)});
    size_ = {std::max(size_.width, row.size.width), extend(size_.height, gap.height, row.size.height)};
    items = items.subspan(count);
  }
}

void Tiles::place(const Rect& area, HAlign align) const {
  float top = area.getMaxY();
  for (const Row& row : rows_) {
    const Vec2 corner(area.getMinX() + offsetIn(area.size.width - row.size.width, align), top - row.size.height);
    // The area is only as tall as the row, so Top lines items up with the top of the row's tallest
    // one.
    placeRow(row.items, {corner, row.size}, gap_.width, VAlign::Top);
    top -= row.size.height + gap_.height;
  }
}

}  // namespace lumo::flow
