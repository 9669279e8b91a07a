#pragma once

#include <vector>

#include "Classes/view/common/DataProtocol.h"
#include "Classes/view/common/screen/GridBinder.h"
#include "lumo/widget/Widget.h"

namespace velmora {

/// The list of an item's sources, 440×380. A tap on one that is open leads there.
class ItemOriginGridView : public Replying<lumo::Widget> {
 public:
  /// Null for an item that the table lacks.
  static ItemOriginGridView* create(int itemId) { return engine::make<ItemOriginGridView>(itemId); }
  using Widget::init;
  bool init(int itemId);

 private:
  void addGrid();
  void slideRowsIn();
  void onOriginCellClicked(unsigned index) const;

  GridBinder grid_;
  std::vector<int> sourceIds_;
};

}  // namespace velmora
