#pragma once

#include <vector>

#include "Classes/view/equip/common/AttributeRow.h"
#include "Classes/view/equip/panel/EquipOperateProtocol.h"

namespace velmora {

class EquipmentItemVO;

/// The workshop's upgrade tab: a piece of gear now and at the next quality of its series, its power and attributes
/// on both sides, and the material and gold that the step takes.
class EquipUpgrade : public EquipOperateProtocol {
 public:
  using attributeEx = AttributeLine;

  static EquipUpgrade* create() { return engine::make<EquipUpgrade>(); }
  bool init() override;

  void load(uint64_t entityId) override;

  /// The config id of the piece's previous quality; 0 when there is none.
  static uint32_t getCidByQuality(const EquipmentItemVO& piece);

 private:
  void showEmpty();
  void showItem(const EquipmentItemVO& piece);
  void showFullLvItem(const EquipmentItemVO& piece);
  void showProp(const EquipmentItemVO& piece);
  static std::vector<attributeEx> getAttribute(const EquipmentItemVO& piece);
  void getUpgradeMaterial(const EquipmentItemVO& piece);
  void upgrade();
  void resultEffect();
  void openResultPanel();

  bool busy_ = false;                ///< while the effect of an upgrade runs
  std::vector<lumo::Widget*> rows_;  ///< children of "prop_info"
};

}  // namespace velmora
