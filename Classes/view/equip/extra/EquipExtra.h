#pragma once

#include <vector>

#include "Classes/model/rules/ForgePrices.h"
#include "Classes/view/equip/extra/EquipExtraProp.h"
#include "Classes/view/equip/panel/EquipOperateProtocol.h"

namespace velmora {

class EquipmentItemVO;

/// The workshop's extras tab. A piece of blue quality or better gets three extra properties once activated, and
/// re-rolls them afterwards; up to two lines can be locked to keep their values, for diamonds.
class EquipExtra : public EquipOperateProtocol {
 public:
  enum class LoadType { Full = 1, Refresh = 2 };

  static EquipExtra* create() { return engine::make<EquipExtra>(); }
  bool init() override;

  void load(uint64_t entityId) override { load(entityId, LoadType::Full); }
  void load(uint64_t entityId, LoadType type);

  /// What the next activation or re-roll costs, with the locks as they stand.
  rules::ExtraPrice getMaterials() const;
  const std::vector<size_t>& getLocks() const { return locks_; }

 private:
  void showEmpty();
  void showPropInfo();
  void showUnableActive(const EquipmentItemVO& piece);
  void showCanActive(const EquipmentItemVO& piece);
  void showCosts();
  void lockBtnFunc(size_t index, EquipExtraProp::Status status);
  void activate();
  void reroll();
  void exeExtra();
  void resultEffect();
  void setRowsClickable(bool clickable);

  std::vector<size_t> locks_;          ///< row indices, in the order of locking
  bool busy_ = false;                  ///< while the effect of a result runs
  std::vector<EquipExtraProp*> rows_;  ///< children of "prop_info"
};

}  // namespace velmora
