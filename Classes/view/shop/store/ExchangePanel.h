#pragma once

#include <deque>

#include "Classes/app/ViewRoles.h"
#include "Classes/view/common/RightClosePanel.h"

namespace velmora {

class ExchangeVO;

/// Turns diamonds into gold, once or ten times, as often a day as the VIP level allows. Each outcome, which may be a
/// critical multiple, adds a line to a log and floats up as a bubble. It opens with today's counts and prices,
/// `views.open<ExchangePanel>()`.
class ExchangePanel : public RightClosePanel, public LoadablePanel {
 public:
  static ExchangePanel* create() { return engine::make<ExchangePanel>(); }
  using RightClosePanel::init;
  bool init() override;

  /// Shows today's counts and prices again and hides the log. The popup does so as it is made; the jumps that open
  /// it by its panel type call it once more, which changes nothing.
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
