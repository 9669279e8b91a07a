#include "Classes/view/common/widget/button/ItemIconBtn.h"

#include "Classes/view/common/widget/icon/ItemIcon.h"
#include "lumo/widget/Box.h"
#include "lumo/widget/Image.h"

namespace velmora {
namespace {

ItemIcon* createIcon() {
  ItemIcon* icon = ItemIcon::create();
  icon->setTouchEnabled(false);
  icon->setSize(IconSize::Medium);
  icon->setRight(-4);
  icon->setTop(-5);
  icon->setScale(0.75f);
  return icon;
}

lumo::Box* createState(engine::Size size, std::initializer_list<lumo::Widget*> parts) {
  lumo::Box* box = lumo::Box::create();
  box->setContentSize(size);
  for (lumo::Widget* part : parts) box->addWidget(part);
  return box;
}

}  // namespace

bool ItemIconBtn::init() {
  lumo::Image* slot = lumo::Image::create("comm1/slt_bg.png");
  slot->setLeft(0);
  slot->setTop(0);
  upIcon_ = createIcon();
  disabledIcon_ = createIcon();
  const engine::Size size = slot->getContentSize();
  if (!initWithStates(createState(size, {upIcon_}), nullptr, createState(size, {slot, disabledIcon_}))) return false;

  arrow_ = lumo::Image::create("comm/arrow_02.png");
  arrow_->setPosition(-3, 50);
  arrow_->setVisible(false);
  addWidget(arrow_);
  return true;
}

void ItemIconBtn::setCID(int cid) {
  upIcon_->setCid(cid);
  disabledIcon_->setCid(cid);
}

void ItemIconBtn::showArrow(bool show) { arrow_->setVisible(show); }

}  // namespace velmora
