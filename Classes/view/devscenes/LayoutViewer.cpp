#include "Classes/view/devscenes/LayoutViewer.h"

#include "lumo/widget/Widget.h"

namespace velmora {

bool isTreeLayoutName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.front() == '\\' || name.find(':') != std::string_view::npos) {
    return false;
  }
  size_t start = 0;
  while (start <= name.size()) {
    const size_t end = std::min(name.find_first_of("/\\", start), name.size());
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

LayoutViewer::Outcome LayoutViewer::show(Node& holder, const std::string& name) {
  holder.removeAllChildren();
  reader_ = nullptr;
  if (!isTreeLayoutName(name)) return name.empty() ? Outcome::Missing : Outcome::Refused;
  reader_ = lumo::WidgetReader::create();
  reader_->loadLXML(name, false);
  lumo::Widget* root = reader_->getRootWidget();
  if (!root) return Outcome::Missing;
  holder.addChild(root);
  return Outcome::Shown;
}

std::string LayoutViewer::errorLine(Outcome outcome, const std::string& name) {
  switch (outcome) {
    case Outcome::Shown: return {};
    case Outcome::Missing: return name.empty() ? std::string() : "no layout " + name;
    case Outcome::Refused: return "not a layout of the tree: " + name;
  }
  return {};
}

}  // namespace velmora
