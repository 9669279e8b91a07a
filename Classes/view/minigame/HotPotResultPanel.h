#pragma once

#include <functional>

#include "Classes/view/common/ViewPanel.h"

namespace velmora {

/// The popup that ends a hot-pot game: the score and the stamina it earned, revealed in turn, and a close button that
/// also closes the game through the callback.
class HotPotResultPanel : public ViewPanel {
 public:
  using CloseCallback = std::function<void()>;

  /// Creates the panel with its numbers and shows it.
  static HotPotResultPanel* showResult(int score, int strength, CloseCallback onClose);
  static HotPotResultPanel* create() { return engine::make<HotPotResultPanel>(); }

  using ViewPanel::init;
  bool init() override;
  void handlerButton(lumo::Widget* button, lumo::TouchType type) override;

  virtual int getScore() const { return score_; }
  virtual void setScore(int score) { score_ = score; }
  virtual int getStrength() const { return strength_; }
  virtual void setStrength(int strength) { strength_ = strength; }

 protected:
  void onShowComplete() override;

 private:
  CloseCallback onClose_;
  int score_ = 0;
  int strength_ = 0;
};

}  // namespace velmora
