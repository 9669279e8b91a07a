#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

/// The small types that the whole widget library shares.
namespace lumo {

using engine::Color;
using engine::Rect;
using engine::Size;
using engine::Vec2;

/// The phase that a touch callback is told of. A tap reports Began, Pressed, Ended and Click, in that order.
enum class TouchType {
  Click = 1,
  LongPress = 2,
  Began = 3,    ///< any touch that reaches the widget's listener, whether it hits or not
  Pressed = 4,  ///< the touch began on the widget
  Ended = 5,
  Moved = 6,
};

enum class LayoutType { Vertical = 1, Horizontal = 2, Tile = 3, Absolute = 4 };
enum class HAlign { Left, Middle, Right };
enum class VAlign { Top, Middle, Bottom };

enum class ScrollDirection {
  Any,  ///< no fixed axis
  Horizontal,
  Vertical,
  Auto,  ///< follows the finger whatever the content's size, and never glides
};

enum class LabelType { Ttf = 0, Bitmap = 1, System = 4 };

/// The kind of a widget. A subclass keeps the kind of its base unless it sets another.
enum class WidgetType {
  None = 0,
  Image = 1,
  ScaleImage = 2,
  RepeatImage = 3,
  ProgressImage = 4,
  Button = 5,
  Label = 6,
  IntLabel = 7,
  Box = 9,
  HBox = 10,
  VBox = 11,
  BaseBox = 12,
  TileBox = 13,
  ShapeRect = 14,
  ShapeCircle = 15,
  ClipView = 16,
  ScrollView = 17,
  ListView = 18,
  CustomScrollView = 19,
};

}  // namespace lumo
