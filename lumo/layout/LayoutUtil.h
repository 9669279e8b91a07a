#pragma once

#include "engine/base/Containers.h"
#include "lumo/core/Types.h"

namespace engine {
class Node;
}

namespace lumo {

class Widget;

struct LayoutParam {
  LayoutType type = LayoutType::Horizontal;
  int hGap = 0;
  int vGap = 0;
  HAlign hAlign = HAlign::Left;
  VAlign vAlign = VAlign::Middle;
};

/// Layouts without a box: no paddings, gaps that may be negative, and plain nodes as well as widgets. Each returns the
/// size taken, in which a dimension of `requested` that is not negative wins. In rows and columns a hidden child still
/// counts for the gaps.
class LayoutUtil {
 public:
  using Widgets = engine::Vector<Widget>;
  using Nodes = engine::Vector<engine::Node>;

  static Size layout(const LayoutParam& param, Size requested, const Widgets& widgets);
  /// Places nothing; measures as far as the children's left and bottom requests reach.
  static Size layoutAbsolute(const LayoutParam& param, Size requested, const Widgets& widgets);
  static Size layoutVertical(const LayoutParam& param, Size requested, const Widgets& widgets);
  static Size layoutHorizontal(const LayoutParam& param, Size requested, const Widgets& widgets);
  static Size layoutTile(const LayoutParam& param, Size requested, const Widgets& widgets);
  /// Measures the content alone and places nothing. `requested` only says where tiles break.
  static Size layoutTest(const LayoutParam& param, Size requested, const Widgets& widgets);

  /// Plain nodes form rows and columns only.
  static Size layout(const LayoutParam& param, Size requested, const Nodes& nodes);
  static Size layoutVertical(const LayoutParam& param, Size requested, const Nodes& nodes);
  static Size layoutHorizontal(const LayoutParam& param, Size requested, const Nodes& nodes);

  /// The point of a node that its position refers to: (0, 0) when it ignores its anchor.
  static Vec2 getRealAnchor(const engine::Node* node);
};

}  // namespace lumo
