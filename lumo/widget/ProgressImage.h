#pragma once

#include <string>

#include "lumo/widget/SlicedImage.h"

namespace engine {
class Drawing;
class StencilClip;
}  // namespace engine

namespace lumo {

/// A progress bar: a nine-slice picture cut off at a percentage of its width ("t:progressimage").
class ProgressImage : public SlicedImage, public SlicedImageCreators<ProgressImage> {
 public:
  using SlicedImageCreators::create;
  using Widget::init;
  virtual bool init(const std::string& name, const Rect& textureRect, const Rect& capInsets);

  /// Limited to 0..100.
  void setPercent(float percent);
  float getPercent() const { return percent_; }

  void parseAttr(const AttrNames& names, const AttrValues& values) override;
  void drawRenderer(bool resize) override;

 private:
  engine::Handle<engine::StencilClip> clip_;
  engine::Handle<engine::Drawing> stencil_;
  float percent_ = 100;
};

}  // namespace lumo
