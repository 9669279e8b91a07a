#pragma once

#include <string>

#include "lumo/widget/SlicedImage.h"

namespace lumo {

/// A nine-slice picture stretched to the widget's size: frames, panels and wells ("t:scaleimage").
class ScaleImage : public SlicedImage, public SlicedImageCreators<ScaleImage> {
 public:
  using SlicedImageCreators::create;
  using Widget::init;
  virtual bool init(const std::string& name, const Rect& textureRect, const Rect& capInsets);

  [[gnu::format(printf, 2, 3)]] void setSourceWithFormat(const char* format, ...);
  [[gnu::format(printf, 3, 4)]] void setSourceWithFormat(const Rect& capInsets, const char* format, ...);

  void drawRenderer(bool resize) override;
};

}  // namespace lumo
