/*
 * Builds a strip of tabs from layout attributes and switches between them by touch. The attributes
 * fill lists and sizes, and drawRenderer then builds the tabs anew and sends the current index
 * down the same path as a click, so the callback can run on a redraw too. Each tab holds two ready
 * looks, and a selection swaps their visibility and reorders the roots without building anything.
 * Touches are matched against the same z-orders, so the tab seen on top is the one that is hit.
 */
#include "Classes/view/common/widget/tab/TabMenu.h"

#include <cstdlib>

#include "Classes/config/CfgUtil.h"
#include "Classes/model/rules/Lists.h"
#include "engine/event/Event.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/Label.h"

namespace velmora {
namespace {

constexpr int kRedTipsZ = 1000;
constexpr float kTitleY = -5;
constexpr Color kUnselectedText{215, 193, 139};
constexpr Color kTitleOutline{49, 31, 2};

Color colorOr(const std::vector<std::string>& colors, int index, Color fallback) {
  const std::string* text = rules::elementAt(colors, index);
  return text ? lumo::ParamUtil::readColor4B(*text) : fallback;
}

Node* createGroup() {
  Node* node = Node::create();
  // The grey that createLook may set on a group reaches the picture and the title through this
  // cascade.
  node->setCascadeColorEnabled(true);
  node->setCascadeOpacityEnabled(true);
  return node;
}

}  // namespace

bool TabMenu::init() {
  if (!Widget::init()) return false;
  setTouchEnabled(true);
  return true;
}

/// Unlike other widgets, a menu takes touches again when it comes back to the scene.
void TabMenu::onEnter() {
  Widget::onEnter();
  setTouchEnabled(true);
}

void TabMenu::parseAttr(const lumo::AttrNames& names, const lumo::AttrValues& values) {
  // Pairs a member with the function that reads it. The table is static and shared by the menus,
  // so a setter takes the menu as an argument instead of holding one.
  static constexpr auto field = [](auto member, auto read) {
    return [=](TabMenu& menu, const lumo::Attr& attr) { menu.*member = read(attr.text); };
  };
  static const lumo::AttrTable<TabMenu> kAttributes{
      {"menus", field(&TabMenu::titles_, CfgUtil::readStringList)},
      {"open", field(&TabMenu::open_, CfgUtil::readIntList)},
      {"redtips", field(&TabMenu::redTips_, CfgUtil::readIntList)},
      {"cellsize", field(&TabMenu::cellSize_, CfgUtil::readSize)},
      {"offsetsize", field(&TabMenu::offsetSize_, CfgUtil::readSize)},
      {"tabon", field(&TabMenu::tabOn_, CfgUtil::readInt)},
      {"upimg", field(&TabMenu::upPictures_, CfgUtil::readStringList)},
      {"downimg", field(&TabMenu::downPictures_, CfgUtil::readStringList)},
      {"labelcolor", field(&TabMenu::labelColors_, CfgUtil::readStringList)},
      {"menucolor", field(&TabMenu::menuColors_, CfgUtil::readStringList)},
  };
  Widget::parseAttr(names, values);
  kAttributes.apply(*this, names, values);
}

void TabMenu::drawRenderer(bool) {
  // The tabs need the lists and sizes together, so nothing is built while the attributes are still
  // being read.
  if (parsing_) return;
  createMenus();
  onTabClicked(tabOn_);
}

void TabMenu::createMenus() {
  // The list is emptied before the old nodes go, so hasTab accepts no index until new tabs are
  // added. The red mark is a child of the menu and not of the tab's root, so it has to be removed
  // by itself.
  for (const Tab& tab : std::exchange(tabs_, {})) {
    removeChild(tab.root);
    removeChild(tab.redTips);
  }
  for (int index = 0; index < std::ssize(titles_); ++index) tabs_.push_back(createTab(index));

  // The strip is as large as its tabs, whatever size was asked for.
  size_ = {-1, -1};
  // Three tabs 100 wide with a step of 80 give 100 + 2 * 80 = 260. The check for no tabs also
  // keeps the unsigned size() - 1 from wrapping round.
  updateSizeFromContent(tabs_.empty() ? Size() : cellSize_ + offsetSize_ * static_cast<float>(tabs_.size() - 1));
}

TabMenu::Tab TabMenu::createTab(int index) {
  const Tab tab{createGroup(), createLook(index, true), createLook(index, false),
                lumo::Image::create("home_ui/red_tips.png")};
  // The first centre is half a cell in: with cells 100 wide and a step of 80, the centres lie at
  // 50, 130 and 210.
  tab.root->setPosition(cellSize_.center() + offsetSize_.toVec2() * static_cast<float>(index));
  tab.root->addChild(tab.selectedLook);
  tab.root->addChild(tab.unselectedLook);
  addChild(tab.root);

  tab.redTips->setPosition(tab.root->getPosition() + Vec2(cellSize_.width * 0.45f, cellSize_.height * 0.4f));
  tab.redTips->setVisible(rules::elementOr(redTips_, index) != 0);
  // As a child of the menu, the mark is sorted against the roots of all tabs. Their z-orders do
  // not exceed the selected index, so this much larger one keeps it above a neighbour that
  // overlaps the tab.
  addChild(tab.redTips, kRedTipsZ);
  return tab;
}

Node* TabMenu::createLook(int index, bool selected) const {
  // Both lists of colours are pairs of text and outline: one pair for each look, or one for each tab.
  const int lookPair = selected ? 0 : 2;
  const Color text = colorOr(labelColors_, lookPair, selected ? Color::kWhite : kUnselectedText);
  const Color outline = colorOr(labelColors_, lookPair + 1, kTitleOutline);
  lumo::Label* title = lumo::Label::create(titles_[index], "kangtingliu", selected ? 26 : 24);
  // The colours of a tab win over those of a look, and these over the defaults. For tab 1, entries
  // 2 and 3 of menuColors_ serve both looks, while labelColors_ gives entries 0 and 1 to the
  // selected look and 2 and 3 to the other.
  title->setTextColor(colorOr(menuColors_, 2 * index, text));
  title->enableOutline(colorOr(menuColors_, 2 * index + 1, outline), 2);
  title->setY(kTitleY);

  // The selected look takes its picture from upPictures_. The other look has its own list, and if
  // that is empty it shows the same picture in grey.
  const bool hasDownPicture = !selected && !downPictures_.empty();
  Node* look = createGroup();
  look->addChild(lumo::Image::create(pictureOf(hasDownPicture ? downPictures_ : upPictures_, index)));
  look->addChild(title);
  if (!selected && !hasDownPicture) look->setColor(Color::kGray);
  return look;
}

/// A list with too few pictures gives its first to every tab.
std::string TabMenu::pictureOf(const std::vector<std::string>& pictures, int index) const {
  return rules::elementOr(pictures, pictures.size() < titles_.size() ? 0 : index);
}

void TabMenu::onTabClicked(int index) {
  if (open_.empty() || !hasTab(index)) return;
  const bool open = rules::elementOr(open_, index) != 0;
  if (open) {
    // The index moves before the callback runs, so getTabOn already gives the new tab there.
    tabOn_ = index;
    setHittingColorAndZOrder(index);
  }
  runCallfuncClicked(index, open);
}

/// Each tab overlaps its neighbour on the far side from the selected one.
void TabMenu::setHittingColorAndZOrder(int selected) {
  for (int index = 0; hasTab(index); ++index) {
    tabs_[index].selectedLook->setVisible(index == selected);
    tabs_[index].unselectedLook->setVisible(index != selected);
    // The order falls by one with each step away from the selected tab: with tab 2 of five
    // selected it is 0, 1, 2, 1, 0.
    tabs_[index].root->setLocalZOrder(selected - std::abs(index - selected));
  }
}

void TabMenu::runCallfuncClicked(int index, bool open) {
  // The callback may take the menu out of the scene, and this handle keeps it alive until the call
  // is over. The copy below lets the callback be replaced while it runs.
  const Handle<TabMenu> keepAlive(this);
  if (const ClickCallfunc callback = clickCallfunc_) callback(index, open);
}

void TabMenu::setRedTips(int index, bool show) {
  setFlag(redTips_, index, show);
  if (hasTab(index)) tabs_[index].redTips->setVisible(show);
}

void TabMenu::setFlag(std::vector<int>& flags, int index, bool value) const {
  if (!hasTab(index)) return;
  // Flags that the layout left out are added as 0. Opening tab 1 of three on an empty list thus
  // gives 0, 1, 0, and the other two count as closed.
  if (flags.size() < tabs_.size()) flags.resize(tabs_.size());
  flags[index] = value;
}

/// Where tabs overlap, the one on top.
int TabMenu::tabUnder(const engine::Touch& touch) const {
  const Vec2 point = convertToNodeSpace(touch.getLocation());
  int hit = kNoTab;
  for (int index = 0; hasTab(index); ++index) {
    const Node& root = *tabs_[index].root;
    // A root is placed by its centre, so the tab's rectangle starts half a cell before it.
    if (!Rect(root.getPosition() - cellSize_.center(), cellSize_).containsPoint(point)) continue;
    if (hit == kNoTab || root.getLocalZOrder() > tabs_[hit].root->getLocalZOrder()) hit = index;
  }
  return hit;
}

bool TabMenu::onTouchBegan(engine::Touch* touch, engine::Event*) {
  const int hit = isInteractive() ? tabUnder(*touch) : kNoTab;
  // A press on the selected tab is claimed but remembered as no tab, so letting go there does
  // nothing.
  pressedTab_ = hit == tabOn_ ? kNoTab : hit;
  return hit != kNoTab;
}

void TabMenu::onTouchEnded(engine::Touch* touch, engine::Event*) {
  const int hit = tabUnder(*touch);
  // The finger must come up on the tab where it went down. If both are kNoTab, as after sliding
  // off the selected tab, onTabClicked ignores the index.
  if (hit != tabOn_ && hit == pressedTab_) onTabClicked(hit);
}

}  // namespace velmora
