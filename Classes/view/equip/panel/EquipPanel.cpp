/*
 * Drives a screen with dress slots on the left and one operation tab on the right. Opening it or
 * stepping to another hero goes through `defaultPars`, which settles hero, item and tab, then
 * `load`, which redraws the left side, then `loadAct`, which shows the tab; a tap on the strip or
 * on a filled slot goes straight to `loadAct`. Tabs are made on first use by registered factories
 * and afterwards only hidden. `type_` and `entityId_` hold the current choice, from which the next
 * tap is interpreted.
 */
#include "Classes/view/equip/panel/EquipPanel.h"

#include <algorithm>

#include "Classes/app/guide/Guides.h"
#include "Classes/base/Lang.h"
#include "Classes/base/ViewFunc.h"
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/dataInfo/role/OpenFuncInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/view/common/OpeningValue.h"
#include "Classes/view/common/Placement.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/screen/WealthLayer.h"
#include "Classes/view/common/widget/tab/TabMenuGroup.h"
#include "Classes/view/equip/panel/EquipLeft.h"
#include "Classes/view/equip/panel/EquipOperateProtocol.h"
#include "engine/base/Log.h"
#include "engine/core/Services.h"
#include "lumo/util/StringUtil.h"

namespace velmora {
namespace {

using OperateType = EquipPanel::OperateType;

/// The currency bar hangs this far below the top of the window.
constexpr float kWealthDrop = 54;
/// During the enhancement guide the workshop shows the hero that the guide names.
constexpr uint32_t kGuideHero = 10001;
constexpr const char* kHeroChangeEvent = "UPGRADE_CHANGE_HERO";

std::map<OperateType, EquipPanel::TabFactory>& tabFactories() {
  // Local to the function, so the map exists at the first registration, however early that runs.
  static std::map<OperateType, EquipPanel::TabFactory> factories;
  return factories;
}

bool isTreasureTab(OperateType type) {
  return type == OperateType::TreasureUpgrade || type == OperateType::TreasureAwake;
}

ViewFunc featureOf(OperateType type) {
  switch (type) {
    case OperateType::Enhance: return ViewFunc::EquipEnhance;
    case OperateType::Upgrade:
    // Both upgrade tabs open with the same feature.
    case OperateType::TreasureUpgrade: return ViewFunc::EquipUpgrade;
    case OperateType::Extra: return ViewFunc::EquipExtra;
    case OperateType::Inset: return ViewFunc::EquipInset;
    case OperateType::TreasureAwake: return ViewFunc::TreasureAwaken;
    default: return static_cast<ViewFunc>(type);
  }
}

/// Whether the hero wears an item of that kind; any item for `None`.
bool wears(uint32_t heroId, ItemTypeEnum kind) {
  const engine::Vector<DressItemVO> worn = bag().getHeroEquipmentsBySort(heroId);
  return std::ranges::any_of(worn, [kind](const Handle<DressItemVO>& item) {
    return item && item->getEntityID() != 0 && (kind == ItemTypeEnum::None || item->getTypeEnum() == kind);
  });
}

/// The hero that a workshop opened on nobody in particular shows: the leader when he wears what the tab works on,
/// else the first of the player's heroes who does, so that the tab has something to work on; the leader when nobody
/// does.
uint32_t heroToWorkOn(ItemTypeEnum kind) {
  const uint32_t leader = account().getLeader();
  if (wears(leader, kind)) return leader;
  for (const Handle<HeroVO>& hero : heroes().getHeroList()) {
    if (wears(hero->getHeroId(), kind)) return hero->getHeroId();
  }
  return leader;
}

/// The tab's place in its strip.
int tabIndexOf(OperateType type) {
  // Both strips count from 0: Inset is 4 - 1 = 3 in the equipment strip, TreasureAwake is 6 - 5 =
  // 1 in the treasure strip.
  return isTreasureTab(type) ? static_cast<int>(type) - static_cast<int>(OperateType::TreasureUpgrade)
                             : static_cast<int>(type) - static_cast<int>(OperateType::Enhance);
}

std::vector<std::string> tabTitles(OperateType type) {
  std::vector<std::string> titles;
  // One language text holds all titles of a strip, separated by commas, in the order of
  // `tabIndexOf`.
  lumo::StringUtil::split(Lang::get("view", "equip", "label", isTreasureTab(type) ? "menu2" : "menu1"), ",", &titles);
  return titles;
}

}  // namespace

void EquipPanel::setTabFactory(OperateType type, TabFactory factory) { tabFactories()[type] = std::move(factory); }

EquipPanel::Subject EquipPanel::subjectOf(const Value& argument) {
  return {.heroId = static_cast<uint32_t>(opening::intOf(opening::entry(argument, "heroid"))),
          .entityId = opening::idOf(opening::entry(argument, "itemid")),
          .type = static_cast<OperateType>(opening::intOf(opening::entry(argument, "type")))};
}

bool EquipPanel::init(const Subject& subject) {
  if (!initFramedBody(Lang::get("view", "title", "label", "equip"), body_, "equipment/equipment.xml")) return false;
  auto* strip = body_.find<TabMenuGroup>("tabMenuGroup");
  lumo::Widget* leftBox = body_.find("boxLeft");
  if (!strip || !leftBox || !body_.find("boxRight")) return false;
  // The strip's places name operations of the kept kind of item: the workshop keeps its tabs by operation.
  strip_ = TabHost(strip);
  strip_.onSelect([this](int index) { handlerTabMenuChanged(index); });

  left_ = EquipLeft::create();
  if (!left_) return false;
  left_->ignoreAnchorPointForPosition(true);
  leftBox->addChild(left_);
  left_->setCallfunc([this](uint8_t place, uint64_t entityId) { handlerLeft(place, entityId); });

  body_.onClick("btn_arrow_left", [this] { handlerHeroChange(false); });
  body_.onClick("btn_arrow_right", [this] { handlerHeroChange(true); });
  WealthLayer::addAt(this, {{0.2f, 1}, {0, -kWealthDrop}});

  // Comes last because it draws at once, through the strip, the left block and the right box set
  // up above.
  defaultPars(subject.heroId, subject.entityId, subject.type);
  return true;
}

// A given type fixes the tab, and a missing item is then looked for among that tab's kind. Without
// a type the item decides by its place: place 2 opens Enhance, place 7 opens TreasureUpgrade. An
// item that the bag does not find counts as equipment.
void EquipPanel::defaultPars(uint32_t heroId, uint64_t entityId, OperateType type) {
  const ItemTypeEnum kind = type == OperateType::None ? ItemTypeEnum::None
                            : isTreasureTab(type)     ? ItemTypeEnum::Treasure
                                                      : ItemTypeEnum::Equipment;
  if (heroId == 0) heroId = isGuideRunning(guide::kEnhance) ? kGuideHero : heroToWorkOn(kind);

  bool enhancing = true;
  if (type != OperateType::None) {
    if (entityId == 0)
      entityId = getItemID(heroId, isTreasureTab(type) ? ItemTypeEnum::Treasure : ItemTypeEnum::Equipment);
    load(heroId, entityId, type);
    enhancing = type == OperateType::Enhance;
  } else if (entityId == 0) {
    entityId = getItemID(heroId, ItemTypeEnum::None);
    if (entityId == 0) {
      // A hero who wears nothing still gets a tab, Enhance in its empty look.
      load(heroId, 0, OperateType::Enhance);
    } else {
      const auto* item = bag().getDressItem(entityId);
      enhancing = !(item && item->getDressPlace() >= kFirstTreasurePlace);
      load(heroId, entityId, enhancing ? OperateType::Enhance : OperateType::TreasureUpgrade);
    }
  } else {
    const auto* item = bag().getDressItem(entityId);
    enhancing = !(item && item->getDressPlace() >= kFirstTreasurePlace);
    load(heroId, entityId, enhancing ? OperateType::Enhance : OperateType::TreasureUpgrade);
  }
  if (enhancing) guide::advance(guide::kEnhance, 2);
}

// Treasures are searched for through the whole list, but equipment is judged by the front entry
// alone. This relies on the bag's sorted list putting equipment before treasures: a treasure in
// front counts as no equipment worn.
uint64_t EquipPanel::getItemID(uint32_t heroId, ItemTypeEnum kind) const {
  const engine::Vector<DressItemVO> worn = bag().getHeroEquipmentsBySort(heroId);
  const DressItemVO* found = nullptr;
  const char* missing = "noequiptment";
  if (kind == ItemTypeEnum::Treasure) {
    missing = "noDressTreasure";
    for (const Handle<DressItemVO>& item : worn) {
      if (item->getTypeEnum() == ItemTypeEnum::Treasure) {
        found = item.get();
        break;
      }
    }
  } else if (!worn.empty()) {
    found = worn.front().get();
    if (kind == ItemTypeEnum::Equipment) {
      missing = "noDressEquip";
      if (found->getTypeEnum() != ItemTypeEnum::Equipment) found = nullptr;
    }
  } else if (kind == ItemTypeEnum::Equipment) {
    missing = "noDressEquip";
  }
  if (!found || found->getEntityID() == 0) {
    ToastView::Toast(Lang::get("view", "equipment", "label", missing));
    return 0;
  }
  return found->getEntityID();
}

void EquipPanel::load(uint32_t heroId, uint64_t entityId, OperateType type) {
  // Rebuilt on each load, so that the positions behind the arrows follow the player's present
  // heroes.
  getHeroList();
  heroPosition_ = 0;
  for (const auto& [position, id] : heroes_) {
    if (id == heroId) heroPosition_ = position;
  }
  changeHeroBtn();
  left_->load(heroId, false);
  left_->selectItemWithItemId(entityId);
  // Stored before `loadAct`, which may return without showing a tab; a later tap on the strip then
  // still works on this item.
  entityId_ = entityId;
  heroId_ = heroId;
  loadAct(type, entityId);
}

void EquipPanel::getHeroList() {
  heroes_.clear();
  int position = 0;
  for (const Handle<HeroVO>& hero : heroes().getHeroList()) heroes_[++position] = hero->getHeroId();
}

void EquipPanel::changeHeroBtn() {
  // Of three heroes, position 1 hides the left arrow and position 3 the right one. A hero outside
  // the list has position 0, which keeps both arrows.
  body_.setShown("btn_arrow_left", heroPosition_ != 1);
  body_.setShown("btn_arrow_right", std::cmp_not_equal(heroPosition_, heroes_.size()));
}

// Shows one tab and hides the others. When the wanted feature is closed, the item goes to the
// current tab instead: Inset refused while Upgrade is shown loads the item into Upgrade. With no
// tab shown yet, Enhance is taken without asking whether it is open.
void EquipPanel::loadAct(OperateType type, uint64_t entityId) {
  if (type == OperateType::None) return;
  if (!openFunc(type)) {
    type = type_ == OperateType::None ? OperateType::Enhance : type_;
    type_ = OperateType::None;  // so that the strip shows the kept tab again
  }
  EquipOperateProtocol* shown = tabOf(type);
  if (!shown) return;
  for (auto& [each, tab] : tabs_) {
    if (each != type) {
      tab->setVisible(false);
      continue;
    }
    tab->setVisible(true);
    tab->load(entityId);
    // Set after `load`, so a new tab runs its first load while its left block is still null.
    tab->setLeftBlock(left_);
  }
  // The strip is redrawn only on a change of tab. Titles are set along with the light because
  // equipment and treasures have different strips.
  if (type != type_) {
    strip_.titles(tabTitles(type));
    strip_.light(tabIndexOf(type));
  }
  entityId_ = entityId;
  type_ = type;
}

EquipOperateProtocol* EquipPanel::tabOf(OperateType type) {
  if (const auto tab = tabs_.find(type); tab != tabs_.end()) return tab->second;
  const auto factory = tabFactories().find(type);
  EquipOperateProtocol* tab = factory != tabFactories().end() ? factory->second() : nullptr;
  if (!tab) {
    // A failed tab is not stored, so the next attempt asks the factory again.
    engine::logError("the workshop cannot make the tab of type %d", static_cast<int>(type));
    return nullptr;
  }
  body_.find("boxRight")->addChild(tab);
  tabs_[type] = tab;
  return tab;
}

EquipOperateProtocol* EquipPanel::getTab(OperateType type) const {
  const auto tab = tabs_.find(type);
  return tab != tabs_.end() ? tab->second : nullptr;
}

bool EquipPanel::openFunc(OperateType type) {
  const ViewFunc feature = featureOf(type);
  if (features().getViewFuncIsOpen(feature)) return true;
  std::string reason;
  // Called for the reason text alone; its result is not used.
  features().isViewFuncNeedShowWhenNotOpen(feature, &reason);
  ToastView::Toast(reason);
  return false;
}

// An index means something only with the current strip: 1 is TreasureAwake when a treasure tab is
// shown, otherwise 1 + 1 = 2, Upgrade. In the equipment strip, anything outside 0 to 2 is Inset.
void EquipPanel::handlerTabMenuChanged(int index) {
  OperateType type = OperateType::Inset;
  if (isTreasureTab(type_)) {
    type = index == 0 ? OperateType::TreasureUpgrade : OperateType::TreasureAwake;
  } else if (index >= 0 && index <= 2) {
    type = static_cast<OperateType>(index + static_cast<int>(OperateType::Enhance));
  }
  loadAct(type, entityId_);
  if (type == OperateType::Enhance) guide::advance(guide::kEnhance, 2);
}

void EquipPanel::handlerLeft(uint8_t place, uint64_t entityId) {
  if (entityId == 0) return;
  // The current operation is kept while the tapped item is of its kind. Crossing over picks the
  // first tab of the other strip: place 8 tapped during Extra leads to TreasureUpgrade, place 1
  // tapped during TreasureAwake leads to Enhance.
  OperateType type = type_;
  if (place >= kFirstTreasurePlace) {
    if (!isTreasureTab(type_)) type = OperateType::TreasureUpgrade;
  } else if (isTreasureTab(type_)) {
    type = OperateType::Enhance;
  }
  loadAct(type, entityId);
  guide::advance(guide::kEnhance, 3);
}

void EquipPanel::handlerHeroChange(bool forward) {
  const int last = static_cast<int>(heroes_.size());
  // Stops at both ends instead of wrapping: with five heroes, forward from 5 stays at 5. From
  // position 0 either arrow leads to the first hero.
  heroPosition_ = forward ? std::min(heroPosition_ + 1, last) : std::max(heroPosition_ - 1, 1);
  const auto hero = heroes_.find(heroPosition_);
  if (hero == heroes_.end()) return;
  heroId_ = hero->second;
  // Item 0 makes the opening rule pick the new hero's own item for the tab that is kept.
  defaultPars(heroId_, 0, type_);
  // Listeners get the address of the member, not a copy of the id.
  engine::eventDispatcher().dispatchCustomEvent(kHeroChangeEvent, &heroId_);
}

void EquipPanel::handlerBack() {
  guide::complete(guide::kEnhance, 4);
  BasePanel::handlerBack();
}

}  // namespace velmora
