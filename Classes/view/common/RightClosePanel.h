#pragma once

#include "Classes/view/common/ViewPanel.h"

namespace velmora {

/// A centred popup with a close button on its top-right corner.
class RightClosePanel : public ViewPanel {
 public:
  static RightClosePanel* create(const Size& size) { return engine::make<RightClosePanel>(size); }

  using ViewPanel::init;
  /// An empty popup of that size.
  bool init(const Size& size);
  /// A popup that shows a layout and takes its size. The layout's "btn_close", if it has one, hides it too.
  bool initFramed(const std::string& layout);

  lumo::Box* getContentBox() const { return contentBox_; }
  /// Its id is "btn_close".
  lumo::Widget* getCloseButton() const { return closeButton_; }

 protected:
  /// Hears the close button; a click hides the popup.
  virtual void closeFunc(lumo::Widget* button, lumo::TouchType type);

 private:
  lumo::Box* contentBox_ = nullptr;
  lumo::Widget* closeButton_ = nullptr;
};

}  // namespace velmora
