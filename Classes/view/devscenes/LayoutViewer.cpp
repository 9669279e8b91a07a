/*
 * Swaps the layout under a holder node and reports how that went, with errorLine turning the
 * outcome into text for the screen.
 */
#include "Classes/view/devscenes/LayoutViewer.h"

#include "engine/platform/Files.h"
#include "lumo/core/LumoMgr.h"
#include "lumo/widget/Widget.h"

namespace velmora {

LayoutViewer::Outcome LayoutViewer::show(Node& holder, const std::string& name) {
  // Emptied before any check, so a blank or failing name leaves nothing of the previous layout.
  holder.removeAllChildren();
  reader_ = nullptr;
  if (name.empty()) return Outcome::Missing;
  reader_ = lumo::WidgetReader::create();
  reader_->loadLXML(name, false);
  lumo::Widget* root = reader_->getRootWidget();
  if (!root) {
    // No root has two causes: the file's existence tells a parse failure from a missing layout.
    const bool found = engine::Files::getInstance().exists(lumo::LumoMgr::getInstance()->getLxmlFullPath(name));
    return found ? Outcome::Unparsed : Outcome::Missing;
  }
  holder.addChild(root);
  return Outcome::Shown;
}

std::string LayoutViewer::errorLine(Outcome outcome, const std::string& name) {
  switch (outcome) {
    case Outcome::Shown: return {};
    case Outcome::Missing: return name.empty() ? std::string() : "no layout " + name;
    case Outcome::Unparsed: return name + " does not parse as a layout";
  }
  return {};
}

}  // namespace velmora
