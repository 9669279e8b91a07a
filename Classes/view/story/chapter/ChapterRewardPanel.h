#pragma once

#include <vector>

#include "Classes/model/vo/PrizeRes.h"
#include "Classes/view/common/ViewPanel.h"

namespace velmora {

/// One of the current chapter's three star boxes: what it holds, and the button that claims it.
class ChapterRewardPanel : public ViewPanel {
 public:
  /// The stage is 0, 1 or 2.
  static ChapterRewardPanel* create(int stage) { return engine::make<ChapterRewardPanel>(stage); }

  using ViewPanel::init;
  bool init(int stage);

 protected:
  void onShowComplete() override;

 private:
  void showPrizes();

  std::vector<PrizeRes> prizes_;
  bool claimed_ = false;
};

}  // namespace velmora
