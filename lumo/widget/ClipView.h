#pragma once

#include <string>

#include "lumo/widget/Widget.h"

namespace engine {
class StencilClip;
}

namespace lumo {

/// Shows its widget children only where a stencil widget is drawn ("t:clipview"). The children are found by id, but
/// the view is not their widget parent: it lays nothing out, and their right, top and percent requests have no effect.
class ClipView : public Widget {
 public:
  static ClipView* create() { return engine::make<ClipView>(); }
  bool init() override;

  /// Null is ignored.
  void setStencil(Widget* stencil);
  /// Only pixels of the stencil with a greater alpha count.
  void setAlphaThreshold(float threshold);
  /// Shows the children outside the stencil instead.
  void setInverted(bool inverted);

  void removeWidget(Widget* widget, bool cleanup = true) override;
  void removeAllWidget() override;
  void parseAttr(const AttrNames& names, const AttrValues& values) override;
  void parseAttr(const std::string& name, const Widgets& widgets) override;

 protected:
  void insertWidget(Widget* widget, size_t index) override;

 private:
  engine::Handle<engine::StencilClip> clip_;
};

}  // namespace lumo
