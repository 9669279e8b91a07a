#include "Classes/view/hero/equip/HeroEquip.h"

#include <algorithm>

#include "Classes/app/ViewMgr.h"
#include "Classes/app/guide/Guides.h"
#include "Classes/base/Actions.h"
#include "Classes/base/Lang.h"
#include "Classes/comm/CommData.h"
#include "Classes/comm/requests/Item.h"
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/model/dataInfo/item/DressInfo.h"
#include "Classes/model/vo/ItemTypeEnum.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/equip/panel/EquipPanel.h"
#include "Classes/view/hero/common/HeroReplies.h"
#include "Classes/view/hero/equip/HeroEquipCell.h"

namespace velmora {
namespace {

/// Between one slot's new item and the next.
constexpr float kSlotPause = 0.15f;

}  // namespace

bool HeroEquip::init() {
  if (!initPage("hero/hero_equips.xml")) return false;
  lumo::Widget* tiles = find("equip_list");
  if (!tiles) return false;
  LayoutAccess::onClick("btn_one_key_equip", [this] { oneKeyEquip(); });
  LayoutAccess::onClick("btn_upgrade", [this] { openForge(); });

  tiles->removeAllWidget();
  cells_.clear();
  for (size_t i = 0; i < kDressPlaces.size(); ++i) {
    HeroEquipCell* cell = HeroEquipCell::create();
    if (!cell) return false;
    cell->ignoreAnchorPointForPosition(true);
    tiles->addWidget(cell);
    cells_.emplace_back(cell);
  }
  listen();
  return true;
}

void HeroEquip::listen() {
  // A refusal answers its request as a success does, or the burst would wait for ever.
  onReply(eMessageItem_Dress_C, [this](CommData&) { dressAnswered(true); });
  onRefusal(eMessageItem_Dress_C, [this](CommData& refusal) {
    toastIfRefused(&refusal);
    dressAnswered(false);
  });
  onRefusal(eMessageItem_Undress_C);
  // The workshop and the gear's popups ask for the rest.
  for (const MsgID reply : hero::gearReplies()) {
    onNotice(reply, [this](CommData&) { reload(); });
  }
  onReply(eMessageItem_BagChangeList_S, [this](CommData&) {
    if (!oneKeyBusy_) reload();
  });
}

void HeroEquip::dressAnswered(bool dressed) {
  if (pendingReplies_ > 0 && --pendingReplies_ > 0) return;
  if (dressed) guide::show(guide::kDress, 4);
  fresh();
}

void HeroEquip::load(uint32_t heroId) {
  if (!heroes().findHeroByID(heroId)) return;
  heroId_ = heroId;
  const DressInfo::Slots worn = dressRules().getHeroEquipments(heroId_);
  for (size_t i = 0; i < cells_.size(); ++i) {
    const uint32_t place = kDressPlaces[i];
    cells_[i]->load(worn.at(place), heroId_, place);
  }
}

void HeroEquip::reload() {
  if (heroId_ != 0) load(heroId_);
}

void HeroEquip::oneKeyEquip() {
  if (heroId_ == 0) return;
  pendingReplies_ = 0;
  const DressInfo::Slots best = dressRules().getTopEquips(heroId_);
  const bool anyBetter = std::ranges::any_of(best, [](const auto& slot) { return slot.second != nullptr; });
  if (!anyBetter) ToastView::Toast(Lang::get("view", "equipment", "label", "repalceNodeEquip"));
  guide::complete(guide::kDress, 3);
  // The page waits for the answers to the requests that went out, and for no others.
  for (const auto& [place, item] : best) {
    if (item && requests::dress(item->getEntityID(), heroId_)) ++pendingReplies_;
  }
  oneKeyBusy_ = pendingReplies_ > 0;
}

void HeroEquip::openForge() const { ViewMgr::getInstance()->open<EquipPanel>(EquipPanel::Subject{.heroId = heroId_}); }

void HeroEquip::fresh() {
  if (heroId_ == 0 || !heroes().findHeroByID(heroId_)) {
    oneKeyBusy_ = false;
    return;
  }
  const DressInfo::Slots worn = dressRules().getHeroEquipments(heroId_);
  std::vector<engine::Action*> steps;
  for (size_t i = 0; i < cells_.size(); ++i) {
    const uint32_t place = kDressPlaces[i];
    if (!cells_[i]->isReplace(worn.at(place))) continue;
    // The slot is read when the step runs: a reply in between may replace the items.
    steps.push_back(act::call([this, i, place] {
      cells_[i]->load(dressRules().getHeroEquipments(heroId_).at(place), heroId_, place);
      cells_[i]->playEffect();
    }));
    steps.push_back(act::delay(kSlotPause));
  }
  if (steps.empty()) {
    // Nothing to show, as after a burst whose every request was refused: the page is free again.
    oneKeyBusy_ = false;
    return;
  }
  stopAllActions();
  steps.push_back(act::call([this] { oneKeyBusy_ = false; }));
  runAction(act::sequence(steps));
}

}  // namespace velmora
