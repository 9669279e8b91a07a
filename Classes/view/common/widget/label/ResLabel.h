#pragma once

#include <cstdint>

#include "Classes/model/vo/PrizeRes.h"
#include "lumo/widget/Label.h"

namespace velmora {

/// The name of any resource, in its colour ("reslabel").
class ResLabel : public lumo::Label {
 public:
  using ResType = CommonResourceType;

  static ResLabel* create() { return engine::make<ResLabel>(); }
  static ResLabel* create(ResType type, uint32_t id) { return engine::make<ResLabel>(type, id); }
  using Label::init;
  bool init(ResType type, uint32_t id);

  /// Empty for anything but a known property, item or hero.
  void setRes(ResType type, uint32_t id);
};

}  // namespace velmora
