#pragma once

#include <deque>

#include "Classes/app/ViewRoles.h"
#include "Classes/view/common/RightClosePanel.h"

namespace velmora {

class ExchangeVO;

/// Turns diamonds into gold, once or ten times, as often a day as the VIP level allows. Each outcome, which may be a
/// critical multiple, adds a line to a log and floats up as a bubble.
class ExchangePanel : public RightClosePanel, public LoadablePanel {
 public:
  static ExchangePanel* create() { return engine::make<ExchangePanel>(); }
  using RightClosePanel::init;
  bool init() override;

  /// Every opener calls this once the popup is open.
  void load() override;
  void load(bool showResults);

  void updateResult(bool showResults);
  /// The counts and prices of what is left today.
  void updateDesc();

 private:
  void exchangeOnce();
  void exchangeTen();
  void showSure();
  void exeEnd();
  void createResultLog(const ExchangeVO& result);

  std::deque<Handle<engine::Action>> logs_;  ///< one a reply; the first is running
};

}  // namespace velmora
