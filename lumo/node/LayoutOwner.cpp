/*
 * Loads a layout through a WidgetReader, hangs its root below the node and routes the flagged leaf
 * buttons to one virtual handler.
 */
#include "lumo/node/LayoutOwner.h"

#include "lumo/widget/Button.h"

namespace lumo {

bool LayoutOwner::showLayout(const std::string& name) {
  uiReader_ = WidgetReader::create(name);
  Widget* root = uiReader_->getRootWidget();
  // Without a root the node's size becomes zero, and the reader stays set although the result is
  // false.
  node_.setContentSize(root ? root->getContentSize() : Size());
  if (!root) return false;

  node_.addChild(root);
  // Offsetting the root by its own anchor puts its lower left corner on the node's origin: 100 x
  // 40 with a middle anchor goes to (50, 20).
  if (!root->isIgnoreAnchorPointForPosition()) root->setPosition(root->getAnchorPointInPoints());
  foreachWidgetChildren(root);
  return true;
}

void LayoutOwner::foreachWidgetChildren(Widget* widget) {
  if (!widget) return;
  for (Widget* child : widget->getWidgetChildren()) {
    if (!child->getWidgetChildren().empty()) {
      foreachWidgetChildren(child);
    } else if (child->isAutoTouchCallfunc() && dynamic_cast<Button*>(child)) {
      // The button may be moved elsewhere and outlive the node, and the handler may close the node.
      child->setTouchCallfunc([this, node = engine::WeakHandle(&node_)](Widget* button, TouchType type) {
        if (const auto alive = node.lock()) handlerButton(button, type);
      });
    }
  }
}

}  // namespace lumo
