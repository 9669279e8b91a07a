#pragma once

#include <cstdint>

#include "Classes/view/common/BasePanel.h"

namespace velmora {

class Pay;
class Vip;

/// Top-up and VIP: two layers, each made on its first showing and kept. The panel shows once the server has said
/// which VIP gifts were claimed. Its argument's "type" picks the first layer: 1 top-up, 2 VIP.
class PayPanel : public BasePanel {
 public:
  static PayPanel* create(const Value& argument = {}) { return engine::make<PayPanel>(argument); }
  using BasePanel::init;
  bool init(const Value& argument);

  /// Shows the layer that the argument names.
  void load(const Value& argument);
  void load(uint8_t layer);
  void changeLayer(uint8_t layer) { load(layer); }
  void updateVipInfo();

  uint8_t getLayer() const { return layer_; }

  void onEnter() override;

 private:
  void bubbleGift(uint32_t level) const;

  uint8_t layer_ = 0;
  Pay* pay_ = nullptr;
  Vip* vip_ = nullptr;
  Value argument_;
};

}  // namespace velmora
