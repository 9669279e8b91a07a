#pragma once

#include "Classes/view/common/Layout.h"
#include "Classes/view/equip/selector/EquipSelector.h"

namespace velmora {

/// A row of the material selector: the item, its name, and its points or its level.
class EquipSelectorItem : public ViewCell {
 public:
  static EquipSelectorItem* create() { return engine::make<EquipSelectorItem>(); }
  bool init() override;
  void load(EquipSelector::Type type, const BaseItemVO& item);

  void onFocus() override;
  void onBlur() override;
};

}  // namespace velmora
