#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "Classes/config/TableList.h"
#include "Classes/model/dataInfo/DataMgr.h"
#include "Classes/model/dataInfo/FeatureModel.h"
#include "Classes/model/vo/PrizeRes.h"
#include "Classes/model/vo/item/BaseItemVO.h"
#include "Classes/model/vo/item/DressItemVO.h"
#include "Classes/model/vo/item/EquipmentItemVO.h"
#include "Classes/model/vo/item/ItemChangeVO.h"
#include "Classes/model/vo/item/TreasureItemVO.h"
#include "engine/base/Containers.h"

namespace msg::item {
class ItemDetailInfo;
class MessageActivateExtraResponse;
class MessageBagChangeList;
class MessageCompoundGemResponse;
class MessageDressResponse;
class MessageEnhanceResponse;
class MessageExtrasResponse;
class MessageItemDetailInfos;
class MessageMountGemResponse;
class MessageUndressResponse;
class MessageUnmountGemResponse;
class MessageUpgradeResponse;
}  // namespace msg::item

namespace velmora {

/// Every item that the player owns, in the bag or worn. A full list replaces all the objects, so screens keep entity
/// ids rather than pointers.
class ItemInfo : public FeatureModel<ItemInfo> {
 public:
  using Filter = std::function<bool(const BaseItemVO&)>;
  using Order = std::function<bool(const BaseItemVO&, const BaseItemVO&)>;
  /// Which placeholders a pass over a description fills: "##key##", "##equipment,key##" or "##treasure,key##".
  enum class DescType { Item = 0, Equipment, Treasure };

  void processInitMsg(const msg::item::MessageItemDetailInfos& reply);
  void processBagChangeMsg(const msg::item::MessageBagChangeList& notice);
  void processDressMsg(const msg::item::MessageDressResponse& reply);
  void processUnDressMsg(const msg::item::MessageUndressResponse& reply);
  void processEnhanceMsg(const msg::item::MessageEnhanceResponse& reply);
  void processUpgradeMsg(const msg::item::MessageUpgradeResponse& reply);
  void processExtrasMsg(const msg::item::MessageExtrasResponse& reply);
  void processMountGemMsg(const msg::item::MessageMountGemResponse& reply);
  void processUnmountGemMsg(const msg::item::MessageUnmountGemResponse& reply);
  void processCompoundGemMsg(const msg::item::MessageCompoundGemResponse& reply);
  void processActivateExtraMsg(const msg::item::MessageActivateExtraResponse& reply);
  /// Stores one record, unless the item table lacks its row.
  void parseItemInfo(const msg::item::ItemDetailInfo& record);
  static void createItemChangVO(engine::Vector<ItemChangeVO>& list, uint64_t entityId, uint32_t count);

  BaseItemVO* getItemForEntityID(uint64_t entityId) const { return dict_.at(entityId); }
  /// The item if it is of that kind, else null.
  DressItemVO* getDressItem(uint64_t entityId) const;
  EquipmentItemVO* getEquipment(uint64_t entityId) const;
  TreasureItemVO* getTreasure(uint64_t entityId) const;
  BaseItemVO* getItemForCID(uint32_t cid) const;
  /// How many the player has of an item, over all stacks, worn ones included.
  uint32_t getItemNum(uint32_t cid) const;
  /// Whether the player has all of a list of items, in their counts.
  bool hasAll(std::span<const PrizeRes> items) const;
  bool isDressType(uint64_t entityId) const { return getDressItem(entityId) != nullptr; }
  const engine::Map<uint64_t, BaseItemVO>& getDict() const { return dict_; }

  /// False when the entity id is taken.
  bool pushItem(engine::Handle<BaseItemVO> item);
  void removeItemForEntityID(uint64_t entityId) { dict_.erase(entityId); }
  void clear() { dict_.clear(); }

  /// The items that pass the filter. Those that the order leaves equal come by entity id.
  engine::Vector<BaseItemVO> selectItems(const Filter& filter, const Order& order = {}) const;
  engine::Vector<DressItemVO> selectDressItems(const std::function<bool(const DressItemVO&)>& filter) const;
  /// All items in bag order: by config id, then by entity id.
  engine::Vector<BaseItemVO> sortImtes() const;
  engine::Vector<DressItemVO> getHeroEquipments(uint32_t heroId) const;
  engine::Vector<DressItemVO> getHeroEquipmentsBySort(uint32_t heroId) const;
  DressItemVO* getHeroEquipments(uint32_t heroId, uint32_t dressPlace) const;
  /// The items that give a hero experience, by config id.
  engine::Vector<BaseItemVO> getExpItems() const;

  /// What one of the item sells for; 0 for an item not held.
  int getItemSellPrice(uint64_t entityId) const;
  /// Fills the placeholders of an item's description. Those that name no column stay as they are.
  static void replaceDesc(std::string& text, uint32_t cid);
  static void replaceRegexp(std::string& text, uint32_t cid, DescType type);
  /// The value of one placeholder; the key itself when it names nothing.
  static std::string getItemValue(const std::string& key, uint32_t cid);
  static std::string getEquipValue(const std::string& key, uint32_t cid);
  static std::string getTreasureValue(const std::string& key, uint32_t cid);
  static std::string getCustomValue(const std::string& key, const ItemEquipmentCfg& row);
  static std::string getCustomValue(const std::string& key, const ItemTreasureCfg& row);

  engine::Vector<ItemChangeVO> decreaseList;  ///< of the last bag change: (entity id, new count) where it did not rise
  engine::Vector<ItemChangeVO> increaseList;  ///< of the last bag change: (entity id, amount gained)
  engine::Vector<ItemChangeVO> otherList;     ///< read by the bag screen; nothing fills it
  engine::Vector<ItemChangeVO>
      roleChangeList;  ///< of the role's last changes: (property, difference, wrapped when negative)

 private:
  engine::Map<uint64_t, BaseItemVO> dict_;
};

inline ItemInfo& bag() { return *DataMgr::getInstance()->getItemInfo(); }

}  // namespace velmora
