/*
 * Puts a nine-slice picture directly under the widget and stretches it on each draw, with source
 * names that can be built from a printf format.
 */
#include "lumo/widget/ScaleImage.h"

#include "engine/scene/NineSlice.h"
#include "lumo/util/StringUtil.h"

namespace lumo {

bool ScaleImage::init(const std::string& name, const Rect& textureRect, const Rect& capInsets) {
  if (!initSlices(name, textureRect, capInsets)) return false;
  widgetType_ = WidgetType::ScaleImage;
  addChild(slices_);
  return true;
}

void ScaleImage::setSourceWithFormat(const char* format, ...) {
  va_list arguments;
  // The format has to stay the last named parameter, since va_start begins after it and may not be
  // given a reference such as capInsets.
  va_start(arguments, format);
  const std::string name = StringUtil::formatVa(format, arguments);
  va_end(arguments);
  setSource(name);
}

void ScaleImage::setSourceWithFormat(const Rect& capInsets, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const std::string name = StringUtil::formatVa(format, arguments);
  va_end(arguments);
  setSource(name, capInsets);
}

void ScaleImage::drawRenderer(bool resize) {
  if (parsing_) return;
  const Size size = stretchSlices();
  // The size handed on is the one the slices were actually stretched to.
  if (resize) updateSizeFromContent(size);
}

}  // namespace lumo
