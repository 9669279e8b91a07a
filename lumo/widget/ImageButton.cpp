/*
 * Switches a single Image between the names for up, down and disabled as the button changes state.
 * `drawRenderer` and the state handlers all go through `showPicture`, which relies on the up state
 * being that Image.
 */
#include "lumo/widget/ImageButton.h"

#include "lumo/widget/Image.h"

namespace lumo {

bool ImageButton::initWithSrc(const std::string& up, const std::string& down, const std::string& disabled) {
  upSrc_ = up;
  downSrc_ = down;
  disabledSrc_ = disabled;
  // The down and disabled states stay null because the up Image stands in for them with another
  // picture.
  if (!initWithStates(Image::create(up), nullptr, nullptr)) return false;
  setScaleMode(true);
  return true;
}

void ImageButton::drawRenderer(bool resize) {
  // Without a disabled picture, a disabled button shows the up one. The choice comes before the
  // base class draws, so that it works with the right picture.
  showPicture(enabled_ || disabledSrc_.empty() ? upSrc_ : disabledSrc_);
  Button::drawRenderer(resize);
}

void ImageButton::onFocus() {
  Button::onFocus();
  showPicture(downSrc_);
}

void ImageButton::onBlur() {
  Button::onBlur();
  showPicture(upSrc_);
}

void ImageButton::onDisabled() {
  Button::onDisabled();
  showPicture(disabledSrc_);
}

/// An empty name keeps the picture that is showing.
void ImageButton::showPicture(const std::string& name) {
  // Does nothing when the up state is missing or is not an Image.
  if (auto* image = dynamic_cast<Image*>(getUpState())) image->setSource(name);
}

void ImageButton::parseAttr(const AttrNames& names, const AttrValues& values) {
  static const AttrTable<ImageButton> kAttributes{
      {"src|source|upsrc|upsource|srcup", &ImageButton::setSrc},
      {"srcdown|downsrc|downsource", &ImageButton::setSrcDown},
      {"srcdisabled|disabledsrc|disabledsource|disablesource", &ImageButton::setSrcDisabled},
  };
  Button::parseAttr(names, values);
  kAttributes.apply(*this, names, values);
}

}  // namespace lumo
