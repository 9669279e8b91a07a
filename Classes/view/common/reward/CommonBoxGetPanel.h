#pragma once

#include <deque>
#include <vector>

#include "Classes/model/vo/PrizeRes.h"
#include "Classes/view/common/reward/CommonResult.h"

namespace velmora {

/// The general reward popup: a row of prizes, after which the heroes among them are revealed one by one.
/// `showRewardPopup` creates, loads and opens it.
class CommonBoxGetPanel : public CommonResult {
 public:
  static CommonBoxGetPanel* create() { return engine::make<CommonBoxGetPanel>(); }
  bool init() override;

  /// Before the popup is opened.
  void loadData(const std::vector<PrizeRes>& prizes);

 protected:
  void showData(lumo::Box* box) override;

 private:
  struct HeroToReveal {
    PrizeRes prize;
    uint32_t fragments;  ///< given in place of a hero already owned
  };

  void revealNextHero(float delay);
  void showHeroPanel(const HeroToReveal& hero);

  std::vector<PrizeRes> prizes_;
  std::deque<HeroToReveal> heroesToReveal_;
};

}  // namespace velmora
