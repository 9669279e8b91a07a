#pragma once

#include <span>
#include <vector>

#include "engine/base/Containers.h"
#include "lumo/core/Types.h"

namespace engine {
class Node;
}

namespace lumo {
class Widget;
}

/// The steps that Layout and LayoutUtil are both made of.
namespace lumo::flow {

/// A child as a layout sees it: a box that includes its margins.
struct Item {
  engine::Node* node;
  Size size;
  Vec2 pivot;  ///< from the box's lower-left corner to the point that the node's position places

  /// Bypasses a widget's position requests.
  void placeAt(Vec2 corner) const;
};
using Items = std::vector<Item>;

Item itemOf(Widget& widget);
Items visibleItems(const engine::Vector<Widget>& widgets);
Items visibleItems(const engine::Vector<engine::Node>& nodes);

/// How far from the left or the bottom something starts when `room` is left over.
float offsetIn(float room, HAlign align);
float offsetIn(float room, VAlign align);

/// `requested`, with `content` filling in its negative dimensions.
inline Size orContent(Size requested, Size content) {
  return {requested.width >= 0 ? requested.width : content.width,
          requested.height >= 0 ? requested.height : content.height};
}

/// Lengthens a run by one more item. A run without length takes no gap.
inline float extend(float run, float gap, float length) { return run + (run > 0 ? gap : 0) + length; }

Size measureRow(std::span<const Item> items, float gap);
Size measureColumn(std::span<const Item> items, float gap);
/// From the area's left edge rightwards, each item aligned within its height.
void placeRow(std::span<const Item> items, const Rect& area, float gap, VAlign align);
/// From the area's top edge downwards, each item aligned within its width.
void placeColumn(std::span<const Item> items, const Rect& area, float gap, HAlign align);

/// Items broken into rows. It refers to the items, which must outlive it.
class Tiles {
 public:
  /// Rows break at `requestedWidth`, or when that is negative at the window's, less `padding`.
  Tiles(std::span<const Item> items, float requestedWidth, float padding, Size gap);

  Size getSize() const { return size_; }
  /// From the area's top edge downwards, each row aligned within its width.
  void place(const Rect& area, HAlign align) const;

 private:
  struct Row {
    std::span<const Item> items;
    Size size;
  };

  std::vector<Row> rows_;
  Size gap_;
  Size size_;
};

}  // namespace lumo::flow
