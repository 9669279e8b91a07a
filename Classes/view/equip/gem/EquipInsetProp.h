#pragma once

#include <cstdint>
#include <string>

#include "Classes/view/common/Layout.h"
#include "lumo/widget/Widget.h"

namespace velmora {

/// One gem hole of a piece in the inset tab: closed (and what opens it), open (with the type that it takes), or
/// holding a gem. A touch on an open hole opens the gem picker, one on a gem the gem's detail.
class EquipInsetProp : public lumo::Widget {
 public:
  enum class State { Closed = 0, Open = 1, Gem = 2 };

  static EquipInsetProp* create(uint64_t entityId, uint32_t slot) {
    return engine::make<EquipInsetProp>(entityId, slot);
  }
  using lumo::Widget::init;
  bool init(uint64_t entityId, uint32_t slot);

  void load(uint64_t entityId, uint32_t slot);
  /// Loads again after a while, and flashes.
  void updateInfoDelay(uint64_t entityId, uint32_t slot, float delay);
  void playAnimature();

  State getState() const { return state_; }
  uint32_t getGemId() const { return gemId_; }
  virtual int getType() const { return type_; }
  virtual void setType(int type) { type_ = type; }

  static std::string getSlotOpenInfo(uint32_t slot);
  static std::string getSlotInfo(int gemType);
  static std::string getGemInfo(uint32_t gemCid);
  static std::string getTypeFile(int gemType);

 private:
  void parseSlot();
  void openPicker() const;
  void openDetail() const;

  Layout layout_;
  uint64_t entityId_ = 0;  ///< the piece; not a pointer, which a bag update would free
  uint32_t slot_ = 0;
  uint32_t gemId_ = 0;
  State state_ = State::Closed;
  int type_ = 0;
};

}  // namespace velmora
