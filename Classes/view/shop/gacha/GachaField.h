#pragma once

#include <functional>

#include "Classes/view/common/DataProtocol.h"
#include "Classes/view/common/Layout.h"
#include "Classes/view/shop/gacha/GachaCommon.h"

namespace velmora {

class ArtFontBtn;
class GachaInfoVO;

/// One pool of the gacha panel: its picture, the price of a single draw, and how its free draws stand.
class GachaField : public Replying<ViewCell> {
 public:
  using BuyCallback = std::function<void(uint32_t gachaId, DrawMethod method)>;

  static GachaField* create() { return engine::make<GachaField>(); }
  bool init() override;

  void load(int linkId);
  void setCallFunc(BuyCallback onBuy) { onBuy_ = std::move(onBuy); }
  ArtFontBtn* getBuyOneButton() const { return buyButton_; }

 private:
  void getGachaInfo();
  /// The countdown's own end does not start it again.
  void updateFreeInfo(bool fromTimer);
  void updateTimes(const GachaInfoVO& state);
  bool isSingleDrawFree() const { return freeReady_ && oneId_ == freeId_; }
  void buyOne();

  int linkId_ = 0;
  uint32_t oneId_ = 0;   ///< the pool's single draw, or 0
  uint32_t freeId_ = 0;  ///< the draw that is sometimes free, or 0
  bool freeReady_ = false;
  ArtFontBtn* buyButton_ = nullptr;
  BuyCallback onBuy_;
};

}  // namespace velmora
