/*
 * Fills six slot icons from the bag for one hero and reports taps on the filled ones. `init` finds
 * the icons once and keys them by place; `load` stores the hero, draws the header and ends in
 * `freshItemIcon`, which records in `slots_` the entity id at each place, 0 for an empty one.
 * Selection and taps read `slots_`, so they see the bag as it was at the last redraw.
 */
#include "Classes/view/equip/panel/EquipLeft.h"

#include "Classes/base/util/Format.h"
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/model/rules/Options.h"
#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/common/widget/icon/AvatarIcon.h"
#include "Classes/view/common/widget/icon/ItemIcon.h"
#include "Classes/view/common/widget/label/HeroLabel.h"
#include "lumo/lxml/WidgetHelper.h"
#include "lumo/widget/IntLabel.h"
#include "lumo/widget/Label.h"

namespace velmora {
namespace {

constexpr uint8_t kPlaces[] = {1, 2, 3, 4, 7, 8};
constexpr const char* kOpenBar = "open_bar";

}  // namespace

bool EquipLeft::init() {
  if (!initWithLxml("equipment/left.xml")) return false;
  for (const uint8_t place : kPlaces) {
    // Place 7 looks for "item7". One missing icon fails the whole block, so the later code can use
    // its icons without a null check.
    auto* icon = find<ItemIcon>("item" + std::to_string(place));
    if (!icon) return false;
    icons_[place] = icon;
    slots_[place] = 0;
    icon->setCallfunc([this](ItemIcon* touched) { handlerItem(touched); });
  }
  return true;
}

// An id that finds no hero still draws, with level 0 and power 0.
void EquipLeft::load(uint32_t heroId, bool animate) {
  heroId_ = heroId;
  const HeroVO* hero = heroes().findHeroByID(heroId);
  if (auto* avatar = find<AvatarIcon>("avatar")) {
    avatar->setCid(heroId);
    if (hero) avatar->setQuality(hero->getQuality());
  }
  setText("level", hero ? hero->getLevel() : 0u);
  if (auto* name = find<HeroLabel>("labelName")) name->setData(hero);

  const int power = hero ? static_cast<int>(hero->getPower()) : 0;
  if (auto* label = find<lumo::IntLabel>("labelPower")) {
    if (animate) {
      // Compared before `setNumber` replaces the figure: 900 to 950 flashes, 950 to 900 does not.
      const bool rises = label->getNumber() < power;
      label->setNumber(power);
      if (auto* flash = find<Armature>("arma_powerchange"); flash && rises) {
        flash->setVisible(true);
        flash->play("PowerChange");
      }
    } else {
      label->setText(std::to_string(power));
    }
  }
  freshItemIcon();
}

void EquipLeft::changePower() {
  const HeroVO* hero = heroes().findHeroByID(heroId_);
  if (auto* label = find<lumo::IntLabel>("labelPower")) label->setNumber(hero ? static_cast<int>(hero->getPower()) : 0);
}

void EquipLeft::freshItemIcon() {
  // `entityId` is a reference into `slots_`, so the assignment below updates the map itself.
  for (auto& [place, entityId] : slots_) {
    ItemIcon* icon = icons_[place];
    const DressItemVO* worn = bag().getHeroEquipments(heroId_, place);
    entityId = worn ? worn->getEntityID() : 0;
    if (worn) {
      changeOpenBar(icon, 0);  // a worn treasure needs no bar
      icon->setData(worn);
      icon->setShowLevel(true);
      continue;
    }
    if (place < kFirstTreasurePlace) {
      icon->setIcon(setDefaultItemIcon(place));
    } else {
      changeOpenBar(icon, place);
    }
    // The icons are reused from hero to hero, so the quality of the item shown before must be
    // cleared.
    icon->setQuality(0);
  }
}

uint64_t EquipLeft::getEntityId(uint8_t place) const {
  const auto slot = slots_.find(place);
  return slot != slots_.end() ? slot->second : 0;
}

std::string EquipLeft::setDefaultItemIcon(int place) {
  // Indexed by place: place 3 gives "equip/equip_bg_5.png", places 7 and 8 share picture 7, and a
  // place outside 0 to 8 gets picture 1.
  static constexpr int kPictures[] = {1, 1, 4, 5, 6, 1, 1, 7, 7};
  const int number = place >= 0 && place <= 8 ? kPictures[place] : 1;
  return formatText("equip/equip_bg_%d.png", number);
}

void EquipLeft::changeOpenBar(ItemIcon* icon, unsigned place) {
  const int needed = place >= kFirstTreasurePlace
                         ? rules::elementOr(rules::optionList("treasureOpen"), place - kFirstTreasurePlace)
                         : 0;
  lumo::Widget* bar = lumo::WidgetHelper::findWidgetByID(icon, kOpenBar);
  // The level that opens a slot already counts as open: with 40 needed, level 39 is locked and
  // level 40 is not.
  const bool locked = place >= kFirstTreasurePlace && std::cmp_greater(needed, player().getLv());
  if (!locked) {
    if (bar) icon->removeWidget(bar, true);
    // Place 0 is the caller's way to drop the bar and leave the picture alone.
    if (place != 0) icon->setIcon(setDefaultItemIcon(static_cast<int>(place)));
    return;
  }
  // One bar, however often the slot is redrawn.
  if (!bar) {
    Layout layout("equipment/dress_open_bar.xml");
    bar = layout.getRoot();
    if (!bar) return;
    bar->ignoreAnchorPointForPosition(false);
    bar->setPosition(icon->getContentSize().width * 0.5f, 5);
    icon->addWidget(bar);
  }
  if (auto* level = lumo::WidgetHelper::findLabelByID(bar, "open_level")) level->setText(std::to_string(needed));
  icon->setIcon("equip/dress_lock.png");
}

void EquipLeft::selectItemWithItemId(uint64_t entityId) {
  if (entityId == 0) {
    for (auto& [place, icon] : icons_) icon->setSelected(false);
    selected_ = 0;
    return;
  }
  // An id that no slot holds leaves the selection as it was.
  for (const auto& [place, held] : slots_) {
    if (held == entityId) return selectItemWithPlace(place);
  }
}

void EquipLeft::selectItemWithPlace(uint8_t place) {
  if (!slots_.contains(place)) return;
  for (auto& [each, icon] : icons_) icon->setSelected(each == place);
  selected_ = place;
}

void EquipLeft::handlerItem(ItemIcon* icon) {
  for (const auto& [place, each] : icons_) {
    if (each != icon) continue;
    const uint64_t entityId = slots_[place];
    // A tap on an empty slot neither moves the selection nor reaches the callback.
    if (entityId == 0) return;
    selectItemWithPlace(place);
    if (callfunc_) callfunc_(place, entityId);
    return;
  }
}

}  // namespace velmora
