/*
 * Keeps the player's bag in step with the server and answers queries on it. parseItemInfo turns a
 * record into an object of the class that its config type calls for and stores it in dict_ under
 * its entity id. Later replies change that object in place, and those that touch level, config id,
 * extras or gems end in recompute. Lookups by class give null for an item of another class, and
 * the handlers then change nothing. List queries build on selectItems and selectDressItems.
 */
#include "Classes/model/dataInfo/item/ItemInfo.h"

#include <algorithm>
#include <utility>

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ItemRecords.h"
#include "Classes/model/dataInfo/daily/OPActivityInfo.h"
#include "Classes/model/rules/ForgeRules.h"
#include "Classes/model/rules/ItemActions.h"
#include "Classes/model/vo/ItemTypeEnum.h"
#include "Classes/model/vo/VOLists.h"
#include "Classes/model/vo/item/ItemExtraVO.h"
#include "item.pb.h"

namespace velmora {
namespace {

template <class Extras>
void takeExtras(EquipmentItemVO& piece, const Extras& extras) {
  // The record carries the full list of extras, so the old ones are dropped instead of being added
  // to.
  piece.getRefines().clear();
  for (const auto& record : extras) {
    ItemExtraVO& extra = appendNew(piece.getRefines());
    extra.setID(record.id());
    extra.setValue(record.value());
  }
}

template <class Gems>
void takeGems(EquipmentItemVO& piece, const Gems& gems) {
  piece.getGems().assign(gems.begin(), gems.end());
}

// Must run after the config id, type, level, extras and gems are set, since attribute and power
// are derived results. A change made without a call to it leaves them at their old values.
template <class Item>
void recompute(Item& item) {
  item.setAttribute(item.getCid(), item.getType(), item.getLevel());
  item.updateAttribute();
  item.calPower();
}

// Fills the fields that all kinds of item share. Level, hero and dress place are left to the two
// builders for wearable items.
template <class Item>
engine::Handle<Item> newItem(const msg::item::ItemDetailInfo_ItemBase& base, ItemTypeEnum type) {
  auto item = engine::makeHandle<Item>();
  item->setEntityID(base.entityid());
  item->setCid(base.baseid());
  item->setType(type);
  item->setCount(base.count());
  item->setPlace(base.place());
  item->setQuality(base.quality());
  return item;
}

engine::Handle<BaseItemVO> newEquipment(const msg::item::ItemDetailInfo& record) {
  auto piece = newItem<EquipmentItemVO>(record.base(), ItemTypeEnum::Equipment);
  piece->setLevel(record.equip().level());
  piece->setHeroID(record.equip().heroid());
  // The dress place is worked out from the config id, so setCid must have run; newItem has done
  // that.
  piece->setDressPlace(rules::dressPlaceOf(piece->getCid()));
  takeExtras(*piece, record.equip().extras());
  takeGems(*piece, record.equip().gems());
  recompute(*piece);
  return piece;
}

engine::Handle<BaseItemVO> newTreasure(const msg::item::ItemDetailInfo& record) {
  auto treasure = newItem<TreasureItemVO>(record.base(), ItemTypeEnum::Treasure);
  treasure->setLevel(record.trump().level());
  treasure->setHeroID(record.trump().heroid());
  treasure->setDressPlace(rules::dressPlaceOf(treasure->getCid()));
  treasure->setRefinePoint(record.trump().point());
  treasure->setAwakeLevel(record.trump().awakelevel());
  recompute(*treasure);
  return treasure;
}

/// These two apply a reply to the piece that it names, if the bag holds it.
template <class Reply>
void replaceExtras(EquipmentItemVO* piece, const Reply& reply) {
  // Null is expected here: the handlers pass on the result of getEquipment untested.
  if (!piece) return;
  takeExtras(*piece, reply.extras());
  recompute(*piece);
}

template <class Reply>
void replaceGems(EquipmentItemVO* piece, const Reply& reply) {
  if (!piece) return;
  takeGems(*piece, reply.gems());
  recompute(*piece);
}

// Hero id and place change together: hero 0 marks the item as free for other heroes, and kPlaceBag
// puts it back among the unworn ones.
void takeOff(DressItemVO* item) {
  if (!item) return;
  item->setHeroID(0);
  item->setPlace(kPlaceBag);
}

bool byConfigId(const BaseItemVO& a, const BaseItemVO& b) { return a.getCid() < b.getCid(); }

}  // namespace

void ItemInfo::parseItemInfo(const msg::item::ItemDetailInfo& record) {
  const auto* row = cfgRow<ItemCfg>(record.base().baseid());
  // A record whose config id is not in the item table is dropped and never reaches the bag.
  if (!row) return;

  const uint64_t entityId = record.base().entityid();
  // The type comes from the config table, not from the record, and decides which class is built.
  switch (const auto type = static_cast<ItemTypeEnum>(row->getType())) {
    case ItemTypeEnum::Equipment: dict_.insert(entityId, newEquipment(record)); break;
    case ItemTypeEnum::Treasure: dict_.insert(entityId, newTreasure(record)); break;
    // Other types share the plain base class and differ only in the stored type, so getDressItem,
    // getEquipment and getTreasure give null for them.
    default: dict_.insert(entityId, newItem<BaseItemVO>(record.base(), type));
  }
}

void ItemInfo::processInitMsg(const msg::item::MessageItemDetailInfos& reply) {
  // The reply is the whole bag, so items that it does not name must disappear.
  dict_.clear();
  for (const auto& record : reply.items()) parseItemInfo(record);
  // Comes after the loop so that the check runs on the full bag.
  opActivities().checkRedPoint(OPAType::Collect);
}

void ItemInfo::processBagChangeMsg(const msg::item::MessageBagChangeList& notice) {
  // The two lists describe the latest notice only.
  decreaseList.clear();
  increaseList.clear();
  for (const auto& record : notice.addlist()) {
    parseItemInfo(record);
    createItemChangVO(increaseList, record.base().entityid(), record.base().count());
  }
  // Deletions come before modifications, so a change that names a deleted item is skipped below.
  for (const uint64_t entityId : notice.deletelist()) dict_.erase(entityId);
  for (const auto& change : notice.modifylist()) {
    BaseItemVO* item = getItemForEntityID(change.entityid());
    if (!item) continue;
    // The comparison and the difference need the old count, so setCount has to wait until after
    // them: growing from 3 to 5 lists an increase of 2.
    if (change.count() > item->getCount()) {
      createItemChangVO(increaseList, change.entityid(), change.count() - item->getCount());
    } else {
      createItemChangVO(decreaseList, change.entityid(), change.count());
    }
    item->setCount(change.count());
    item->setPlace(change.place());
  }
  opActivities().checkRedPoint(OPAType::Collect);
}

void ItemInfo::createItemChangVO(engine::Vector<ItemChangeVO>& list, uint64_t entityId, uint32_t count) {
  ItemChangeVO& change = appendNew(list);
  change.setEntityID(entityId);
  change.setCount(count);
}

void ItemInfo::processDressMsg(const msg::item::MessageDressResponse& reply) {
  if (DressItemVO* item = getDressItem(reply.entityid())) {
    item->setHeroID(reply.heroid());
    item->setPlace(kPlaceWorn);
  }
  // The undressed item is an optional field. Without the test, an absent one would be read as its
  // default value and looked up as an id.
  if (reply.has_undressid()) takeOff(getDressItem(reply.undressid()));
}

void ItemInfo::processUnDressMsg(const msg::item::MessageUndressResponse& reply) {
  takeOff(getDressItem(reply.entityid()));
}

void ItemInfo::processEnhanceMsg(const msg::item::MessageEnhanceResponse& reply) {
  EquipmentItemVO* piece = getEquipment(reply.entityid());
  // The level must be set before replaceGems, which recomputes the attributes from it; the other
  // way round they would still reflect the old level.
  if (piece) piece->setLevel(reply.level());
  replaceGems(piece, reply);
}

// The piece keeps its entity id, hero, dress place, extras and gems; only config id, quality and
// level are replaced before the recompute.
void ItemInfo::processUpgradeMsg(const msg::item::MessageUpgradeResponse& reply) {
  EquipmentItemVO* piece = getEquipment(reply.entityid());
  if (!piece) return;
  piece->setCid(reply.baseid());
  piece->setQuality(reply.quality());
  piece->setLevel(reply.level());
  recompute(*piece);
}

void ItemInfo::processExtrasMsg(const msg::item::MessageExtrasResponse& reply) {
  replaceExtras(getEquipment(reply.entityid()), reply);
}

void ItemInfo::processActivateExtraMsg(const msg::item::MessageActivateExtraResponse& reply) {
  replaceExtras(getEquipment(reply.entityid()), reply);
}

void ItemInfo::processMountGemMsg(const msg::item::MessageMountGemResponse& reply) {
  replaceGems(getEquipment(reply.entityid()), reply);
}

void ItemInfo::processUnmountGemMsg(const msg::item::MessageUnmountGemResponse& reply) {
  replaceGems(getEquipment(reply.entityid()), reply);
}

void ItemInfo::processCompoundGemMsg(const msg::item::MessageCompoundGemResponse& reply) {
  // A reply without an entity id names no piece, so there are no gems to replace.
  if (reply.has_entityid()) replaceGems(getEquipment(reply.entityid()), reply);
}

// dynamic_cast turns null into null, so one test by the caller covers both an unknown id and an
// item of another class.
DressItemVO* ItemInfo::getDressItem(uint64_t entityId) const {
  return dynamic_cast<DressItemVO*>(getItemForEntityID(entityId));
}

EquipmentItemVO* ItemInfo::getEquipment(uint64_t entityId) const {
  return dynamic_cast<EquipmentItemVO*>(getItemForEntityID(entityId));
}

TreasureItemVO* ItemInfo::getTreasure(uint64_t entityId) const {
  return dynamic_cast<TreasureItemVO*>(getItemForEntityID(entityId));
}

// Returns the first match in the bag's order; with several stacks of one config id the others are
// not considered.
BaseItemVO* ItemInfo::getItemForCID(uint32_t cid) const {
  for (const auto& [entityId, item] : dict_) {
    if (item->getCid() == cid) return item;
  }
  return nullptr;
}

// Adds up all stacks: two of 99 and 5 give 104. An id that the bag lacks gives 0.
uint32_t ItemInfo::getItemNum(uint32_t cid) const {
  uint32_t count = 0;
  for (const auto& [entityId, item] : dict_) {
    if (item->getCid() == cid) count += item->getCount();
  }
  return count;
}

bool ItemInfo::hasAll(std::span<const PrizeRes> items) const {
  // An empty list passes, as nothing is missing.
  return std::ranges::all_of(items, [this](const PrizeRes& item) { return getItemNum(item.object) >= item.count; });
}

bool ItemInfo::pushItem(engine::Handle<BaseItemVO> item) {
  // The id is read before the handle is moved away below. If the bag already holds that id, its
  // item stays and the new one is refused.
  const uint64_t entityId = item->getEntityID();
  if (dict_.contains(entityId)) return false;
  dict_.insert(entityId, std::move(item));
  return true;
}

engine::Vector<BaseItemVO> ItemInfo::selectItems(const Filter& filter, const Order& order) const {
  engine::Vector<BaseItemVO> items;
  for (const auto& [entityId, item] : dict_) {
    if (filter(*item)) items.push_back(item);
  }
  // An empty `order` leaves the items in the bag's order. The stable sort also keeps that order
  // among items that compare equal.
  if (order) std::ranges::stable_sort(items, [&](const BaseItemVO* a, const BaseItemVO* b) { return order(*a, *b); });
  return items;
}

engine::Vector<DressItemVO> ItemInfo::selectDressItems(const std::function<bool(const DressItemVO&)>& filter) const {
  engine::Vector<DressItemVO> items;
  for (const auto& [entityId, item] : dict_) {
    // The type test spares other items the cast. The result refers to the bag's own objects, so a
    // change made through it shows in the bag.
    auto* wearable = isWearable(item->getType()) ? dynamic_cast<DressItemVO*>(item.get()) : nullptr;
    if (wearable && filter(*wearable)) items.emplace_back(wearable);
  }
  return items;
}

engine::Vector<BaseItemVO> ItemInfo::sortImtes() const {
  return selectItems([](const BaseItemVO&) { return true; }, byConfigId);
}

engine::Vector<DressItemVO> ItemInfo::getHeroEquipments(uint32_t heroId) const {
  return selectDressItems([heroId](const DressItemVO& item) { return item.getHeroID() == heroId; });
}

engine::Vector<DressItemVO> ItemInfo::getHeroEquipmentsBySort(uint32_t heroId) const {
  auto worn = getHeroEquipments(heroId);
  // The empty braces stand for the default ascending comparison, applied to each item's dress
  // place.
  std::ranges::stable_sort(worn, {}, &DressItemVO::getDressPlace);
  return worn;
}

DressItemVO* ItemInfo::getHeroEquipments(uint32_t heroId, uint32_t dressPlace) const {
  return findIn(getHeroEquipments(heroId), dressPlace, &DressItemVO::getDressPlace);
}

engine::Vector<BaseItemVO> ItemInfo::getExpItems() const {
  const auto givesExp = [](const BaseItemVO& item) {
    const ItemCfg* row = item.getCfg();
    return row && row->getSpec1() == kUsedOnHero;
  };
  return selectItems(givesExp, byConfigId);
}

int ItemInfo::getItemSellPrice(uint64_t entityId) const {
  const BaseItemVO* item = getItemForEntityID(entityId);
  const DressItemVO* wearable = getDressItem(entityId);
  // An item that cannot be worn is priced at level 0, and an unknown entity id gives a price of 0.
  return item ? rules::sellPrice(item->getCid(), wearable ? wearable->getLevel() : 0) : 0;
}

}  // namespace velmora
