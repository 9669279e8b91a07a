#pragma once

#include <functional>

#include "Classes/view/common/DataLayer.h"

namespace velmora {

/// The chest of an arrived cargo. A click shakes it open and takes the reward; the prize popup follows once the chest
/// has opened and the server has paid, and then the chest hides and calls its owner's finish function. A refused
/// reward, or one whose answer a lost connection took, closes the chest again.
class PrizeBox : public DataLayer {
 public:
  static PrizeBox* create() { return engine::make<PrizeBox>(); }
  bool init() override;

  /// Closes the chest for the next reward.
  void load();
  void openBoxEffect();
  void setFinishFunc(std::function<void()> finished) { finished_ = std::move(finished); }

 private:
  void open();
  void showPrizeWhenReady();

  std::function<void()> finished_;
  bool opening_ = false;
  bool paid_ = false;
  bool opened_ = false;
};

}  // namespace velmora
