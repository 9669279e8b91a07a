/*
 * Lists the candidates for one dress place and reports the touched one. load keeps entity ids, not
 * pointers, and the grid looks each item up again when it draws a cell, so bag changes cannot
 * leave a stale pointer here.
 */
#include "Classes/view/equip/info/EquipmentList.h"

#include "Classes/model/dataInfo/item/EquipInfo.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/vo/item/DressItemVO.h"
#include "Classes/view/equip/common/ForgeTexts.h"
#include "Classes/view/equip/info/DressItemCell.h"

namespace velmora {

bool EquipmentList::init() {
  if (!initWithLxml("equipment/dress_list.xml")) return false;
  grid_ = GridBinder(*this, "grid_view");
  grid_
      .cells<DressItemCell>([this] { return candidates_.size(); },
                            [this](DressItemCell& cell, unsigned i) {
                              const DressItemVO* item = bag().getDressItem(candidates_[i]);
                              // An item that has left the bag keeps its row number but its cell is
                              // hidden, so the later rows still match candidates_.
                              cell.setVisible(item != nullptr);
                              if (item) cell.load(*item);
                              cell.selected(static_cast<int>(i) == selected_);
                            })
      .onClick([this](unsigned i) { cellTouch(i); });
  return true;
}

void EquipmentList::load(uint32_t heroId, uint32_t place) {
  candidates_.clear();
  for (const DressItemVO* item : equipRules().getEquipments(heroId, place)) candidates_.push_back(item->getEntityID());

  const bool treasures = place >= kFirstTreasurePlace;
  setText("title", forge::text("dress", treasures ? "treasure_title" : "equip_title"));
  setText("tips_info", forge::text("dress", treasures ? "treasure_tips" : "equip_tips"));
  // No row has the index -1, so nothing is highlighted unless the first candidate has a wearer.
  selected_ = -1;
  if (!candidates_.empty()) {
    const DressItemVO* first = bag().getDressItem(candidates_.front());
    if (first && first->getHeroID() != 0) selected_ = 0;
  }
  grid_.load();
}

void EquipmentList::cellTouch(unsigned index) {
  // The selection is stored before the refresh, because the cells compare their index with it as
  // they are drawn.
  selected_ = static_cast<int>(index);
  grid_.fresh();
  DressItemVO* item = index < candidates_.size() ? bag().getDressItem(candidates_[index]) : nullptr;
  if (callback_ && item) callback_(item);
}

}  // namespace velmora
