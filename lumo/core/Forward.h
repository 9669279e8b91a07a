#pragma once

/// Declares the library's classes, for headers that only hold pointers to them.
namespace lumo {

class BaseBox;
class Box;
class Button;
class ClipView;
class GridCell;
class GridView;
class HBox;
class Image;
class ImageButton;
class IntLabel;
class Label;
class ListView;
class LuLayer;
class LuNode;
class ProgressImage;
class ProgressTimer;
class RepeatImage;
class ScaleImage;
class ScrollView;
class ShapeCircle;
class ShapeRect;
class TextField;
class TileBox;
class VBox;
class Widget;
class WidgetReader;

}  // namespace lumo
