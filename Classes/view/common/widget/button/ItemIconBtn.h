#pragma once

#include "lumo/widget/Button.h"

namespace velmora {

class ItemIcon;

/// A reduced item icon as a button ("itemiconbtn"). Disabled, it stands in a lit slot: the chosen one of a row.
class ItemIconBtn : public lumo::Button {
 public:
  static ItemIconBtn* create() { return engine::make<ItemIconBtn>(); }
  bool init() override;

  void setCID(int cid);
  /// The arrow that leads to it from the left.
  void showArrow(bool show);

 private:
  ItemIcon* upIcon_ = nullptr;
  ItemIcon* disabledIcon_ = nullptr;
  lumo::Image* arrow_ = nullptr;
};

}  // namespace velmora
