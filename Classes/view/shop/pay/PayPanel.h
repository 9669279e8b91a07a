#pragma once

#include <cstdint>

#include "Classes/view/common/BasePanel.h"

namespace velmora {

class Pay;
class Vip;

/// Top-up and VIP: two layers, each made on its first showing and kept. The panel shows once the server has said
/// which VIP gifts were claimed, with the layer that it was opened on: `views.open<PayPanel>(PayPanel::kVipLevels)`.
/// Opened by type, its argument's "type" names the layer. A connection that comes back before that asks again. Its
/// title bar has no title.
class PayPanel : public BasePanel {
 public:
  static constexpr uint8_t kTopUp = 1;
  static constexpr uint8_t kVipLevels = 2;

  /// Another layer shows nothing until one is chosen.
  static PayPanel* create(uint8_t layer) { return engine::make<PayPanel>(layer); }
  /// The layer that the argument names.
  static uint8_t layerOf(const Value& argument);
  using BasePanel::init;
  bool init(uint8_t layer);

  /// Shows the layer that the argument names.
  void load(const Value& argument);
  void load(uint8_t layer);
  void changeLayer(uint8_t layer) { load(layer); }
  void updateVipInfo();

  uint8_t getLayer() const { return layer_; }

  void onEnter() override;
  /// Any refusal that the game hears while it is open closes it, whichever request it answers.
  void onSocketData(CommData* data) override;

 private:
  void bubbleGift(uint32_t level) const;

  uint8_t layer_ = 0;
  Pay* pay_ = nullptr;
  Vip* vip_ = nullptr;
  uint8_t firstLayer_ = 0;
};

}  // namespace velmora
