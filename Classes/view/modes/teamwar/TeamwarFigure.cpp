#include "Classes/view/modes/teamwar/TeamwarFigure.h"

#include "Classes/view/entry/role/RolePlayer.h"
#include "lumo/widget/Widget.h"

namespace velmora {
namespace {

/// The walking speed of the figures, which only stand here.
constexpr float kFigureSpeed = 300;
/// Marks the figure that a box holds, so that a new fill replaces it.
constexpr int kFigureTag = 0x7ea;

}  // namespace

RolePlayer* standFigure(lumo::Widget* box, uint32_t heroId) {
  if (!box) return nullptr;
  box->removeChildByTag(kFigureTag, true);
  RolePlayer* figure = RolePlayer::create(false, static_cast<int>(heroId), kFigureSpeed);
  if (!figure) return nullptr;
  figure->setPosition({box->getContentSize().width / 2, 0});
  box->addChild(figure, 0, kFigureTag);
  figure->load(true, 0);
  return figure;
}

}  // namespace velmora
