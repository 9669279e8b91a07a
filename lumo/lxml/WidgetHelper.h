#pragma once

#include <string_view>

#include "lumo/core/Forward.h"

namespace lumo {

/// Finds widgets by id. Only widget children are searched, so a button's states and a clip view's stencil are not.
class WidgetHelper {
 public:
  /// The first widget with the id in document order, `root` included; null when there is none or no root.
  static Widget* findWidgetByID(Widget* root, std::string_view id);

  /// As findWidgetByID, but null when the widget found is no `T`.
  template <class T>
  static T* find(Widget* root, std::string_view id) {
    return dynamic_cast<T*>(findWidgetByID(root, id));
  }

  static Image* findImageByID(Widget* root, std::string_view id);
  static RepeatImage* findRepeatImageByID(Widget* root, std::string_view id);
  static ProgressImage* findProgressImageByID(Widget* root, std::string_view id);
  static IntLabel* findIntLabelByID(Widget* root, std::string_view id);
  static Label* findLabelByID(Widget* root, std::string_view id);
  static TextField* findTextFieldByID(Widget* root, std::string_view id);
  static ScaleImage* findScaleImageByID(Widget* root, std::string_view id);
  static Button* findButtonByID(Widget* root, std::string_view id);
  static Box* findBoxByID(Widget* root, std::string_view id);
  static HBox* findHBoxByID(Widget* root, std::string_view id);
  static VBox* findVBoxByID(Widget* root, std::string_view id);
  static TileBox* findTileBoxByID(Widget* root, std::string_view id);
  static ScrollView* findScrollViewByID(Widget* root, std::string_view id);
  static ListView* findListViewByID(Widget* root, std::string_view id);
  static GridView* findGridViewByID(Widget* root, std::string_view id);
  static ClipView* findClipViewByID(Widget* root, std::string_view id);
  static ShapeRect* findShapeRectByID(Widget* root, std::string_view id);
  static ShapeCircle* findShapeCircleByID(Widget* root, std::string_view id);
  static ProgressTimer* findProgressTimerByID(Widget* root, std::string_view id);
};

}  // namespace lumo
