#pragma once

#include <cstdint>
#include <optional>

#include "Classes/view/common/widget/label/ResLabel.h"

namespace velmora {

class BaseItemVO;

/// An item's name in its quality's colour ("itemlabel"); empty for an item that the table lacks.
class ItemLabel : public ResLabel {
 public:
  static ItemLabel* create() { return engine::make<ItemLabel>(); }
  static ItemLabel* create(uint32_t cid);
  static ItemLabel* create(const BaseItemVO* item);

  /// With the quality of the table's row.
  void setCid(uint32_t cid);
  /// With the item's own quality, unless `setCid` is showing that row already. Null is ignored.
  void setData(const BaseItemVO* item);

  void parseAttr(const lumo::AttrNames& names, const lumo::AttrValues& values) override;

 private:
  std::optional<uint32_t> shownRow_;  ///< what `setCid` has put there, until `setData` replaces it
};

}  // namespace velmora
