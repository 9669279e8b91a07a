/*
 * Lays out a strip of force tabs and reports the chosen force to its owner. The grid asks
 * cellForIndex() for its tabs, which takes the forces from the hero model and marks the one equal
 * to selected_. A click goes from the tab's button through the cell's callback to selectedFunc(),
 * which marks the visible tabs and then calls the owner. The selection is a force id, not a place
 * in the strip, with 0 for all forces.
 */
#include "Classes/view/hero/list/HeroMenu.h"

#include <algorithm>

#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/view/common/widget/button/ArtFontBtn.h"
#include "engine/core/Services.h"
#include "lumo/lxml/ParamUtil.h"
#include "lumo/lxml/WidgetReader.h"
#include "lumo/widget/GridView.h"

namespace velmora {
namespace {

// The pitch decides how many tabs fit and the width how much room they take. The 16 between them
// leaves at least 8 on each side of a tab when the count comes from the pitch.
constexpr float kTabWidth = 110;
constexpr float kTabPitch = 126;
/// Room left at the ends of the strip for its arrows.
constexpr float kStripArrowRoom = 200;

const std::vector<int>& forceList() { return heroes().getForceIds(); }

// A force without a name shows its number.
std::string forceName(uint32_t force) {
  const auto& names = heroes().getForceNames();
  const auto name = names.find(static_cast<int>(force));
  return name == names.end() ? std::to_string(force) : name->second;
}

}  // namespace

// A width of 1136 leaves 936 beside the arrows, room for 7 tabs; with 5 forces the result is 5.
// The room is held at zero or more because a negative float must not be cast to unsigned.
unsigned HeroMenu::columnsFor(size_t forces, float width) {
  const auto fitting = static_cast<unsigned>(std::max(0.0f, (width - kStripArrowRoom) / kTabPitch));
  // A window too narrow for one tab still shows one.
  return std::max(1u, std::min(static_cast<unsigned>(forces), fitting));
}

// Shares the room left over between both sides of each tab: 7 tabs in a window of 1136 leave 166,
// about 11.9 a side. The columns must not be zero, which columnsFor() ensures.
uint16_t HeroMenu::spacingFor(float width, unsigned columns) {
  const float room = width - kStripArrowRoom;
  return lumo::GridView::spacingOf((room - columns * kTabWidth) / (2.0f * columns));
}

bool HeroMenuCell::init() {
  if (!GridCell::init()) return false;
  button_ = ArtFontBtn::create();
  if (!button_) return false;
  button_->setFontSize(20);
  button_->setWidth(kTabWidth);
  // A tab style: its disabled look is the chosen tab.
  button_->setBtnType(ArtFontBtn::BtnType::MenuHorizontal);
  using lumo::ParamUtil;
  button_->setFontColor(ParamUtil::readColor4B("#c9b88f"), ParamUtil::readColor4B("#ffe0b0"), Color::kWhite);
  const Color outline = ParamUtil::readColor4B("#432000");
  button_->setFontOutLineColor(outline, outline, outline);
  button_->setTouchCallfunc([this](lumo::Widget* button, lumo::TouchType type) { setBtnCallFunc(button, type); });
  button_->ignoreAnchorPointForPosition(true);
  setContentSize(button_->getContentSize());
  addChild(button_);
  return true;
}

// Enabling the button clears the mark of the force shown before, so a caller sets the selection
// after this and not before.
void HeroMenuCell::load(uint32_t force) {
  force_ = force;
  button_->setText(forceName(force));
  button_->setEnabled(true);
}

void HeroMenuCell::setSelected(bool selected) { button_->setEnabled(!selected); }

void HeroMenuCell::setBtnCallFunc(lumo::Widget* /*button*/, lumo::TouchType type) {
  if (type != lumo::TouchType::Click) return;
  // The clicked tab is marked at once, even if no callback is set; the menu's answer to the
  // callback clears the others.
  button_->setEnabled(false);
  if (callback_) callback_(force_);
}

bool HeroMenu::init() {
  if (!Widget::init()) return false;
  reader_ = lumo::WidgetReader::create("hero/hero_menu.xml");
  lumo::Widget* root = reader_->getRootWidget();
  if (!root) return false;
  addWidget(root);
  setContentSize(root->getContentSize());

  grid_ = find<lumo::GridView>("grid_list");
  left_ = find("btn_arrow_left2");
  right_ = find("btn_arrow_right2");
  // The grid is required, while a layout without arrows still works. The arrows are looked up
  // before fitToWindow(), which already sets their visibility.
  if (!grid_) return false;
  grid_->setScrollDirection(lumo::ScrollDirection::Horizontal);
  fitToWindow();
  grid_->setSorptionMode(true);
  grid_->cellCountCallfunc = [](lumo::GridView*) { return static_cast<unsigned>(forceList().size()); };
  grid_->cellAtIndexCallfunc = [this](lumo::GridView*, lumo::GridCell* reusable, unsigned index) {
    return cellForIndex(reusable, index);
  };
  grid_->setEndScrollCallfunc([this](lumo::ScrollView*) { scrollCallfunc(); });

  for (lumo::Widget* arrow : {left_, right_}) {
    if (!arrow) continue;
    arrow->setTouchEnabled(true);
    arrow->setTouchCallfunc([this](lumo::Widget* widget, lumo::TouchType type) { handlerFunc(widget, type); });
  }
  return true;
}

lumo::GridCell* HeroMenu::cellForIndex(lumo::GridCell* reusable, unsigned index) {
  // With no cell to reuse, the cast gives null and a new one is made; its click callback is set
  // just this once and stays through later reuse.
  auto* cell = dynamic_cast<HeroMenuCell*>(reusable);
  if (!cell) {
    cell = HeroMenuCell::create();
    cell->setClickCallback([this](uint32_t force) { selectedFunc(force); });
  }
  if (const int* force = rules::elementAt(forceList(), index)) {
    cell->load(static_cast<uint32_t>(*force));
    // getIndex() gives the cell's force here, not its grid position, so it compares with selected_
    // directly.
    cell->setSelected(cell->getIndex() == selected_);
  }
  return cell;
}

void HeroMenu::load() {
  grid_->fresh();
  scrollCallfunc();
  // Comes last and also calls the owner, so filling the strip counts as a choice of all forces.
  selectedFunc(0);
}

void HeroMenu::fitToWindow() {
  const float width = engine::director().getWinSize().width;
  // The count is kept as well, since the arrows move the strip by that many tabs.
  columns_ = columnsFor(forceList().size(), width);
  grid_->setColumnCnt(static_cast<uint16_t>(columns_));
  grid_->setHSpacing(spacingFor(width, columns_));
  scrollCallfunc();
}

void HeroMenu::selectedFunc(uint32_t force) {
  // Stored before the loop because only cached cells are marked now; a tab that scrolls in later
  // reads it in cellForIndex().
  selected_ = force;
  for (const auto& [index, held] : grid_->getCachedCells()) {
    if (auto* cell = dynamic_cast<HeroMenuCell*>(held.get())) cell->setSelected(cell->getIndex() == force);
  }
  if (callback_) callback_(force);
}

// An arrow shows only while there is something to scroll to on its side.
void HeroMenu::scrollCallfunc() {
  if (left_) left_->setVisible(!grid_->isBegin());
  if (right_) right_->setVisible(!grid_->isEnd());
}

void HeroMenu::handlerFunc(lumo::Widget* widget, lumo::TouchType type) {
  if (type != lumo::TouchType::Click) return;
  if (widget == left_) grid_->previous(columns_, true, -1);
  if (widget == right_) grid_->next(columns_, true, -1);
}

}  // namespace velmora
