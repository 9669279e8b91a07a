#pragma once

#include <functional>

#include "Classes/view/common/ViewPanel.h"

namespace velmora {

/// Celebrates a chapter that has just been completed, until the player touches the screen.
class ChapterCompleteTips : public ViewPanel {
 public:
  /// `finish` is called once it has closed.
  static ChapterCompleteTips* Show(std::function<void()> finish);
  static ChapterCompleteTips* create(std::function<void()> finish) {
    return engine::make<ChapterCompleteTips>(std::move(finish));
  }

  bool init(std::function<void()> finish);
  void onExit() override;

 protected:
  void onHideComplete() override;

 private:
  using ViewPanel::init;

  std::function<void()> finish_;
};

}  // namespace velmora
