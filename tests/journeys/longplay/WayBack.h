#pragma once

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

/// Leaves what lies over the town as a player would: its back or close button, or a touch beside a popup.
inline bool backToTheTown(test::Journey& game) {
  for (int touches = 0; touches < 8 && !inTheTown(); ++touches) {
    const ViewMgr& views = *ViewMgr::getInstance();
    const engine::Node* top = views.getTopPanel();
    if (!top) top = views.getRunningScene();
    if (engine::Node* back = game.find("btn_back", top)) {
      game.tap(back);
    } else if (engine::Node* close = game.find("btn_close", top)) {
      game.tap(close);
    } else {
      game.tap(engine::Vec2{4, 4});
    }
    game.settle();
  }
  return inTheTown();
}

}  // namespace velmora
