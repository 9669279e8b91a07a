#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Classes/view/common/ViewPanel.h"

namespace lumo {
class Image;
}

namespace velmora {

class Armature;
class RichFSM;
class RichMapLayer;
class RichPlayer;
class WealthLayer;

/// The dice board: one floor of cells that the walker goes round, a die to throw (free, for gold, or controlled), a
/// paid jump to the floor above, and the event of each cell reached. The server decides every throw, step and prize;
/// the board paces the turn through its state machine, whose steps wait for the die, the dialogues, the walk and the
/// popups, and it picks the turn up again from the server's state whenever it opens.
class RichPanel : public ViewPanel {
 public:
  static RichPanel* create() { return engine::make<RichPanel>(); }
  ~RichPanel() override;
  bool init() override;

  void onEnter() override;
  void onExit() override;
  void onFocus() override;
  void onCrossDay() override;
  /// The board stands in the middle of the window again, as it does when it is built.
  void onWindowResized(Size before) override;
  /// Asks the server for the board. One whose answer goes with the connection is asked for again once it is back, so
  /// that a turn between two floors does not hold the player.
  void askForBoard();
  /// Builds the floor of the model and resumes its turn.
  void loadMap();
  void updateFloor();
  void updateCtrlDice();
  /// Locks or frees the buttons (`remember`) and shows the marks of a throw that may be made.
  void lockButton(bool lock, bool remember);
  /// Below 0 hides the points.
  void showPoint(int points);
  void showTipsArrow(bool show);
  /// 0 throws at random.
  void sendThrowDice(uint32_t value);
  /// Asks for the board when it is not loaded or `force` says so; otherwise builds it again.
  void defaultOperate(bool force);

  // The steps of a turn.
  void playThrowDice();
  void playPointDialog();
  void eventMove();
  void playEventDialog();
  void checkEvent(int eventId);

  // The events of the cell reached, each ending in the next step of the turn.
  void eventCoin(uint32_t eventId);
  void eventScore(uint32_t eventId);
  void eventDrop(uint32_t eventId);
  void eventBomb(uint32_t eventId);
  void eventShop(uint32_t eventId);
  void eventUFO();
  void eventDice(uint32_t eventId);
  void eventThrough();
  void eventTerminal();

  RichFSM* getRichFSM() const { return fsm_; }
  RichPlayer* getWalker() const { return walker_; }
  bool isLocked() const { return locked_; }

 private:
  void listen();
  void bindButtons();
  void throwClicked();
  void jumpClicked();
  void arrived();
  /// The cell reached is used up, its mark goes, and the arrow with it; drops wait for their popup.
  void clearReached(uint32_t slotId, bool evenDrops);
  void centreBoard();
  /// Plays a movement of the event armature at the walker, then `done` when it is over.
  void playEventEffect(const std::string& movement, std::function<void()> done);
  void afterCoinThrow(int value);

  RichMapLayer* map_ = nullptr;
  RichPlayer* walker_ = nullptr;
  Armature* dice_ = nullptr;
  Armature* effect_ = nullptr;
  lumo::Image* arrow_ = nullptr;
  RichFSM* fsm_ = nullptr;
  WealthLayer* wealth_ = nullptr;
  bool locked_ = true;
  /// The board has been built once; until then the back button works whatever the lock says.
  bool mapLoaded_ = false;
  /// The coin event's throw was answered; without it its popup closed on a refusal.
  bool coinThrown_ = false;
};

}  // namespace velmora
