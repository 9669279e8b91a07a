/*
 * Widens or shifts the clip rectangle that GridView works out, by an amount set in code or through
 * the "changesize" attribute.
 */
#include "Classes/view/common/widget/grid/GridViewEx.h"

#include "Classes/base/util/Numbers.h"

namespace velmora {

engine::Rect GridViewEx::getViewRect() const {
  engine::Rect rect = GridView::getViewRect();
  // The ratio turns the grid's own points into the rectangle's scale: with a rectangle 200 wide
  // for a grid 100 wide, a change of 30 becomes 60.
  const float across = changeSize_.width * rules::safeRatio(rect.size.width, getWidth());
  const float along = changeSize_.height * rules::safeRatio(rect.size.height, getHeight());
  (across > 0 ? rect.size.width : rect.origin.x) += across;
  (along > 0 ? rect.size.height : rect.origin.y) += along;
  return rect;
}

void GridViewEx::parseAttr(const lumo::AttrNames& names, const lumo::AttrValues& values) {
  static const lumo::AttrTable<GridViewEx> kAttributes{
      {"changesize", &GridViewEx::changeSize},
  };
  GridView::parseAttr(names, values);
  kAttributes.apply(*this, names, values);
}

}  // namespace velmora
