#pragma once

#include <vector>

#include "Classes/view/equip/common/AttributeRow.h"
#include "Classes/view/equip/panel/EquipOperateProtocol.h"

namespace velmora {

class EquipmentItemVO;

/// The workshop's enhancement tab: a piece of gear with its power, level and attributes now and one level on, the
/// price of that level, and the buttons that enhance once or, as a VIP privilege, as far as the server allows.
class EquipEnhance : public EquipOperateProtocol {
 public:
  static EquipEnhance* create() { return engine::make<EquipEnhance>(); }
  bool init() override;

  void load(uint64_t entityId) override;

 private:
  void showEmpty();
  void showItem(const EquipmentItemVO& piece);
  void showProp(const EquipmentItemVO& piece, bool counting);
  std::vector<AttributeLine> getAttribute(const EquipmentItemVO& piece) const;
  bool canEnhance(const EquipmentItemVO& piece) const;
  void enhance(bool oneKey);
  void resultEffect();

  bool busy_ = false;                ///< while the effect of an enhancement runs
  std::vector<lumo::Widget*> rows_;  ///< children of "prop_info"
};

}  // namespace velmora
