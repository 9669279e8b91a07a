#include "Classes/view/common/screen/MapPictures.h"

#include "Classes/view/common/screen/ShownCover.h"
#include "lumo/widget/Image.h"

namespace velmora {

float addMapRow(Node& plane, const std::string& directory, const ValueVector& names, float y, unsigned upOrDown) {
  float width = 0;
  for (size_t i = 0; i < names.size(); ++i) {
    auto* picture = lumo::Image::create(directory + names[i].asString());
    if (!picture) continue;
    picture->setAnchorPoint({0, 0});
    picture->setPosition(width, y);
    plane.addChild(picture);
    // Sideways only at the ends of the row, or a picture would draw over its neighbour.
    const unsigned reach = upOrDown | (i == 0 ? kReachLeft : 0u) | (i + 1 == names.size() ? kReachRight : 0u);
    extendToShown(*picture, reach);
    width += picture->getContentSize().width;
  }
  return width;
}

}  // namespace velmora
