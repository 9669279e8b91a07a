#pragma once

#include <string>

#include "lumo/widget/ImageButton.h"

namespace velmora {

/// An image button that plays the button sound ("imgbtn").
class ImgBtn : public lumo::ImageButton {
 public:
  static ImgBtn* create(const std::string& up = {}, const std::string& down = {}, const std::string& disabled = {}) {
    return engine::make<ImgBtn>(up, down, disabled);
  }
  using ImageButton::init;
  bool init(const std::string& up, const std::string& down, const std::string& disabled) {
    return initWithSrc(up, down, disabled);
  }

  void onClick() override;
};

}  // namespace velmora
