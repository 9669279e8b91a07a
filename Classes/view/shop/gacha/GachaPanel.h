#pragma once

#include "Classes/view/common/BasePanel.h"
#include "Classes/view/common/screen/GridBinder.h"
#include "Classes/view/shop/gacha/GachaCommon.h"

namespace velmora {

class GachacDetail;

/// The recruiting hall: the pools side by side, or in their place the draw screen of the one that was chosen. The
/// pools show once the server has told how they stand, which a connection that comes back asks again.
class GachaPanel : public BasePanel {
 public:
  /// The panel's two faces.
  enum class PanelType { Pools = 0, Draw = 1 };

  static GachaPanel* create() { return engine::make<GachaPanel>(); }
  bool init() override;

  /// The draw and its method count for the draw screen only.
  void changePanel(PanelType face, uint32_t gachaId = 0, DrawMethod method = DrawMethod::Pay);
  void lotteryFunc(uint32_t gachaId, DrawMethod method) { changePanel(PanelType::Draw, gachaId, method); }

  void onEnter() override;
  void onCrossDay() override;
  void onWindowResized(Size before) override;

 protected:
  void handlerBack() override;

 private:
  void bindPools();
  void load();
  /// The pools in view are spread evenly across the window.
  void spreadPools();
  void guideToPool() const;

  Layout body_;
  GridBinder pools_;
  GachacDetail* drawScreen_ = nullptr;  ///< made on first use
  PanelType face_ = PanelType::Pools;
  bool loaded_ = false;  ///< the server has told how the pools stand
};

}  // namespace velmora
