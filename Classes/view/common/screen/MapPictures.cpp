#include "Classes/view/common/screen/MapPictures.h"

#include "engine/core/Director.h"
#include "engine/core/Services.h"
#include "lumo/widget/Image.h"

namespace velmora {

float addMapPicture(Node& plane, const std::string& file, Vec2 corner) {
  auto* picture = lumo::Image::create(file);
  if (!picture) return 0;
  picture->setAnchorPoint({0, 0});
  picture->setPosition(corner);
  plane.addChild(picture);
  const bool roomBelow = corner.y <= 0 && engine::director().getVisibleRect().getMinY() < corner.y;
  if (roomBelow) {
    auto* reflection = lumo::Image::create(file);
    reflection->setAnchorPoint({0, 0});
    reflection->setScaleY(-1);
    reflection->setPosition(corner);
    plane.addChild(reflection);
  }
  return picture->getContentSize().width;
}

}  // namespace velmora
