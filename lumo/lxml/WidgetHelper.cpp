/*
 * Searches a widget tree for an id, depth first. The typed finders all run the same search and
 * then cast its result, so the type plays no part in the search itself: if the first widget with
 * the id has another type, the answer is null, even when a later one would fit. The casts need
 * complete classes, which is why these bodies stand here behind lumo/Widgets.h.
 */
#include "lumo/lxml/WidgetHelper.h"

#include "lumo/Widgets.h"

namespace lumo {

Widget* WidgetHelper::findWidgetByID(Widget* root, std::string_view id) {
  // Covers two cases at once: a null root is returned as null, and a match is returned before its
  // children are looked at, so a parent wins over a descendant with the same id.
  if (!root || root->getId() == id) return root;
  for (Widget* child : root->getWidgetChildren()) {
    // Stops at the first hit, so a whole subtree is searched before the next sibling.
    if (Widget* found = findWidgetByID(child, id)) return found;
  }
  return nullptr;
}

// A null from the search passes through the cast as null, so callers need to test only the result.
Image* WidgetHelper::findImageByID(Widget* root, std::string_view id) { return find<Image>(root, id); }
RepeatImage* WidgetHelper::findRepeatImageByID(Widget* root, std::string_view id) {
  return find<RepeatImage>(root, id);
}
ProgressImage* WidgetHelper::findProgressImageByID(Widget* root, std::string_view id) {
  return find<ProgressImage>(root, id);
}
IntLabel* WidgetHelper::findIntLabelByID(Widget* root, std::string_view id) { return find<IntLabel>(root, id); }
Label* WidgetHelper::findLabelByID(Widget* root, std::string_view id) { return find<Label>(root, id); }
TextField* WidgetHelper::findTextFieldByID(Widget* root, std::string_view id) { return find<TextField>(root, id); }
ScaleImage* WidgetHelper::findScaleImageByID(Widget* root, std::string_view id) { return find<ScaleImage>(root, id); }
Button* WidgetHelper::findButtonByID(Widget* root, std::string_view id) { return find<Button>(root, id); }
Box* WidgetHelper::findBoxByID(Widget* root, std::string_view id) { return find<Box>(root, id); }
HBox* WidgetHelper::findHBoxByID(Widget* root, std::string_view id) { return find<HBox>(root, id); }
VBox* WidgetHelper::findVBoxByID(Widget* root, std::string_view id) { return find<VBox>(root, id); }
TileBox* WidgetHelper::findTileBoxByID(Widget* root, std::string_view id) { return find<TileBox>(root, id); }
ScrollView* WidgetHelper::findScrollViewByID(Widget* root, std::string_view id) { return find<ScrollView>(root, id); }
ListView* WidgetHelper::findListViewByID(Widget* root, std::string_view id) { return find<ListView>(root, id); }
GridView* WidgetHelper::findGridViewByID(Widget* root, std::string_view id) { return find<GridView>(root, id); }
ClipView* WidgetHelper::findClipViewByID(Widget* root, std::string_view id) { return find<ClipView>(root, id); }
ShapeRect* WidgetHelper::findShapeRectByID(Widget* root, std::string_view id) { return find<ShapeRect>(root, id); }
ShapeCircle* WidgetHelper::findShapeCircleByID(Widget* root, std::string_view id) {
  return find<ShapeCircle>(root, id);
}
ProgressTimer* WidgetHelper::findProgressTimerByID(Widget* root, std::string_view id) {
  return find<ProgressTimer>(root, id);
}

}  // namespace lumo
