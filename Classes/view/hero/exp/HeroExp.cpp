/*
 * Builds the page that feeds experience items to heroes: a strip of items below either one large
 * hero cell or the grid of all heroes. Hero cells hold no units themselves; they call back into
 * the page, which grants units from one allowance and names the stack to use. A grant flows from
 * the allowance to the strip's cells and to the list behind them, before the server has answered.
 * The item list has to be read before the strip is loaded, since the strip takes its size and rows
 * from it.
 */
#include "Classes/view/hero/exp/HeroExp.h"

#include "Classes/base/util/Format.h"
#include "Classes/base/util/Numbers.h"
#include "Classes/comm/CommData.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ItemRecords.h"
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/view/common/screen/GridBinder.h"
#include "Classes/view/common/widget/icon/ItemIcon.h"
#include "Classes/view/hero/exp/HeroFeedCell.h"
#include "lumo/widget/Box.h"
#include "lumo/widget/Button.h"
#include "lumo/widget/GridView.h"
#include "lumo/widget/Label.h"

namespace velmora {
namespace {

constexpr Color kNoneLeft{125, 125, 125};
constexpr Size kItemCell{86, 110};
constexpr Size kHeadBox{486, 108};

// An item that the bag does not hold counts as 0, so an allowance reset from it grants nothing.
uint32_t bagCount(uint64_t cfgId) {
  const BaseItemVO* item = bag().getItemForCID(static_cast<uint32_t>(cfgId));
  return item ? static_cast<uint32_t>(item->getCount()) : 0;
}

}  // namespace

bool ExpItemCell::init() {
  if (!ViewCell::init()) return false;
  setContentSize(kItemCell);
  icon_ = ItemIcon::create();
  icon_->setNumSwitch(false);
  icon_->setSize(IconSize::Medium);
  icon_->ignoreAnchorPointForPosition(true);
  icon_->setTouchEnabled(false);
  icon_->setPosition(0, 24);
  addChild(icon_);
  expLabel_ = lumo::Label::create("", "yuanti", 20);
  expLabel_->setTextColor(Color::kWhite);
  expLabel_->enableOutline(Color::kBlack, 1);
  expLabel_->setPosition(43, 11);
  addChild(expLabel_);
  return true;
}

// The figure on the label is the same record field that the hero cell adds to its prediction, cut
// to a whole number; an item without a record reads "EXP+0".
void ExpItemCell::load(const ExpItem& item) {
  cfgId_ = item.cfgId;
  entityId_ = item.entityId;
  icon_->setCid(static_cast<int>(item.cfgId));
  setNum(item.count);
  const ItemCfg* row = cfgRow<ItemCfg>(item.cfgId);
  expLabel_->setText(formatText("EXP+%d", row ? rules::truncate<int>(row->getSpec3()) : 0));
}

// Brightness follows the count both ways, so a reused cell that was grey for an empty item turns
// bright again for one with units left.
void ExpItemCell::setNum(uint32_t count) {
  count_ = count;
  icon_->setNum(static_cast<int>(count));
  count > 0 ? light() : dim();
}

void ExpItemCell::dim() { icon_->setColor(kNoneLeft); }
void ExpItemCell::light() { icon_->setColor(Color::kWhite); }
void ExpItemCell::setSelected(bool selected) { icon_->setSelected(selected); }

bool HeroExp::init(uint32_t heroId) {
  if (!initFramed("hero/hero_exp_upgrade.xml")) return false;
  GridBinder heroGrid(*this, "grid_view");
  GridBinder itemGrid(*this, "grid_view2");
  if (!heroGrid.get() || !itemGrid.get()) return false;
  // Holding a hero to feed him repeatedly depends on the grid passing long presses on to its
  // cells.
  heroGrid.get()->enableLongPress(true);
  heroGrid.cells<HeroExpCell>(
      [] { return heroes().getHeroList().size(); },
      [this] {
        HeroExpCell* cell = HeroExpCell::create();
        if (cell) bindHeroCell(*cell);
        return cell;
      },
      [](HeroExpCell& cell, unsigned i) { cell.load(heroes().getHeroList().at(i)->getHeroId(), false); });
  itemGrid.get()->setScrollDirection(lumo::ScrollDirection::Horizontal);
  itemGrid
      .cells<ExpItemCell>([this] { return items_.size(); },
                          [this](ExpItemCell& cell, unsigned i) {
                            cell.load(items_[i]);
                            // Cells are filled again for other items, so the mark is set on each
                            // load and not just when the selection changes.
                            cell.setSelected(items_[i].cfgId == selectedItem_);
                          })
      .onClick([this](unsigned i) { select(items_[i].cfgId); });
  onClick("btn_more", [this] { showAllHeroes(); });
  onRefusal(eMessageItem_UseProp_C, [this](CommData& refusal) {
    toastIfRefused(&refusal);
    GridBinder(*this, "grid_view2").fresh();
  });
  load(heroId);
  return true;
}

// The head cell and the grid cells get the same two callbacks, so they all draw on one allowance
// and one selection.
void HeroExp::bindHeroCell(HeroExpCell& cell) {
  cell.setCalNumFunc([this](uint32_t heroId, uint32_t& uses) { return isCanUse(heroId, uses); });
  cell.setCalIDFunc([this] { return selectedEntity(); });
}

// Asks the bag at the moment of use and not the list, whose entity ids were read when the page was
// loaded; 0 means there is no stack to use.
uint64_t HeroExp::selectedEntity() const {
  const BaseItemVO* item = bag().getItemForCID(static_cast<uint32_t>(selectedItem_));
  return item ? item->getEntityID() : 0;
}

void HeroExp::load(uint32_t heroId) {
  heroId_ = heroId;
  getExpItemList();

  auto* holder = find<lumo::Button>("hero_only");
  headCell_ = HeroExpCell::create();
  if (holder && headCell_) {
    bindHeroCell(*headCell_);
    headCell_->load(heroId, true);
    headCell_->ignoreAnchorPointForPosition(true);
    lumo::Box* box = lumo::Box::create();
    box->setContentSize(kHeadBox);
    box->addChild(headCell_);
    holder->setUpState(box);
    // The head cell sits in a button and not in a grid, so its touches are passed on by hand.
    // Pressed and Ended matter as much as the click: the first clears the cell's mark of a
    // finished hold, the second sends the units of the hold.
    holder->setTouchCallfunc([cell = headCell_.get()](lumo::Widget*, lumo::TouchType type) {
      switch (type) {
        case lumo::TouchType::Click: cell->onClick(); break;
        case lumo::TouchType::LongPress: cell->onLongPress(); break;
        case lumo::TouchType::Pressed: cell->onFocus(); break;
        case lumo::TouchType::Ended: cell->onBlur(); break;
        default: break;
      }
    });
  }
  GridBinder(*this, "grid_view2").load();
  // The strip was filled while nothing was selected, so the first item has to be marked
  // afterwards. With no items the allowance keeps its initial 0 and refuses each request.
  if (!items_.empty()) {
    selectedItem_ = items_.front().cfgId;
    markSelection();
    allowance_.reset(bagCount(selectedItem_));
  }
  setShown("hero_current", true);
  setShown("grid_view", false);
}

// Takes the records whose first special field is 1, in the order of the table. Items that the
// player lacks are kept with count 0 and entity 0, so they appear grey.
void HeroExp::getExpItemList() {
  items_.clear();
  for (const ItemCfg* row : cfgRows<ItemCfg>()) {
    if (row->getSpec1() != 1) continue;
    const BaseItemVO* held = bag().getItemForCID(row->getId());
    items_.push_back({static_cast<uint32_t>(row->getId()), held ? held->getEntityID() : 0,
                      held ? static_cast<uint32_t>(held->getCount()) : 0});
  }
}

// Reaches just the cells that the grid has cached; the others get their mark when they are loaded.
void HeroExp::markSelection() {
  auto* grid = find<lumo::GridView>("grid_view2");
  if (!grid) return;
  for (const auto& [index, cell] : grid->getCachedCells()) {
    if (auto* item = dynamic_cast<ExpItemCell*>(cell.get())) item->setSelected(item->getCfgID() == selectedItem_);
  }
}

void HeroExp::select(uint32_t cfgId) {
  // A second tap on the selected item must not reset the allowance, as the bag may not yet show
  // the units just granted. With 5 held and 2 granted, 3 stay left.
  if (cfgId == selectedItem_) return;
  selectedItem_ = cfgId;
  markSelection();
  allowance_.reset(bagCount(selectedItem_));
}

void HeroExp::showAllHeroes() {
  GridBinder(*this, "grid_view").load();
  setShown("grid_view", true);
  setShown("hero_current", false);
}

// The strip changes only after a grant. With 3 units held, three calls leave 2, 1 and 0, and a
// fourth returns false with uses at 0 and the strip untouched.
bool HeroExp::isCanUse(uint32_t heroId, uint32_t& uses) {
  if (!allowance_.grant(heroId, uses)) return false;
  changeItemNum();
  return true;
}

// Writes the number to the cells on show and also to the list, from which a cell takes its count
// when it is loaded again.
void HeroExp::changeItemNum() {
  const uint32_t left = allowance_.left();
  if (auto* grid = find<lumo::GridView>("grid_view2")) {
    for (const auto& [index, cell] : grid->getCachedCells()) {
      auto* item = dynamic_cast<ExpItemCell*>(cell.get());
      if (item && item->getCfgID() == selectedItem_) item->setNum(left);
    }
  }
  changeExpItemNum(static_cast<uint32_t>(selectedItem_), left);
}

void HeroExp::changeExpItemNum(uint32_t cfgId, uint32_t count) {
  for (ExpItem& item : items_) {
    if (item.cfgId != cfgId) continue;
    item.count = count;
    // An entry without units names no stack, as for an item that was missing from the start.
    if (count < 1) item.entityId = 0;
  }
}

}  // namespace velmora
