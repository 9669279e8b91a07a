#pragma once

#include <string>
#include <typeinfo>

#include <gtest/gtest.h>

#include "Classes/app/ViewMgr.h"
#include "Classes/view/common/ViewPanel.h"
#include "Classes/view/common/ViewScene.h"
#include "tests/support/Journey.h"

namespace velmora {

/// The town with nothing over it.
inline bool inTheTown() {
  const ViewMgr& views = *ViewMgr::getInstance();
  return views.getRuningSceneType() == SceneType::Home && !views.getTopPanel();
}

/// Leaves what lies over the town as a player would: its back or close button, or a touch beside a popup. When the
/// town is not reached, the failure tells what each touch met: the screen on top, what was touched, and what took the
/// touch when that was something else.
inline bool backToTheTown(test::Journey& game) {
  std::string touches;
  for (int touch = 0; touch < 8 && !inTheTown(); ++touch) {
    const ViewMgr& views = *ViewMgr::getInstance();
    const engine::Node* top = views.getTopPanel();
    if (!top) top = views.getRunningScene();
    touches += std::string("\n  over ") + (top ? typeid(*top).name() : "nothing") + ": ";
    lumo::Widget* button = game.find("btn_back", top);
    if (!button) button = game.find("btn_close", top);
    if (button) {
      touches += button->getId();  // before the touch, which may take the button away
      const std::string missed = game.tapSaying(*button);
      touches += missed.empty() ? " took it" : ", but " + missed;
    } else {
      game.tap(engine::Vec2{4, 4});
      touches += "a touch in the corner";
    }
    game.settle();
  }
  if (inTheTown()) return true;
  ADD_FAILURE() << "the town was not reached; the touches on the way:" << touches;
  return false;
}

}  // namespace velmora
