#include "Classes/view/hero/equip/HeroEquip.h"

#include "Classes/app/Lang.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/app/guide/Guides.h"
#include "Classes/comm/CommData.h"
#include "Classes/comm/SocketComm.h"
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/model/dataInfo/item/DressInfo.h"
#include "Classes/model/vo/ItemTypeEnum.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/hero/common/HeroReplies.h"
#include "Classes/view/hero/equip/HeroEquipCell.h"
#include "engine/action/Actions.h"

namespace velmora {
namespace {

namespace act = engine::act;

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
  return true;
}

void HeroEquip::onEnter() {
  Widget::onEnter();
  setReceiveSocketData(true);
}

void HeroEquip::onExit() { Widget::onExit(); }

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
  for (const auto& [place, item] : best) pendingReplies_ += item != nullptr;
  if (pendingReplies_ > 0) {
    oneKeyBusy_ = true;
  } else {
    ToastView::Toast(Lang::get("view", "equipment", "label", "repalceNodeEquip"));
  }
  guide::complete(guide::kDress, 3);
  for (const auto& [place, item] : best) {
    if (item) SocketComm::getInstance()->send(eMessageItem_Dress_C, true, item->getEntityID(), heroId_);
  }
}

void HeroEquip::openForge() const {
  ValueMap argument;
  argument["heroid"] = static_cast<int>(heroId_);
  argument["type"] = 0;
  argument["itemid"] = 0;
  ViewMgr::getInstance()->showPanel(PanelType::Equip, Value(argument));
}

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

void HeroEquip::onSocketData(CommData* data) {
  const MsgID id = data->getMsgId();
  const bool dressReply = id == eMessageItem_Dress_S || (id == eMessageItem_Dress_C && data->getErrorCode() != 0);
  if (id == eMessageItem_Dress_C || id == eMessageItem_Undress_C) toastIfRefused(data);
  if (dressReply) {
    // A refusal answers its request as a success does, or the burst would wait for ever.
    if (pendingReplies_ > 0 && --pendingReplies_ > 0) return;
    if (id == eMessageItem_Dress_S) guide::show(guide::kDress, 4);
    fresh();
    return;
  }
  if (hero::changesGear(id) || (id == eMessageItem_BagChangeList_S && !oneKeyBusy_)) reload();
}

}  // namespace velmora
