#pragma once

#include "Classes/view/common/Layout.h"

namespace velmora {

class AreaZoneCfg;

/// One place where an item can be obtained.
struct ItemOrigin {
  enum class Kind { Unknown = 0, Stage = 1, Feature = 2 };

  /// From a row of the item-source table; unknown when there is none.
  static ItemOrigin of(int sourceId);
  bool isOpen() const;

  Kind kind = Kind::Unknown;
  int target = 0;  ///< the stage's id, or the feature's
};

/// A row of the list of an item's sources.
class ItemOriginGridCell : public ViewCell {
 public:
  static ItemOriginGridCell* create() { return engine::make<ItemOriginGridCell>(); }
  bool init() override;

  void updateCell(const ItemOrigin& origin);

  void onFocus() override { setScale(0.95f); }
  void onBlur() override { setScale(1); }

 private:
  void showStage(int stageId);
  void showLevelIcon(const AreaZoneCfg& stage);
  void showFeature(int featureId);

  lumo::Widget* iconBox_ = nullptr;
};

}  // namespace velmora
