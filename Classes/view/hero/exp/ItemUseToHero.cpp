/*
 * Runs the popup that spends one stack of the bag on heroes. The rows are hero cells that ask this
 * popup for each unit and send the use themselves, while the popup just keeps the allowance. The
 * stack is found by its entity id, once for the title and again whenever the allowance is reset.
 */
#include "Classes/view/hero/exp/ItemUseToHero.h"

#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ItemRecords.h"
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/view/common/screen/GridBinder.h"
#include "Classes/view/hero/exp/HeroFeedCell.h"

namespace velmora {

bool ItemUseToHero::init(uint64_t entityId) {
  entityId_ = entityId;
  // Without a stack that the bag holds there is nothing to use.
  const BaseItemVO* item = bag().getItemForEntityID(entityId_);
  if (!item || !initFramed("formation/hero_list.xml")) return false;
  if (const ItemCfg* row = cfgRow<ItemCfg>(item->getCid())) {
    setText("title", formatText(Lang::get("view", "hero", "exp", "useOn"), row->getName()));
  }
  GridBinder grid(*this, "grid_view");
  if (!grid.get()) return false;
  grid.get()->enableLongPress(true);
  grid.cells<HeroUpgradeCell>(
      [] { return heroes().getHeroList().size(); },
      [this] {
        HeroUpgradeCell* cell = HeroUpgradeCell::create();
        if (cell) cell->setCalNumFunc([this](uint32_t heroId, uint32_t& uses) { return isCanUse(heroId, uses); });
        return cell;
      },
      [this](HeroUpgradeCell& cell, unsigned i) { cell.load(heroes().getHeroList().at(i)->getHeroId(), entityId_); });
  load();
  return true;
}

void ItemUseToHero::load() {
  GridBinder(*this, "grid_view").load();
  const BaseItemVO* item = bag().getItemForEntityID(entityId_);
  // A stack that has left the bag gives 0 units. The number of units each hero has had carries on:
  // after 3, his next one shows x4.
  allowance_.reset(item ? static_cast<uint32_t>(item->getCount()) : 0);
}

bool ItemUseToHero::isCanUse(uint32_t heroId, uint32_t& uses) { return allowance_.grant(heroId, uses); }

}  // namespace velmora
