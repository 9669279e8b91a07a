#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Classes/view/common/DataNode.h"
#include "Classes/view/common/screen/GridBinder.h"

namespace velmora {

class BaseItemVO;
class ItemIcon;

/// The tabs of the bag, by the item types that each lists.
enum class BagMenuTypeEnum { All = 0, Equipment, Treasure, Usable, Gem, Material };

/// One cell of the bag: a stack of an item, or an empty place.
class BagItemCell : public ViewCell {
 public:
  static BagItemCell* create() { return engine::make<BagItemCell>(); }
  bool init() override;

  /// An entity id of 0 is an empty place.
  void load(uint64_t entityId, uint32_t cid, uint32_t count);
  void selected(bool on);
  bool isEmpty() const { return entityId_ == 0; }
  uint64_t getEntityID() const { return entityId_; }
  /// Null once the player no longer has it.
  BaseItemVO* getItem() const;

 private:
  ItemIcon* icon_ = nullptr;
  uint64_t entityId_ = 0;
};

/// The bag's grid: the items of one tab in stacks of their table's size, padded with empty places to full rows.
class BagItemList : public DataNode {
 public:
  /// One stack. Cells and callbacks keep the entity id, as a full bag update replaces the items.
  struct BagItem {
    uint64_t entityId = 0;  ///< 0 for an empty place
    uint32_t cid = 0;
    uint32_t count = 0;
  };
  using ItemCallback = std::function<void(uint64_t entityId)>;

  static BagItemList* create() { return engine::make<BagItemList>(); }
  bool init() override;

  void load(BagMenuTypeEnum tab, bool keepPosition);
  /// Rebuilds the stacks; with `keepPosition` the grid is redrawn where it stands, else from its top.
  void load(bool keepPosition);
  bool isInType(const BaseItemVO& item) const;
  void setCallFunc(ItemCallback callback) { callback_ = std::move(callback); }

  BagMenuTypeEnum getTab() const { return tab_; }
  const std::vector<BagItem>& getEntries() const { return entries_; }

 private:
  void getItemListByType();
  void addItemToList(const BaseItemVO& item);
  void cellTouch(unsigned index);

  GridBinder grid_;
  BagMenuTypeEnum tab_ = BagMenuTypeEnum::All;
  int selected_ = -1;
  std::vector<BagItem> entries_;
  ItemCallback callback_;
};

}  // namespace velmora
