/*
 * Gives a grid cell its press feedback: focus scales it to 0.98 and blur back to 1, both through
 * scaleTowards, which acts only while the effect is Shrink.
 */
#include "lumo/node/GridCell.h"

#include "lumo/action/PressScale.h"

namespace lumo {
namespace {

constexpr float kPressedScale = 0.98f;
constexpr int kPressActionTag = 90001;

}  // namespace

GridCell* GridCell::create(const std::string& name) {
  return name.empty() ? engine::make<GridCell>() : engine::makeWith<GridCell>(&GridCell::initWithLxml, name);
}

bool GridCell::initWithLxml(const std::string& name) {
  if (!LuNode::initWithLxml(name)) return false;
  // Reached only once the layout has loaded, so a cell created without a name keeps None.
  focusBlurEffect_ = FocusBlurEffect::Shrink;
  return true;
}

void GridCell::onFocus() { scaleTowards(kPressedScale); }

void GridCell::onBlur() { scaleTowards(1); }

void GridCell::scaleTowards(float scale) {
  if (focusBlurEffect_ == FocusBlurEffect::Shrink) runPressScale(*this, scale, kPressActionTag);
}

}  // namespace lumo
