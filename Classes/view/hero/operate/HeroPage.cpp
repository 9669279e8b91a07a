/*
 * Builds a page from its layout file and gives the pages a timed way to hold the panel's arrows
 * while a result plays.
 */
#include "Classes/view/hero/operate/HeroPage.h"

#include "Classes/base/Actions.h"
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

void HeroPage::playResult(float delay, std::function<void()> openResult) {
  constexpr float kSwitchDelay = 0.2f;
  // The hold starts at once and not after `delay`: with a delay of 1 s, it lasts until 1.2 s.
  tellChange(false);
  runAction(act::sequence(act::delay(delay), act::call(std::move(openResult)), act::delay(kSwitchDelay),
                          act::call([this] { tellChange(true); })));
}

}  // namespace velmora
