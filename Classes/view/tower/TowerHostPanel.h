#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Classes/model/vo/pvp/FloorHostVO.h"
#include "Classes/view/common/BasePanel.h"
#include "Classes/view/common/Layout.h"

namespace velmora {

/// One training slot of a floor: its host with his power and the time he has trained, or a free place. A widget, so
/// that the panel's tile box lays the slots out.
class TowerHostCell : public lumo::Widget {
 public:
  using SlotCallfunc = std::function<void(int slot, unsigned long long roleId)>;

  static TowerHostCell* create(unsigned slot) { return engine::make<TowerHostCell>(slot); }
  using lumo::Widget::init;
  bool init(unsigned slot);
  const Layout& layout() const { return layout_; }

  /// Shows the host, or a free slot for none. The master is the floor's strongest.
  void load(unsigned floor, FloorHostVO::HostVO* host, bool master);
  void setSlotCallfunc(SlotCallfunc callback) { slotCallfunc_ = std::move(callback); }
  unsigned getSlot() const { return slot_; }

 private:
  void handleClick();
  /// The host's time is up: the slot is free, without asking the server.
  void handleHostingOver();
  void showPower();

  Layout layout_;
  unsigned slot_ = 0;
  unsigned floor_ = 0;
  Handle<FloorHostVO::HostVO> host_;
  bool master_ = false;
  SlotCallfunc slotCallfunc_;
};

/// The training slots of one floor: who trains in which, since when and how strong; a free slot to train in; the
/// raids left today and the wait before the next, which VIPs may skip.
class TowerHostPanel : public BasePanel {
 public:
  /// The alerts' tags.
  enum Tag { kMoveHosting = 3 };

  /// The slots of that floor: `views.open<TowerHostPanel>(floor)`. By type, the floor as a number.
  static TowerHostPanel* create(unsigned floor) { return engine::make<TowerHostPanel>(floor); }
  using BasePanel::init;
  bool init(unsigned floor);

  /// Shows the panel with the floor's hosts, as their reply does.
  void load();
  void updatePos();
  void updatePrize();
  void udpateRobInfo();
  void handlerCallFunc(int slot, unsigned long long roleId);
  void handlerAlert(unsigned tag);

  /// How many cells show a floor's slots: whole rows of five, and at least two rows.
  static unsigned cellCountFor(int slots);

  void onEnter() override;
  void onCrossDay() override { udpateRobInfo(); }

 private:
  void clearCoolDown();
  void moveHosting();

  unsigned floor_ = 0;
  unsigned chosenSlot_ = 0;
  std::vector<Handle<TowerHostCell>> cells_;
  bool loaded_ = false;
};

}  // namespace velmora
