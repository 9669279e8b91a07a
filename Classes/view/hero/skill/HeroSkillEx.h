#pragma once

#include "Classes/view/common/screen/GridBinder.h"
#include "Classes/view/hero/operate/HeroPage.h"

namespace velmora {

/// The skill page of the hero page: a cell for each of the hero's skills, and the skill points against their limit,
/// with the time to the next regenerated point and a button that buys a refill.
class HeroSkillEx : public HeroPage {
 public:
  static HeroSkillEx* create() { return engine::make<HeroSkillEx>(); }
  bool init() override;

  void load(uint32_t heroId) override;

  /// "(mm:ss)" of what is left within the hour; whole hours are not shown.
  static std::string countdownText(int64_t seconds);

 private:
  void updateCutdown();
  void buyTimes();
  /// The upgraded skill shines, and the page is drawn anew after it.
  void playUpgradeEffect(uint32_t skillId);
  const std::vector<int>& skills() const;

  GridBinder grid_;
  uint32_t points_ = 0;
};

}  // namespace velmora
