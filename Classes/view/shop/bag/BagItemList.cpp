/*
 * Cuts the player's items into stacks for a grid of cells and tells its owner which stack is
 * tapped. A load filters the sorted items by tab, splits them by stack size and pads the result
 * with empty places, and only then has the grid redraw. The cells read the entries by index, so
 * the entries must be complete before the grid is refreshed.
 */
#include "Classes/view/shop/bag/BagItemList.h"

#include "Classes/base/util/Numbers.h"
#include "Classes/config/records/ItemRecords.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/rules/BagRules.h"
#include "Classes/view/common/widget/icon/IconStyle.h"
#include "Classes/view/common/widget/icon/ItemIcon.h"

namespace velmora {
namespace {

/// The grid shows at least this many places, and fills its last row.
constexpr size_t kLeastPlaces = 20;
constexpr size_t kPlacesInRow = 4;
using rules::kBagPlaces;
// The bag's places fill whole rows: the stacks beyond them are not listed, however many the counts make.
static_assert(kBagPlaces % kPlacesInRow == 0);

/// The item types of each tab, by the table's "type" column.
bool tabLists(BagMenuTypeEnum tab, ItemTypeEnum type) {
  // Usable and Material compare the table's raw codes; a type that no case names is listed under
  // All alone.
  const auto code = static_cast<uint32_t>(type);
  switch (tab) {
    case BagMenuTypeEnum::All: return true;
    case BagMenuTypeEnum::Equipment: return type == ItemTypeEnum::Equipment;
    case BagMenuTypeEnum::Treasure: return type == ItemTypeEnum::Treasure;
    case BagMenuTypeEnum::Usable: return code == 1 || code == 3 || code == 8;
    case BagMenuTypeEnum::Gem: return type == ItemTypeEnum::Gem;
    case BagMenuTypeEnum::Material: return code == 2 || code == 4;
  }
  return false;
}

}  // namespace

bool BagItemCell::init() {
  if (!ViewCell::init()) return false;
  icon_ = ItemIcon::create();
  icon_->setSize(IconSize::Large);
  icon_->setTouchEnabled(false);
  setContentSize(icon_->getContentSize());
  icon_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
  addChild(icon_);
  return true;
}

BaseItemVO* BagItemCell::getItem() const { return entityId_ ? bag().getItemForEntityID(entityId_) : nullptr; }

void BagItemCell::load(uint64_t entityId, uint32_t cid, uint32_t count) {
  // A count of 0 empties the cell whatever id came with it, so `isEmpty` and `getItem` agree with
  // the blank icon.
  entityId_ = count == 0 ? 0 : entityId;
  icon_->setCid(isEmpty() ? 0 : static_cast<int>(cid));
  if (isEmpty()) icon_->setQuality(0);
  icon_->setNum(rules::clampTo<int>(count));
  icon_->setSelected(false);
}

void BagItemCell::selected(bool on) { icon_->setSelected(on); }

bool BagItemList::init() {
  if (!initWithLxml("bag/item_list.xml")) return false;
  grid_ = GridBinder(*this, "item_gridview");
  if (!grid_.get()) return false;
  grid_
      .cells<BagItemCell>([this] { return entries_.size(); },
                          [this](BagItemCell& cell, unsigned i) {
                            const BagItem& entry = entries_[i];
                            cell.load(entry.entityId, entry.cid, entry.count);
                            // `cmp_equal` compares by value, so a `selected_` of -1 matches no
                            // index, where a plain == would first turn it into a huge unsigned
                            // number.
                            cell.selected(std::cmp_equal(i, selected_) && entry.count != 0);
                          })
      .onClick([this](unsigned i) { cellTouch(i); });
  load(BagMenuTypeEnum::All, false);
  return true;
}

void BagItemList::load(BagMenuTypeEnum tab, bool keepPosition) {
  tab_ = tab;
  load(keepPosition);
}

void BagItemList::load(bool keepPosition) {
  getItemListByType();
  // The selection is an index, and after a rebuild another stack may stand there, so it is
  // dropped.
  selected_ = -1;
  keepPosition ? grid_.fresh() : grid_.load();
}

bool BagItemList::isInType(const BaseItemVO& item) const {
  // Worn pieces are left out of all tabs, All included.
  return item.getPlace() != kPlaceWorn && tabLists(tab_, item.getTypeEnum());
}

void BagItemList::getItemListByType() {
  entries_.clear();
  for (const BaseItemVO* item : bag().sortImtes()) {
    if (isInType(*item)) addItemToList(*item);
  }
  const size_t filled = entries_.size();
  const size_t places =
      filled <= kLeastPlaces ? kLeastPlaces : (filled + kPlacesInRow - 1) / kPlacesInRow * kPlacesInRow;
  // With 23 stacks this adds one place to make 24. An added entry has id and count 0, which the
  // cell shows as empty and `cellTouch` ignores.
  entries_.resize(places);
}

void BagItemList::addItemToList(const BaseItemVO& item) {
  const auto* row = item.getCfg();
  // A stack size of 0 would make one endless stack: such an item shows as one.
  const uint32_t stack =
      row && row->getNum() > 0 ? static_cast<uint32_t>(row->getNum()) : std::max(item.getCount(), 1u);
  // A count of 25 with a stack size of 10 gives 10, 10 and 5, all under one entity id. Subtracting
  // the smaller of the two keeps the unsigned `left` from wrapping below zero.
  for (uint32_t left = item.getCount(); left > 0 && entries_.size() < kBagPlaces; left -= std::min(left, stack)) {
    entries_.push_back({item.getEntityID(), item.getCid(), std::min(left, stack)});
  }
}

void BagItemList::cellTouch(unsigned index) {
  if (index >= entries_.size() || entries_[index].count == 0) return;
  selected_ = static_cast<int>(index);
  // Only the cells that the grid holds now are marked here; one loaded later compares its index
  // with `selected_` itself.
  for (const auto& [cached, cell] : grid_.get()->getCachedCells()) {
    if (auto* bagCell = dynamic_cast<BagItemCell*>(cell.get())) bagCell->selected(cached == index);
  }
  // A copy is called, so the running function survives if its owner sets another callback
  // meanwhile.
  if (const ItemCallback callback = callback_) callback(entries_[index].entityId);
}

}  // namespace velmora
