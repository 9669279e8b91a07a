#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Classes/view/common/DataNode.h"
#include "Classes/view/common/screen/GridBinder.h"

namespace velmora {

class DressItemVO;

/// What a hero could wear in one dress place, best first, whoever wears it now.
class EquipmentList : public DataNode {
 public:
  using Callback = std::function<void(DressItemVO*)>;

  static EquipmentList* create() { return engine::make<EquipmentList>(); }
  bool init() override;
  void load(uint32_t heroId, uint32_t place);
  void setCallFunc(Callback callback) { callback_ = std::move(callback); }

 private:
  void cellTouch(unsigned index);

  std::vector<uint64_t> candidates_;  ///< entity ids, in ranking order
  int selected_ = -1;
  Callback callback_;
  GridBinder grid_;
};

}  // namespace velmora
