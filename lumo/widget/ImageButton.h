/*
 * Declares a button that keeps the three picture names itself and leaves state handling to Button,
 * overriding its handlers to swap the picture.
 */
#pragma once

#include <string>

#include "lumo/widget/Button.h"

namespace lumo {

/// A button whose states are three picture names shown by one Image; it shrinks while pressed ("t:imagebutton").
class ImageButton : public Button {
 public:
  static ImageButton* create() { return engine::make<ImageButton>(); }
  static ImageButton* create(const std::string& up, const std::string& down = {}, const std::string& disabled = {}) {
    return engine::makeWith<ImageButton>(&ImageButton::initWithSrc, up, down, disabled);
  }
  // The qualified call runs this class's own version even if a subclass overrides `initWithSrc`.
  // The empty names give a button without pictures, to be filled in by the setters or attributes.
  bool init() override { return ImageButton::initWithSrc({}, {}, {}); }
  virtual bool initWithSrc(const std::string& up, const std::string& down, const std::string& disabled);

  void setSrc(const std::string& name) { change(upSrc_, name); }
  const std::string& getSrc() const { return upSrc_; }
  // This name and the disabled one are only stored. A new down picture appears at the next
  // `onFocus`, not on a button that is already pressed.
  void setSrcDown(const std::string& name) { downSrc_ = name; }
  void setSrcDisabled(const std::string& name) { disabledSrc_ = name; }

  void parseAttr(const AttrNames& names, const AttrValues& values) override;
  void drawRenderer(bool resize) override;
  void onFocus() override;
  void onBlur() override;
  void onDisabled() override;

 private:
  void showPicture(const std::string& name);

  std::string upSrc_;
  std::string downSrc_;
  std::string disabledSrc_;
};

}  // namespace lumo
