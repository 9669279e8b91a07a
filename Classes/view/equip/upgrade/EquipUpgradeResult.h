#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Classes/view/common/Layout.h"
#include "Classes/view/common/reward/CommonResult.h"
#include "Classes/view/equip/common/AttributeRow.h"

namespace velmora {

class EquipmentItemVO;

/// What an upgrade has made of a piece: both qualities, and each line counting from its old value to its new one.
class EquipUpgradeResult : public CommonResult {
 public:
  struct Data {
    uint64_t entityId = 0;
    uint32_t cid = 0;
    uint32_t level = 0;
    uint32_t quality = 0;
  };
  /// Power first, then the attributes: before and after.
  using attributeEx = AttributeLine;

  static EquipUpgradeResult* create() { return engine::make<EquipUpgradeResult>(); }
  bool init() override;
  /// The piece has its new quality by now. `onClose` runs on OK.
  void load(uint64_t entityId, const Data& from, const Data& to, std::function<void()> onClose);

 protected:
  void showData(lumo::Box* box) override;

 private:
  void updateProp();
  std::vector<attributeEx> getAttribute(const EquipmentItemVO& piece) const;

  std::function<void()> onClose_;
  uint64_t entityId_ = 0;
  Data from_;
  Data to_;
  Layout layout_;
  std::vector<Layout> rows_;
};

}  // namespace velmora
