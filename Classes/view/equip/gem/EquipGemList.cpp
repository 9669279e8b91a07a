/*
 * Lists the bag's gems that fit a hole and sends the touched one to be mounted there. The list is
 * gathered and sorted once when the picker opens, and the grid's count, cells and clicks all index
 * into that same list.
 */
#include "Classes/view/equip/gem/EquipGemList.h"

#include <algorithm>

#include "Classes/comm/requests/Item.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ForgeRecords.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/view/common/widget/icon/ItemIcon.h"
#include "Classes/view/common/widget/label/ItemLabel.h"
#include "Classes/view/equip/common/ForgeTexts.h"
#include "lumo/widget/GridView.h"

namespace velmora {
namespace {

constexpr float kCellLeft = 4;

}  // namespace

bool EquipGemCell::init() {
  if (!initWithLxml("gem/gem_cell.xml")) return false;
  if (auto* root = getUIReader()->getRootWidget()) root->setLeft(kCellLeft);
  return true;
}

void EquipGemCell::load(uint64_t entityId, uint32_t cid, bool top) {
  entityId_ = entityId;
  cid_ = cid;
  if (auto* icon = find<ItemIcon>("item_icon")) icon->setCid(static_cast<int>(cid));
  if (auto* name = find<ItemLabel>("item_label")) name->setCid(cid);
  setShown("box_top", top);
  setText("label_lv", "Lv " + std::to_string(forge::gemLevel(cid)));
  setText("label_desc", forge::gemBonusText(cid));
}

// Gems without a config row are left out, even when any type is asked for. Levels 5, 3 and 5 with
// entity ids 12, 4 and 9 come out as ids 9, 12 and 4.
std::vector<EquipGemList::Gem> EquipGemList::sortGem(unsigned gemType) {
  std::vector<Gem> gems;
  for (const auto& [entityId, item] : bag().getDict()) {
    if (item->getTypeEnum() != ItemTypeEnum::Gem) continue;
    const auto* row = cfgRow<ItemGemCfg>(static_cast<int>(item->getCid()));
    // The config type and the wanted type may differ in signedness, and cmp_equal compares their
    // values without converting a negative one.
    if (row && (gemType == kAnyType || std::cmp_equal(row->getSlottype(), gemType))) {
      gems.push_back({entityId, item->getCid()});
    }
  }
  std::ranges::sort(gems, [](const Gem& a, const Gem& b) {
    const int levelA = forge::gemLevel(a.cid);
    const int levelB = forge::gemLevel(b.cid);
    // The entity id settles equal levels, so the order is the same at each opening.
    return levelA != levelB ? levelA > levelB : a.entityId < b.entityId;
  });
  return gems;
}

bool EquipGemList::init(unsigned gemType, uint32_t slot, uint64_t entityId) {
  gemType_ = gemType;
  slot_ = slot;
  entityId_ = entityId;
  // The list must be filled before the grid loads, since the grid asks for its size and entries.
  // Later changes of the bag do not touch it, so a cell's index keeps pointing to the gem it
  // shows.
  gems_ = sortGem(gemType);
  if (!initFramed("gem/gem_list.xml")) return false;
  grid_ = GridBinder(*this, "gem_list");
  if (auto* grid = grid_.get()) grid->setScrollDirection(lumo::ScrollDirection::Vertical);
  grid_
      .cells<EquipGemCell>(
          [this] { return gems_.size(); },
          [this](EquipGemCell& cell, unsigned i) { cell.load(gems_[i].entityId, gems_[i].cid, false); })
      .onClick([this](unsigned i) { onCellClick(i); })
      .load();
  return true;
}

void EquipGemList::onCellClick(unsigned index) {
  // The request names the gem by its cid, not by the entity id of the touched entry.
  requests::mountGem(entityId_, slot_, gems_[index].cid);
  hide();
}

}  // namespace velmora
