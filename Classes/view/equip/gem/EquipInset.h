#pragma once

#include <vector>

#include "Classes/view/equip/panel/EquipOperateProtocol.h"

namespace velmora {

class EquipInsetProp;
class EquipmentItemVO;

/// The workshop's gem tab: a piece of gear with its power and its three gem holes, and a button that fills every hole
/// that can take a gem with the best that the bag holds.
class EquipInset : public EquipOperateProtocol {
 public:
  static EquipInset* create() { return engine::make<EquipInset>(); }
  bool init() override;

  void load(uint64_t entityId) override;

 private:
  void showEmpty();
  void showItem(const EquipmentItemVO& piece);
  void showProp();
  void autoInset();
  /// One answer to the gems that the last auto inset sent, a refusal too.
  void countAnswer();
  /// Redraws the holes that were filled, one a second, then the rest.
  void updatePropInfo();
  /// Counts the power up to what the piece has now.
  void updateProp();
  /// Draws the piece again, and the dress-slot block with it.
  void resultEffect();

  int pending_ = 0;  ///< answers still due to the last auto inset
  bool waiting_ = false;
  std::vector<uint32_t> mounted_;      ///< holes filled since the last redraw, in the order of the answers
  std::vector<EquipInsetProp*> rows_;  ///< children of "prop_info"
};

}  // namespace velmora
