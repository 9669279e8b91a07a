#pragma once

#include <cstdint>

#include "Classes/view/common/widget/label/ResLabel.h"

namespace velmora {

class HeroVO;

/// A hero's name in its quality's colour ("herolabel").
class HeroLabel : public ResLabel {
 public:
  static HeroLabel* create() { return engine::make<HeroLabel>(); }
  static HeroLabel* create(uint32_t cid);
  static HeroLabel* create(const HeroVO* hero);

  /// The bare name, with the quality that the hero starts with.
  void setCid(uint32_t cid) { setRes(ResType::Hero, cid); }
  /// The name with the step of the quality that the hero has reached: "Aren+2". Null is ignored.
  void setData(const HeroVO* hero);

  void parseAttr(const lumo::AttrNames& names, const lumo::AttrValues& values) override;
};

}  // namespace velmora
