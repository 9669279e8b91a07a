/*
 * Keeps one button for each title in a row or column, with one index selected. The buttons are
 * made as soon as titles are set, while the width, the button type and the disabled state of the
 * selected tab are applied again in drawRenderer. A click looks its sender up among the buttons,
 * moves the selection and then calls back.
 */
#include "Classes/view/common/widget/tab/TabMenuGroup.h"

#include <algorithm>

#include "Classes/model/rules/Lists.h"
#include "Classes/view/common/widget/button/ArtFontBtn.h"

namespace velmora {
namespace {

constexpr uint16_t kDefaultGap = 5;
constexpr float kTitleSize = 24;
constexpr Color kRestingTitle = Color::fromRgb(0xc9b88f);
constexpr Color kPressedTitle = Color::fromRgb(0xffe0b0);
constexpr Color kGroupTitleOutline = Color::fromRgb(0x432000);

}  // namespace

bool TabMenuGroup::init(Direction) {
  // This layout has to agree with the initial value of direction_, since setDirection returns
  // early when the direction stays the same.
  if (!initAs(lumo::LayoutType::Vertical, lumo::WidgetType::VBox)) return false;
  setGap(kDefaultGap);
  return true;
}

void TabMenuGroup::setTabTitles(const std::vector<std::string>& titles) {
  // The list is emptied before the widgets are removed, so getButton finds no old button
  // meanwhile.
  for (ArtFontBtn* button : std::exchange(buttons_, {})) removeWidget(button);
  for (const std::string& title : titles) {
    buttons_.emplace_back(createButton(title));
    addWidget(buttons_.back());
  }
}

ArtFontBtn* TabMenuGroup::createButton(const std::string& title) {
  ArtFontBtn* button = ArtFontBtn::create();
  updateButton(*button);
  button->setText(title);
  button->setFontSize(kTitleSize);
  button->setFontColor(kRestingTitle, kPressedTitle, Color::kWhite);
  button->setFontOutLineColor(kGroupTitleOutline, kGroupTitleOutline, kGroupTitleOutline);
  button->setTouchCallfunc([this](Widget* sender, lumo::TouchType type) { handlerBtn(sender, type); });
  return button;
}

void TabMenuGroup::updateButton(ArtFontBtn& button) const {
  using enum ArtFontBtn::BtnType;
  button.setWidth(static_cast<float>(buttonWidth_));
  button.setBtnType(direction_ == Direction::Horizontal ? MenuHorizontal : Menu);
}

void TabMenuGroup::setDirection(Direction direction) {
  if (std::exchange(direction_, direction) == direction) return;
  const bool isRow = direction == Direction::Horizontal;
  widgetType_ = isRow ? lumo::WidgetType::HBox : lumo::WidgetType::VBox;
  setLayoutType(isRow ? lumo::LayoutType::Horizontal : lumo::LayoutType::Vertical);
}

// A bad index gives a null handle, and the loop in drawRenderer relies on that null to end after
// the last button.
ArtFontBtn* TabMenuGroup::getButton(int index) const { return rules::elementOr(buttons_, index); }

void TabMenuGroup::setRedTips(int index, bool show) {
  if (ArtFontBtn* button = getButton(index)) button->setRedTips(show);
}

void TabMenuGroup::handlerBtn(lumo::Widget* sender, lumo::TouchType type) {
  if (type != lumo::TouchType::Click) return;
  // The callback may drop the group, so it is held until the call has returned.
  const Handle<TabMenuGroup> keepAlive(this);
  // A button does not know its index, so its place in the list gives it: the second button selects
  // 1. A sender that is no longer in the list leaves the selection alone, and the callback then
  // gets the index selected before.
  const auto clicked = std::ranges::find(buttons_, sender, &Handle<ArtFontBtn>::get);
  if (clicked != buttons_.end()) setTabOn(static_cast<int>(clicked - buttons_.begin()));
  if (const Callfunc callback = callfunc_) callback(this, tabOn_);
}

void TabMenuGroup::parseAttr(const lumo::AttrNames& names, const lumo::AttrValues& values) {
  using lumo::Attr;
  static const lumo::AttrTable<TabMenuGroup> kAttributes{
      {"tabtitles",
       [](TabMenuGroup& group, const Attr& attr) {
         std::vector<std::string> titles;
         lumo::ParamUtil::readStringList(attr.text, &titles);
         group.setTabTitles(titles);
       }},
      {"tabon", &TabMenuGroup::setTabOn},
      {"gap", &TabMenuGroup::setGap},
      {"btnwidth|buttonwidth", &TabMenuGroup::setButtonWidth},
      {"direction",
       [](TabMenuGroup& group, const Attr& attr) {
         // Any other text leaves the direction as it was.
         if (attr.text == "horizontal") group.setDirection(Direction::Horizontal);
         if (attr.text == "vertical") group.setDirection(Direction::Vertical);
       }},
  };
  Widget::parseAttr(names, values);  // NOLINT(bugprone-parent-virtual-call): a box's attributes do not apply
  kAttributes.apply(*this, names, values);
}

void TabMenuGroup::drawRenderer(bool) {
  if (parsing_) return;
  for (int index = 0; ArtFontBtn* button = getButton(index); ++index) {
    // Width and type are set before the box draws itself below, so that it works with the buttons
    // as they now are.
    updateButton(*button);
    // Disabling the selected button also stops a second click on it. While tabOn_ is kNoTab it
    // equals no index, and all buttons stay enabled.
    button->setEnabled(index != tabOn_);
  }
  BaseBox::drawRenderer(true);
}

}  // namespace velmora
