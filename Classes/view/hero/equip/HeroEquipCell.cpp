/*
 * Shows one equipment slot of a hero and decides what a tap on it does. load() fills the icon,
 * hints, treasure parts, arrow and gems, and leaves the outcome in state_, which handlerFunc()
 * reads when the icon is tapped. The ids kept by load() serve the tap as well, and isReplace()
 * compares a newer item with the one last loaded. A cell is loaded again and again, so each load
 * must reset what an earlier one showed.
 */
#include "Classes/view/hero/equip/HeroEquipCell.h"

#include "Classes/app/ViewMgr.h"
#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ForgeRecords.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/model/dataInfo/item/DressInfo.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/model/vo/ItemTypeEnum.h"
#include "Classes/model/vo/item/EquipmentItemVO.h"
#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/common/widget/ArrowMove.h"
#include "Classes/view/common/widget/icon/ItemIcon.h"
#include "Classes/view/equip/info/EquipmentPanels.h"
#include "lumo/lxml/ParamUtil.h"
#include "lumo/widget/Image.h"

namespace velmora {
namespace {

constexpr uint32_t kOpenHole = 88888;
constexpr uint32_t kClosedHole = 99999;
constexpr int kHoles = 3;

}  // namespace

bool HeroEquipCell::init() {
  if (!Widget::init()) return false;
  layout_ = Layout("hero/hero_equip_cell.xml");
  lumo::Widget* root = layout_.getRoot();
  if (!root) return false;
  setContentSize(root->getContentSize());
  addWidget(root);
  if (auto* icon = layout_.find<ItemIcon>("item_icon")) icon->setCallfunc([this](ItemIcon*) { handlerFunc(); });
  return true;
}

std::string HeroEquipCell::getEmptyItemBG(uint32_t place) {
  switch (place) {
    case 1: return "equip/equip_bg_1.png";
    case 2: return "equip/equip_bg_4.png";
    case 3: return "equip/equip_bg_5.png";
    case 4: return "equip/equip_bg_6.png";
    case 7:
    case 8: return "equip/equip_bg_7.png";
    default: return "equip/";
  }
}

// An empty slot counts as id 0, so null against a cell that was loaded empty is no change, while
// putting on, taking off or swapping an item is one.
bool HeroEquipCell::isReplace(const DressItemVO* item) const { return (item ? item->getEntityID() : 0) != entityId_; }

void HeroEquipCell::load(const DressItemVO* item, uint32_t heroId, uint32_t place) {
  heroId_ = heroId;
  entityId_ = item ? item->getEntityID() : 0;
  place_ = place;
  // Asked for the slot, not for the item, so it serves both cases below: with an item worn it
  // picks the arrow, with an empty slot it picks the hint and the state.
  const bool better = dressRules().isTop(heroId, place);
  bool upgradable = false;

  auto* icon = layout_.find<ItemIcon>("item_icon");
  if (item) {
    if (icon) {
      icon->setData(item);
      icon->setShowLevel(true);
      icon->setLevel(item->getLevel());
    }
    layout_.setShown("img_add", false);
    layout_.setShown("label_equip_tips", false);
    upgradable = dressRules().isUpgrade(item->getEntityID());
    state_ = State::Worn;
  } else {
    if (icon) {
      // Clears what an earlier item left on the icon before the slot's background picture takes
      // its place.
      icon->setCid(0);
      icon->setIcon(getEmptyItemBG(place));
      icon->setQuality(0);
      icon->setShowLevel(false);
      icon->setLevel(0);
    }
    layout_.setShown("img_add", true);
    layout_.setImage("img_add", better ? "hero_new/second/equip_add.png" : "hero_new/second/no_equip_add.png");
    updateEquipTips(better);
    state_ = better ? State::CanDress : State::NothingFits;
  }

  // Back to a common start: the treasure parts are hidden and the arrow is shown. The steps below
  // then only have to show or hide what differs for this slot.
  for (const char* id : {"bg_treasure", "treasure_type", "box_open"}) layout_.setShown(id, false);
  layout_.setShown("arrow_move", true);
  // Runs after the worn or empty look is set, because a locked treasure slot overrides both that
  // look and state_. It also comes before the arrow is chosen, which depends on the lock.
  if (place >= kFirstTreasurePlace) updateTreasure();

  if (state_ != State::Locked) {
    auto* arrow = layout_.find<ArrowMove>("arrow_move");
    // Blue wins over green: a worn item that can be upgraded while a better one is free shows
    // blue. An empty slot gets no arrow even when something fits, since its add picture and hint
    // already say so.
    if (item && better) {
      if (arrow) arrow->setSource("equip/arrow_blue.png");
    } else if (upgradable) {
      if (arrow) arrow->setSource("equip/arrow_green.png");
    } else {
      layout_.setShown("arrow_move", false);
    }
  }
  updateGems(item);
}

void HeroEquipCell::updateEquipTips(bool better) {
  layout_.setShown("label_equip_tips", true);
  layout_.setText("label_equip_tips", Lang::get("view", "hero", "equip", better ? "hasEquip" : "noEquip"));
  layout_.setTextColor("label_equip_tips", lumo::ParamUtil::readColor4B(better ? "#9bff3a" : "#8e7a5b"));
}

void HeroEquipCell::updateTreasure() {
  layout_.setShown("bg_treasure", true);
  layout_.setShown("treasure_type", true);
  layout_.setImage("treasure_type", place_ == 8 ? "hero_new/second/deck.png" : "hero_new/second/collect.png");

  const std::vector<int> levels = CfgMgr::getInstance()->getGameOptionIntList("treasureOpen");
  // The option lists one level for each treasure place, counted from the first such place, which
  // reads entry 0.
  const int required = rules::elementOr(levels, place_ - kFirstTreasurePlace);
  // An opened slot keeps what load() has set; only the treasure background and type picture are
  // added. With a required level of 20, a player at 20 passes and one at 19 does not.
  if (std::cmp_greater_equal(player().getLv(), required)) return;
  layout_.setShown("box_open", true);
  // The hints and the arrow were set for an open slot, so they are hidden again here.
  for (const char* id : {"img_add", "label_equip_tips", "arrow_move"}) layout_.setShown(id, false);
  if (auto* icon = layout_.find<ItemIcon>("item_icon")) {
    icon->setQuality(0);
    icon->setIcon("hero_new/second/unopened.png");
  }
  layout_.setText("open_level", required);
  state_ = State::Locked;
}

void HeroEquipCell::updateGems(const DressItemVO* item) {
  layout_.setShown("box_gem", false);
  // The cast gives null for an empty slot and for items of another kind, such that the gem box
  // stays hidden for both.
  const auto* equipment = dynamic_cast<const EquipmentItemVO*>(item);
  if (!equipment) return;
  layout_.setShown("box_gem", true);
  for (int hole = 1; hole <= kHoles; ++hole) {
    const std::string id = formatText("slot_%d", hole);
    // Holes count from 1 in the layout ids but from 0 in the list: slot_1 shows entry 0. An entry
    // is either the open-hole marker or the id of a gem row.
    const uint32_t value = rules::elementOr(equipment->getGems(), hole - 1);
    const ItemGemCfg* gem = cfgRow<ItemGemCfg>(value);
    // A hole that shows nothing known stays hidden, so that it keeps nothing of the hero shown before.
    layout_.setShown(id, value == kOpenHole || gem);
    if (value == kOpenHole) {
      layout_.setImage(id, "hero_new/second/gem_0.png");
    } else if (gem) {
      layout_.setImage(id, formatText("hero_new/second/gem_%d.png", gem->getSlottype()));
    }
  }
}

void HeroEquipCell::handlerFunc() {
  switch (state_) {
    case State::Worn: ViewMgr::getInstance()->open<EquipmentInfoPanel>(entityId_); break;
    case State::CanDress: ViewMgr::getInstance()->open<EquipmentListPanel>(heroId_, place_); break;
    // With nothing to put on, the tap leads to where the slot's default item comes from. That item
    // depends on the hero's sex, taken as 0 when the hero has no row.
    case State::NothingFits: {
      const RoleCfg* hero = cfgRow<RoleCfg>(heroId_);
      const uint32_t itemId = dressRules().getDefaultEquipCfgId(place_, hero ? hero->getSex() : 0);
      ViewMgr::getInstance()->showPanel(PanelType::ItemOrigin, Value(static_cast<int>(itemId)));
      break;
    }
    case State::Locked: break;
  }
}

void HeroEquipCell::playEffect() {
  auto* effect = layout_.find<Armature>("dress_anim");
  if (!effect) return;
  effect->setVisible(true);
  // Stopped first, so that an effect still playing from an earlier change starts over.
  effect->stop();
  effect->play("RoleSkillUpgrade");
}

}  // namespace velmora
