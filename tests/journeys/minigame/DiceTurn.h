#pragma once

// A turn of the dice board, played as a player who takes whatever comes.

#include <gtest/gtest.h>

#include "Classes/app/ViewMgr.h"
#include "Classes/app/guide/DialogueMgr.h"
#include "Classes/view/common/Placement.h"
#include "Classes/view/minigame/rich/RichEvents.h"
#include "Classes/view/minigame/rich/RichMapLayer.h"
#include "Classes/view/minigame/rich/RichPanel.h"
#include "Classes/view/minigame/rich/RichPopups.h"
#include "Classes/view/shop/store/ShopPanel.h"
#include "tests/support/Journey.h"

namespace velmora {

/// Whether the board waits for the player's next throw: on top, unlocked, with no dialogue and the walker at rest.
inline bool diceTurnIsBack() {
  auto* board = dynamic_cast<RichPanel*>(ViewMgr::getInstance()->getPanel(PanelType::Rich));
  return board && !board->isLocked() && ViewMgr::getInstance()->getTopPanel() == board &&
         !DialogueMgr::getInstance()->isDialogue() && !board->getWalker()->isWalking();
}

/// Plays the turn out: dialogues are read, the coin die thrown, the first box opened, the shop and the chest's prizes
/// closed, until the board waits for the next throw.
inline void playDiceTurn(test::Journey& game) {
  bool boxChosen = false;
  bool thrown = false;
  bool chestTapped = false;
  ASSERT_TRUE(game.waitUntil(
      [&] {
        ViewPanel* top = ViewMgr::getInstance()->getTopPanel();
        if (DialogueMgr::getInstance()->isDialogue()) {
          game.tap(windowPoint(0.5f, 0.5f));
        } else if (dynamic_cast<RichEventCoinPanel*>(top)) {
          if (!thrown) game.tap("btn_throw");
          thrown = true;
        } else if (dynamic_cast<RichEventDropPanel*>(top)) {
          const auto boxes = game.findEvery<RichEventDropItem>();
          if (!boxChosen && !boxes.empty()) {
            game.tap(boxes.front());
            boxChosen = true;
          } else if (boxChosen) {
            game.wait(0.5f);
            game.tap(windowPoint(0.5f, 0.92f));
          }
        } else if (dynamic_cast<RichTerminalBoxPanel*>(top)) {
          if (!chestTapped) game.tap("btn_box");
          chestTapped = true;
        } else if (dynamic_cast<RichTerminalBoxPrizePanel*>(top)) {
          if (game.shows("btn_ok")) game.tap("btn_ok");
        } else if (dynamic_cast<ShopPanel*>(top)) {
          game.tap(game.find("btn_back", top));
        }
        return diceTurnIsBack();
      },
      40))
      << game.describe();
}

}  // namespace velmora
