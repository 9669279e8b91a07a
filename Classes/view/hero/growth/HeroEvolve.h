#pragma once

#include "Classes/view/common/reward/CommonResult.h"
#include "Classes/view/hero/operate/HeroPage.h"

namespace velmora {

class SkillCfg;

/// The evolve page of the hero page: the hero's avatar and name now and one quality higher, three attributes now and
/// after, and a cell for each material with what is held against what it takes. A confirmed step plays an effect and
/// opens the result.
class HeroEvolve : public HeroPage {
 public:
  static HeroEvolve* create() { return engine::make<HeroEvolve>(); }
  bool init() override;

  void load(uint32_t heroId) override;

  void onEnter() override;

 private:
  void refresh(const HeroVO& hero);
  void updateBaseInfo(const HeroVO& hero);
  void updateAttrs(const HeroVO& hero);
  void updateMaterials(const HeroVO& hero);
  void evolve();
  void onResult();
};

/// The popup after an evolve step: avatar and name before and after, the attributes rolling to their new values, and
/// the skill that the new quality opens, if any.
class HeroEvolveResult : public CommonResult {
 public:
  static HeroEvolveResult* create(uint32_t heroId) { return engine::make<HeroEvolveResult>(heroId); }
  using CommonResult::init;
  bool init(uint32_t heroId);

  /// The first of the hero's skills that opens at its quality, or null.
  static const SkillCfg* openSkillID(const HeroVO& hero);

 protected:
  void showData(lumo::Box* box) override;
  void onHideComplete() override;

 private:
  void load();

  uint32_t heroId_ = 0;
  Layout body_;
};

}  // namespace velmora
