#include "Classes/view/hero/operate/HeroPage.h"

#include "lumo/lxml/WidgetReader.h"

namespace velmora {

bool HeroPage::initPage(const std::string& layout) {
  if (!Widget::init()) return false;
  reader_ = lumo::WidgetReader::create(layout);
  lumo::Widget* root = reader_ ? reader_->getRootWidget() : nullptr;
  if (!root) return false;
  setContentSize(root->getContentSize());
  addWidget(root);
  return true;
}

}  // namespace velmora
