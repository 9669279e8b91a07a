#pragma once

#include "Classes/view/common/BasePanel.h"
#include "Classes/view/common/Layout.h"

namespace velmora {

class ArtFontBtn;
class EscortDetail;
class PrizeBox;

/// The escort's hub: the own cargo idle, at sea with its countdown, or arrived with its chest; the day's voyages and
/// robberies left; and the ways to the cargo's preparation, the scouted sea, the records and the rules. Its back button
/// steps from the chest to the ship and from the ship to the hub.
class EscortPanel : public BasePanel {
 public:
  static EscortPanel* create() { return engine::make<EscortPanel>(); }
  bool init() override;

  /// What the header's back button does.
  void clickReturn() { handlerBack(); }

  void onEnter() override;
  void onCrossDay() override;

 protected:
  void handlerBack() override;

 private:
  void load();
  void updateCountDown();
  void updateEscortText();
  void updateRobText();
  void openEscortDetail();
  void openPrizeBox();
  void showIntro();
  void clickEscort();
  void clickRob();

  Layout layout_;
  ArtFontBtn* escortButton_ = nullptr;
  lumo::Widget* mainView_ = nullptr;
  EscortDetail* detail_ = nullptr;
  PrizeBox* prizeBox_ = nullptr;
  Node* current_ = nullptr;
  bool prizeBoxOpen_ = false;
  /// The cargo and the day's counts, asked for again when a cut takes their answer.
};

}  // namespace velmora
