#pragma once

#include <cstdint>

#include "Classes/view/common/BasePanel.h"
#include "Classes/view/common/screen/TabHost.h"

namespace velmora {

class BagItemInfo;
class BagItemList;

/// The bag: tabs of item kinds, the grid of stacks, and the card of the item last tapped. It follows every change of
/// the bag while it is open, and floats up what was gained.
class BagPanel : public BasePanel {
 public:
  static BagPanel* create() { return engine::make<BagPanel>(); }
  bool init() override;

  void handlerTabMenuChanged(int tab);
  void handlerItemClick(uint64_t entityId);

 private:
  void onBagChanged();
  void bubbleGains() const;
  void bubbleProperties() const;

  Layout body_;
  TabHost tabs_;
  BagItemList* list_ = nullptr;
  BagItemInfo* card_ = nullptr;  ///< made on the first tap
};

}  // namespace velmora
