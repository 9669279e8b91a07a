#pragma once

#include "Classes/view/hero/operate/HeroPage.h"

namespace velmora {

class HeroVO;

/// The detail page of a hero: its leader skills, each with the stars that it needs, and ten attributes. It shows what
/// the hero had when it was last loaded.
class HeroDetail : public HeroPage {
 public:
  static HeroDetail* create() { return engine::make<HeroDetail>(); }
  bool init() override { return initPage("hero/hero_detail.xml"); }

  void load(uint32_t heroId) override;

 private:
  void showLeaderSkills(const HeroVO& hero);
  void showAttributes(const HeroVO& hero);
};

}  // namespace velmora
