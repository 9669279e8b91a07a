#pragma once

#include "Classes/model/vo/PrizeRes.h"
#include "lumo/widget/Label.h"

namespace velmora {

/// The name of a currency or another of the role's numbers; purple unless it is given another colour.
class PropLabel : public lumo::Label {
 public:
  static PropLabel* create(PropertyTypeEnum type) { return engine::make<PropLabel>(type); }
  using Label::init;
  bool init(PropertyTypeEnum type);

  /// Empty for a type that the table lacks.
  void setType(PropertyTypeEnum type);
};

}  // namespace velmora
