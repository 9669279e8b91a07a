#pragma once

#include <cstdint>
#include <string>

#include "Classes/model/vo/AttributeVO.h"
#include "Classes/view/common/DataNode.h"

namespace velmora {

class ArtFontBtn;
class BaseItemVO;
class DressItemVO;
class EquipmentItemVO;
class TreasureItemVO;

/// The card of one of the player's items, 356×540: its icon and name, its description or properties, and a row of
/// actions ("price_hbox" above "operate_bottom"). It does not listen to the server; its owner calls `updateItem`.
class BagItemInfo : public DataNode {
 public:
  enum class TopType { Count = 1, LevelAndPower = 2 };
  enum class CenterType { Description = 1, Properties = 2 };
  /// A subclass draws all but the bag's.
  enum class BottomType { Bag = 1, Equipped = 2, Replace = 5 };

  static BagItemInfo* create() { return engine::make<BagItemInfo>(); }
  /// Its position is its lower-left corner.
  bool init() override;

  /// Null is ignored.
  void load(const BaseItemVO* item, TopType top, CenterType center, BottomType bottom);
  /// Shows the same item again, if the player still has it.
  void load();
  /// Follows a change of the bag: redraws, or hides when the item is gone.
  void updateItem();

  void show();
  void hide();

  uint64_t getEntityID() const { return entityId_; }
  /// Null once the player no longer has it.
  BaseItemVO* getItem() const;
  BottomType getBottomType() const { return bottomType_; }

  /// How a locked gem hole opens.
  static std::string getSlotOpenInfo(unsigned slot);
  /// What an empty hole of that type says, and its picture.
  static std::string getSlotInfo(unsigned slotType);
  static std::string getTypeFile(unsigned slotType);
  /// The exponent of the highest set bit; 0 for 0.
  static unsigned log2(unsigned flag);

 protected:
  // These three run only while `getItem` is not null.
  virtual void showTop();
  virtual void showCenter();
  virtual void showBottom();

  virtual void handlerBtn(lumo::Widget* button, lumo::TouchType type);
  /// Appends the button "bag_<flag>" to the bottom row; it reports to `handlerBtn`.
  virtual ArtFontBtn* createArtFontBtn(const std::string& caption, unsigned flag);
  /// The same with any id.
  ArtFontBtn* addActionButton(const std::string& caption, const std::string& id);

 private:
  void showProperties(const DressItemVO& piece);
  static AttributeVO::Dict getAttribute(const DressItemVO& piece);
  void showBaseProp(const DressItemVO& piece);
  void showExtraProp(const EquipmentItemVO& piece);
  void showInsetProp(const EquipmentItemVO& piece);
  void showWakeProp(const TreasureItemVO& treasure);

  void use(const BaseItemVO& item) const;
  void compoundGem(const BaseItemVO& gem) const;

  uint64_t entityId_ = 0;
  TopType topType_ = TopType::LevelAndPower;
  CenterType centerType_ = CenterType::Properties;
  BottomType bottomType_ = BottomType::Bag;
  bool hidden_ = true;
};

}  // namespace velmora
