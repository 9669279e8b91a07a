/*
 * Shows one piece's extra properties with their price and sends the requests that activate or
 * re-roll them. Loading picks between an empty, an unavailable and a priced layout, according to
 * the piece and its extra status. The rows report touches on their locks, which change both the
 * price shown and the next request. A reply starts a timed effect that redraws the rows that are
 * not locked and then the tab, and property changes pushed meanwhile do not reload it.
 */
#include "Classes/view/equip/extra/EquipExtra.h"

#include "Classes/app/Sound.h"
#include "Classes/base/Actions.h"
#include "Classes/base/Lang.h"
#include "Classes/base/util/Guarded.h"
#include "Classes/comm/CommData.h"
#include "Classes/comm/requests/Item.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/model/dataInfo/item/EquipInfo.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/view/common/QualityColors.h"
#include "Classes/view/common/popup/AlertView.h"
#include "Classes/view/common/popup/BuyMgr.h"
#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/common/widget/icon/ItemIcon.h"
#include "Classes/view/common/widget/label/ItemLabel.h"
#include "Classes/view/equip/common/Flash.h"
#include "Classes/view/equip/common/ForgeTexts.h"
#include "lumo/widget/IntLabel.h"

namespace velmora {
namespace {

using Status = EquipExtraProp::Status;

// Seconds between the steps of a result. The armature starts at 0, the rows get their order to
// redraw at 0.4 and wait another 0.4 themselves, so they change at about 0.8, when the tab
// refreshes too.
constexpr float kExtraStep = 0.4f;
constexpr int kContinueTag = 10001;

}  // namespace

bool EquipExtra::init() {
  if (!initWithLxml("equipment/equip_extra.xml")) return false;
  ignoreAnchorPointForPosition(true);
  onClick("btn_active", [this] { activate(); });
  onClick("btn_extra", [this] { reroll(); });
  onReply(eMessageItem_ActivateExtra_C, [this](CommData&) { resultEffect(); });
  onReply(eMessageItem_Extras_C, [this](CommData&) { resultEffect(); });
  // A refresh keeps the locks that the player has set. During an effect the push is skipped,
  // because the last step of the effect loads the tab anyway.
  onReply(eMessageRole_PropChange_S, [this](CommData&) {
    if (item() && !busy_) load(entityId(), LoadType::Refresh);
  });
  return true;
}

// A full load starts over with no locks, while a refresh leaves the locks and the rows alone.
// Stopping the actions also cuts off the effect's last step, the one that clears busy_ and frees
// the rows, so a full load must do both itself.
void EquipExtra::load(uint64_t entityId, LoadType type) {
  if (type == LoadType::Full) {
    stopAllActions();
    busy_ = false;
    setRowsClickable(true);
  }
  setEntityId(bag().getEquipment(entityId) ? entityId : 0);
  const EquipmentItemVO* piece = item();
  if (!piece) return showEmpty();

  if (type == LoadType::Refresh) {
    if (auto* power = find<lumo::IntLabel>("label_power")) power->setNumber(static_cast<int>(piece->getPower()));
  } else {
    // Loading a row takes its lock off without calling back, so the list has to be emptied here as
    // well. Otherwise the price and the next request would still count locks that no row shows.
    locks_.clear();
    showPropInfo();
    setText("label_power", piece->getPower());
  }
  if (equipRules().getItemExtraStatus(*piece) == EquipInfo::ExtraStatus::Unavailable) {
    showUnableActive(*piece);
  } else {
    showCanActive(*piece);
  }
}

void EquipExtra::showEmpty() {
  for (const char* id : {"item_icon", "item_name", "box_power", "prop_info", "not_max_panel", "unable_active"}) {
    setShown(id, false);
  }
  setShown("tips_info", true);
  setShown("no_item", true);
}

// The rows are built once and then loaded again for each new piece. Position in rows_, property
// index and the index in locks_ are the same number, which the lock callback and the request
// depend on.
void EquipExtra::showPropInfo() {
  if (!rows_.empty()) {
    for (size_t i = 0; i < rows_.size(); ++i) rows_[i]->load(entityId(), i);
    return;
  }
  lumo::Widget* box = find("prop_info");
  if (!box) return;
  box->removeAllWidget();
  for (size_t i = 0; i < rules::kExtraCount; ++i) {
    EquipExtraProp* row = EquipExtraProp::create(entityId(), i);
    if (!row) return;
    row->setCallfunc([this](size_t index, Status status) { lockBtnFunc(index, status); });
    box->addWidget(row);
    rows_.push_back(row);
  }
}

void EquipExtra::showUnableActive(const EquipmentItemVO& piece) {
  for (const char* id : {"item_icon", "item_name", "box_power", "prop_info", "tips_info", "unable_active"}) {
    setShown(id, true);
  }
  setShown("not_max_panel", false);
  setShown("no_item", false);
  if (auto* icon = find<ItemIcon>("item_icon")) icon->setData(&piece);
  if (auto* name = find<ItemLabel>("item_name")) name->setData(&piece);
  setText("label_power", piece.getPower());
}

// Serves both the inactive and the active status, which differ only in the button shown and in the
// price. The power is left out because load has already set it.
void EquipExtra::showCanActive(const EquipmentItemVO& piece) {
  for (const char* id : {"item_icon", "item_name", "box_power", "prop_info", "not_max_panel"}) setShown(id, true);
  setShown("tips_info", false);
  if (auto* icon = find<ItemIcon>("item_icon")) icon->setData(&piece);
  if (auto* name = find<ItemLabel>("item_name")) name->setData(&piece);
  showCosts();
  setText("label_extra_ticket", player().getExtraTicket());
  const bool active = equipRules().getItemExtraStatus(piece) == EquipInfo::ExtraStatus::Active;
  setShown("btn_active", !active);
  setShown("btn_extra", active);
}

rules::ExtraPrice EquipExtra::getMaterials() const {
  const EquipmentItemVO* piece = item();
  if (!piece) return {};
  // Every status but Inactive is priced as a re-roll.
  const bool reroll = equipRules().getItemExtraStatus(*piece) != EquipInfo::ExtraStatus::Inactive;
  // The price is worked out anew on each call, so a change of tickets or locks counts at once. Two
  // locked rows pass a lock count of 2.
  return rules::extraPrice(piece->getQuality(), reroll, player().getExtraTicket(), locks_.size());
}

void EquipExtra::showCosts() {
  const rules::ExtraPrice price = getMaterials();
  setText("label_coin", price.gameCoin);
  setTextColor("label_coin", getColorWithBool(player().getGameCoin() >= price.gameCoin));
  setText("label_money", price.money);
  setTextColor("label_money", getColorWithBool(player().getMoney() >= price.money));
}

// Runs after the touched row has changed its own status. With row 2 locked and then row 0, locks_
// is {2, 0} and row 1 turns from Unlocked to LockDisabled; unlocking row 2 leaves {0} and turns
// row 1 back. Unopened rows match neither case and stay as they are.
void EquipExtra::lockBtnFunc(size_t index, Status status) {
  if (status == Status::Locked) {
    locks_.push_back(index);
  } else if (const auto lock = std::ranges::find(locks_, index); lock != locks_.end()) {
    locks_.erase(lock);
  }
  // No third lock: the last unlocked line cannot be locked while two are.
  const bool full = locks_.size() >= rules::kMaxExtraLocks;
  // setStatus does not call back, so changing the rows here cannot lead into this method again.
  for (EquipExtraProp* row : rows_) {
    if (full && row->getStatus() == Status::Unlocked) row->setStatus(Status::LockDisabled);
    if (!full && row->getStatus() == Status::LockDisabled) row->setStatus(Status::Unlocked);
  }
  showCosts();
}

void EquipExtra::activate() {
  if (!item()) return;
  const rules::ExtraPrice price = getMaterials();
  // When coins are short the purchase prompt takes the place of the request, and nothing is sent.
  if (player().getGameCoin() < price.gameCoin) {
    return BuyMgr::getInstance()->Buy(BuyMgr::BuyType::CoinsShort, Lang::get("view", "buy", "label", "extra"), {},
                                      nullptr);
  }
  requests::activateExtra(entityId());
}

// Coins are checked before money, so a player short of both sees one prompt at a time. No request
// goes out until both suffice.
void EquipExtra::reroll() {
  if (!item()) return forge::toast("label", "equipIsEmpty");
  const rules::ExtraPrice price = getMaterials();
  if (player().getGameCoin() < price.gameCoin) {
    return BuyMgr::getInstance()->Buy(BuyMgr::BuyType::CoinsShort, Lang::get("view", "buy", "label", "extra"), {},
                                      nullptr);
  }
  if (player().getMoney() < price.money) {
    return BuyMgr::getInstance()->Buy(BuyMgr::BuyType::MoneyShort, Lang::get("view", "buy", "label", "extra"), {},
                                      nullptr);
  }
  // A full value is at risk in any row that is not locked, and that includes a LockDisabled one.
  // Full values under a lock raise no question.
  const bool losesBest =
      std::ranges::any_of(rows_, [](const EquipExtraProp* row) { return row->isFull() && row->isCanLoad(); });
  if (!losesBest) return exeExtra();
  AlertView::Alert(forge::text("label", "isContinueExtra"), kContinueTag, true,
                   guarded(this, [this](int) { exeExtra(); }));
}

// The request counts rows from 1, and 0 means no lock. With locks_ {2, 0} it sends 3 and 1, in the
// order of locking.
void EquipExtra::exeExtra() {
  const uint32_t first = !locks_.empty() ? static_cast<uint32_t>(locks_[0] + 1) : 0;
  const uint32_t second = locks_.size() > 1 ? static_cast<uint32_t>(locks_[1] + 1) : 0;
  requests::redrawExtras(entityId(), first, second);
}

void EquipExtra::setRowsClickable(bool clickable) {
  for (EquipExtraProp* row : rows_) row->updateClickStatus(clickable);
}

void EquipExtra::resultEffect() {
  Sound::getInstance()->playEffect(CfgMgr::getInstance()->getSoundOptionSound("extra"));
  busy_ = true;
  setRowsClickable(false);
  // A second reply during an effect restarts the sequence instead of running two side by side.
  // busy_ stays set until the new one ends.
  stopAllActions();
  runAction(act::sequence(act::call([this] { forge::replay(find<Armature>("arma_extra"), "ExtraEquip"); }),
                          act::delay(kExtraStep), act::call([this] {
                            for (size_t i = 0; i < rows_.size(); ++i) {
                              // Locked rows keep their values through a re-roll, so they are
                              // neither read again nor animated.
                              if (rows_[i]->isCanLoad()) rows_[i]->updateInfoDelay(entityId(), i, kExtraStep);
                            }
                          }),
                          act::delay(kExtraStep), act::call([this] {
                            // A refresh rather than a full load, so that the locks survive and the
                            // next re-roll can use them.
                            load(entityId(), LoadType::Refresh);
                            freshLeft();
                            busy_ = false;
                            setRowsClickable(true);
                          })));
}

}  // namespace velmora
