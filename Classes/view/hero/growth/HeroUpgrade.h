#pragma once

#include "Classes/view/common/reward/CommonResult.h"
#include "Classes/view/hero/operate/HeroPage.h"

namespace velmora {

/// The star page of the hero page: the stars now and after the next one, three attributes now and after, and the
/// hero's fragments against what the next star costs. A confirmed star plays an effect over it and opens the result.
class HeroUpgrade : public HeroPage {
 public:
  static HeroUpgrade* create() { return engine::make<HeroUpgrade>(); }
  bool init() override;

  void load(uint32_t heroId) override;

  void onEnter() override;

 private:
  void updateBaseInfo(const HeroVO& hero);
  void updateAttrs(const HeroVO& hero);
  void updateMaterials(const HeroVO& hero);
  void upgrade();
  void onResult();

  uint32_t starsAtLoad_ = 0;
};

/// The popup after a star: the stars before and after, and the three attributes rolling to their new values.
class HeroUpgradeResult : public CommonResult {
 public:
  static HeroUpgradeResult* create() { return engine::make<HeroUpgradeResult>(); }
  bool init() override;

  void load(uint32_t heroId);

 protected:
  void showData(lumo::Box* box) override;
  void onHideComplete() override;

 private:
  Layout body_;
};

}  // namespace velmora
