#include "Classes/view/common/screen/MapPictures.h"

#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Services.h"
#include "lumo/widget/Image.h"

namespace velmora {

namespace {

bool roomBelowDesign() { return engine::director().getVisibleRect().getMinY() < 0; }

}  // namespace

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

void reflectMapBelow(Node& plane) {
  const bool room = roomBelowDesign();
  std::vector<const lumo::Image*> pictures;
  bool reflected = false;
  for (const Handle<Node>& child : plane.getChildren()) {
    auto* picture = dynamic_cast<lumo::Image*>(child.get());
    if (!picture) continue;
    if (picture->getScaleY() < 0) {
      reflected = true;
      if (picture->isVisible() != room) picture->setVisible(room);
    } else if (picture->getPositionY() <= 0) {
      pictures.push_back(picture);
    }
  }
  if (reflected || !room) return;
  for (const lumo::Image* picture : pictures) {
    auto* reflection = lumo::Image::create(picture->getSource());
    if (!reflection) continue;
    reflection->setAnchorPoint({0, 0});
    reflection->setScaleY(-1);
    reflection->setPosition(picture->getPosition());
    plane.addChild(reflection);
  }
}

}  // namespace velmora
