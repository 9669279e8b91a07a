#pragma once

#include "Classes/view/common/BasePanel.h"
#include "Classes/view/common/screen/GridBinder.h"
#include "Classes/view/common/screen/TabHost.h"

namespace velmora {

/// The friends screen: three tabs (friends, gifts of strength received, requests), today's counts against their
/// limits, and buttons that give, draw, accept or refuse all at once. The lists and their state live in the model.
class FriendsPanel : public BasePanel {
 public:
  static FriendsPanel* create() { return engine::make<FriendsPanel>(); }
  bool init() override;

  void onTabClicked(int tab);
  void showList(bool keepPosition);
  void updateRedTips();
  void updateFriendsLimit();
  void updateGiftLimit();
  void updateGetLimit();

  void onExit() override;
  void onCrossDay() override;

 private:
  void updateLimits();
  void listen();

  Layout body_;
  TabHost tabs_;
  GridBinder grid_;
  /// The list of the tab shown, asked for again when a cut takes the answer.
};

}  // namespace velmora
