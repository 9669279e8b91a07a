#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Classes/model/vo/PrizeRes.h"
#include "Classes/view/common/ViewPanel.h"
#include "Classes/view/common/reward/CommonResult.h"
#include "lumo/widget/Box.h"

namespace lumo {
class Image;
class Label;
}  // namespace lumo

namespace velmora {

class Armature;

/// A popup of the dice board that tells the board when it leaves the scene, however it was closed.
class RichPopup : public ViewPanel {
 public:
  void setHideCallback(std::function<void()> callback) { hideCallback_ = std::move(callback); }
  void setHideCallfunc(std::function<void()> callback) { setHideCallback(std::move(callback)); }
  void onExit() override;

 private:
  std::function<void()> hideCallback_;
};

/// The notice of a move to another floor, which leaves by itself after a second.
class RichConveyPanel : public RichPopup {
 public:
  static RichConveyPanel* create() { return engine::make<RichConveyPanel>(); }
  bool init() override;
};

/// A confirmation of the jump to a higher floor. The jump button asks through the buy dialogue instead.
class RichJumpTipsDlg : public RichPopup {
 public:
  static RichJumpTipsDlg* create() { return engine::make<RichJumpTipsDlg>(); }
  bool init() override;
};

/// Chooses the points of the next throw: free controlled dice first, then bought ones.
class RichCtrlDicePanel : public ViewPanel {
 public:
  static RichCtrlDicePanel* create() { return engine::make<RichCtrlDicePanel>(); }
  bool init() override;

  void updateUI();
  void clickDice(uint32_t value);
  void sendCheatDice();
  uint32_t getChosen() const { return chosen_; }

 private:
  void confirm();

  uint32_t chosen_ = 0;
};

/// The coin event: throws the coin die, whose points times the event's value are won or lost. It closes when the
/// server has answered; after a refusal a touch outside closes it too.
class RichEventCoinPanel : public RichPopup {
 public:
  static RichEventCoinPanel* create(int value) { return engine::make<RichEventCoinPanel>(value); }
  using ViewPanel::init;
  bool init(int value);
};

/// One prize box of the drop event.
class RichEventDropItem : public lumo::Box {
 public:
  static RichEventDropItem* create(CommonResourceType type) { return engine::make<RichEventDropItem>(type); }
  using lumo::Box::init;
  bool init(CommonResourceType type);

  void loadData(const PrizeRes& prize);
  void open(bool animated);
  virtual bool getOpened() const { return opened_; }
  /// Tints the box's pictures and its prize: a missed box is greyed.
  void setColor(const Color& color) override;

 private:
  bool opened_ = false;
  lumo::Image* closed_ = nullptr;
  lumo::Image* openedPicture_ = nullptr;
  Armature* armature_ = nullptr;
  lumo::Widget* icon_ = nullptr;
};

/// The drop event: a row of boxes, of which the player opens one; the others then show what they held.
class RichEventDropPanel : public CommonResult {
 public:
  static RichEventDropPanel* create(uint32_t eventId) { return engine::make<RichEventDropPanel>(eventId); }
  using CommonResult::init;
  bool init(uint32_t eventId);

  void setHideCallback(std::function<void()> callback) { hideCallback_ = std::move(callback); }
  void onBoxClicked(unsigned index);
  void onExit() override;

 protected:
  void showData(lumo::Box* box) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

 private:
  void showPrize();

  int chosen_ = -1;
  bool closingBlocked_ = true;
  uint32_t eventId_ = 0;
  std::function<void()> hideCallback_;
  lumo::Box* content_ = nullptr;
  lumo::Label* notice_ = nullptr;
  std::vector<RichEventDropItem*> boxes_;
};

/// The chest at the end of a floor: a tap draws its gift, which the prize popup then lists. After a refusal a touch
/// outside closes it.
class RichTerminalBoxPanel : public ViewPanel {
 public:
  static RichTerminalBoxPanel* create() { return engine::make<RichTerminalBoxPanel>(); }
  bool init() override;

 private:
  void opened();
};

/// What the chest held.
class RichTerminalBoxPrizePanel : public CommonResult {
 public:
  static RichTerminalBoxPrizePanel* create() { return engine::make<RichTerminalBoxPrizePanel>(); }
  bool init() override;

  void loadData(std::vector<PrizeRes> prizes, std::function<void()> hideCallback);
  void onExit() override;

 protected:
  void showData(lumo::Box* box) override;

 private:
  std::vector<PrizeRes> prizes_;
  std::function<void()> hideCallback_;
};

}  // namespace velmora
