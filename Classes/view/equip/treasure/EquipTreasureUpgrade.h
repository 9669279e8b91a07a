#pragma once

#include <array>
#include <cstdint>

#include "Classes/model/vo/AttributeVO.h"
#include "Classes/view/equip/panel/EquipOperateProtocol.h"

namespace velmora {

class BaseItemVO;
class ItemIcon;
class TreasureItemVO;

/// The workshop's refining tab: a treasure absorbs up to five materials, each worth points; the points add up to its
/// refine point, which decides its level. It previews the level, power and attributes that the choice brings, and
/// plays the levels gained one bar after another.
class EquipTreasureUpgrade : public EquipOperateProtocol {
 public:
  static constexpr size_t kSlots = 5;

  static EquipTreasureUpgrade* create() { return engine::make<EquipTreasureUpgrade>(); }
  bool init() override;

  void load(uint64_t entityId) override;

  /// How far the treasure has come within its level.
  float getCurrentPercent() const;

 private:
  void showItem(const TreasureItemVO& treasure);
  void showEmpty();
  void showAttrs(const AttributeVO::Dict& attributes, bool flash);
  void showNextAttrs(const AttributeVO::Dict& gains);
  void handlerItemIcon(size_t slot);
  void handlerSelectMaterial(BaseItemVO* item);
  void setSlot(size_t slot, const BaseItemVO* item);
  void autoFill();
  void preview();
  /// The points of the materials chosen: their own, and those that a treasure's level adds.
  void getUpgradePoint(unsigned& base, unsigned& added) const;
  void submit();
  void resultEffect();
  void changeAttr(uint32_t level);

  std::array<uint64_t, kSlots> selection_{};  ///< entity ids; a stack may fill several slots, 0 is empty
  std::array<ItemIcon*, kSlots> icons_{};     ///< widgets of the layout
  int chosenSlot_ = -1;
  AttributeVO::Dict currentAttributes_;
  bool resultShowing_ = false;
};

}  // namespace velmora
