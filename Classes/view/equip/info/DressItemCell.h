#pragma once

#include "Classes/view/common/Layout.h"

namespace velmora {

class DressItemVO;

/// A candidate of the dress list: icon, name, level, and who wears it.
class DressItemCell : public ViewCell {
 public:
  static DressItemCell* create() { return engine::make<DressItemCell>(); }
  bool init() override;
  void load(const DressItemVO& item);
  void selected(bool flag);

  void onFocus() override { selected(true); }
  void onBlur() override { selected(false); }
};

}  // namespace velmora
