#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "lumo/core/Types.h"
#include "lumo/lxml/WidgetReader.h"

namespace engine {
class Node;
}

namespace lumo {

/// What LuNode and LuLayer share: the reader of their layout, and one handler for all of its flagged buttons.
class LayoutOwner {
 public:
  /// Null without a layout.
  WidgetReader* getUIReader() const { return uiReader_; }

  /// Hears every touch phase of the buttons flagged "autotouchcallfunc"; most handlers act on a click only.
  virtual void handlerButton(Widget* /*button*/, TouchType /*type*/) {}
  /// Binds the flagged buttons below the widget to `handlerButton`. A button with widget children is not bound.
  void foreachWidgetChildren(Widget* widget);

 protected:
  explicit LayoutOwner(engine::Node& node) : node_(node) {}
  ~LayoutOwner() = default;

  /// Adds the layout's root to the node, gives the node its size and binds the buttons. False when there is no root.
  bool showLayout(const std::string& name);

  engine::Handle<WidgetReader> uiReader_;

 private:
  engine::Node& node_;
};

}  // namespace lumo
