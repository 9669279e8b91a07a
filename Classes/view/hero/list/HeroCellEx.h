#pragma once

#include <cstdint>
#include <string>

#include "Classes/model/vo/hero/HeroQualityEnum.h"
#include "Classes/view/common/Layout.h"

namespace velmora {

/// One hero in the hero list, owned or not. An owned hero shows its power, level and experience and whether it is in
/// the formation; another shows how many of its fragments are held, or, once they are enough, a button that composes
/// it.
class HeroCellEx : public ViewCell {
 public:
  /// Opens the experience items for a hero; the page that does it names itself.
  using ExperienceOpener = void (*)(uint32_t heroId);
  static void setExperienceOpener(ExperienceOpener opener) { experienceOpener_ = opener; }

  static HeroCellEx* create() { return engine::make<HeroCellEx>(); }
  bool init() override;

  /// Shows the hero. An id without row or owned hero leaves the cell as it was.
  void load(uint32_t heroId);
  /// The compose effect, which stays once played.
  void playEffect();
  void setMask(bool shown);

  lumo::Widget* getCompoundButton() const { return compound_; }
  virtual uint32_t getHeroID() const { return heroId_; }
  virtual void setHeroID(uint32_t heroId) { heroId_ = heroId; }
  bool isOwned() const { return owned_; }

  void onFocus() override;
  void onBlur() override;
  using LayoutAccess::onClick;
  void onClick() override {}

  /// "white" for 1, "green" for 2 and 3, "blue" to 6, "purple" to 10, "orange" to 15; else empty.
  static std::string getStrWithHeroQuality(HeroQualityEnum quality);

 private:
  void updateHeroInfo(int position);
  void light();
  void dim();
  void updateHasHero();
  void updateNoneHero();
  void updateTips();
  void compound();
  void openExperience() const;
  void scaleTo(float scale);

  static inline ExperienceOpener experienceOpener_ = nullptr;

  uint32_t heroId_ = 0;
  bool owned_ = false;
  std::string name_;
  std::string portrait_;
  uint32_t power_ = 0;
  uint32_t level_ = 0;
  uint32_t expPercent_ = 0;
  HeroQualityEnum quality_ = HeroQualityEnum::White;
  uint32_t stars_ = 0;
  uint32_t debrisHeld_ = 0;
  uint32_t debrisNeeded_ = 0;

  lumo::Widget* powerBox_ = nullptr;
  lumo::Widget* progressBox_ = nullptr;
  lumo::Widget* compoundBox_ = nullptr;
  lumo::Widget* compound_ = nullptr;
  lumo::Widget* notBox_ = nullptr;
  lumo::Widget* debrisBox_ = nullptr;
  lumo::Widget* battleMark_ = nullptr;
};

}  // namespace velmora
