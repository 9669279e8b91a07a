#pragma once

#include <string>

#include "lumo/node/LuNode.h"

namespace lumo {

/// One cell of a GridView, which calls the hooks below. A cell made from a layout shrinks a little while pressed.
class GridCell : public LuNode {
 public:
  enum class FocusBlurEffect { None, Shrink };

  /// An empty name gives a cell without a layout.
  static GridCell* create(const std::string& name = {});
  bool initWithLxml(const std::string& name) override;

  void setFocusBlurEffect(FocusBlurEffect effect) { focusBlurEffect_ = effect; }
  /// Stores nothing: a subclass keeps the selection if it needs it.
  void setSelected(bool selected) { onSelected(selected); }

  virtual void onFocus();
  virtual void onBlur();
  virtual void onClick() {}
  virtual void onLongPress() {}
  virtual void onSelected(bool /*selected*/) {}

 private:
  void scaleTowards(float scale);

  FocusBlurEffect focusBlurEffect_ = FocusBlurEffect::None;
};

}  // namespace lumo
