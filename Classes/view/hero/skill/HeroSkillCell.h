#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Classes/view/common/Layout.h"
#include "Classes/view/hero/common/SharedTips.h"

namespace velmora {

class SkillCfg;

/// One skill of a hero on the skill page: icon, name, level or the quality at which it opens, the gold that the next
/// level costs and an upgrade button. While the finger rests on it, a card tells what the skill does, with the numbers
/// that this hero and this level give.
class HeroSkillCell : public ViewCell {
 public:
  /// The card is 464×190 and opens to the left of the cell.
  static constexpr float kTipsWidth = 464;

  static HeroSkillCell* create() { return engine::make<HeroSkillCell>(); }
  bool init() override;

  void load(uint32_t heroId, uint32_t skillId);
  void playUpgradeEffect();

  virtual uint32_t getSkillID() const { return skillId_; }
  virtual void setSkillID(uint32_t skillId) { skillId_ = skillId; }
  virtual uint32_t getHeroID() const { return heroId_; }
  virtual void setHeroID(uint32_t heroId) { heroId_ = heroId; }

  /// The description with its numbers, for the level that the hero has learned (or level 1).
  std::string describe() const;
  /// The card that the cells share while any of them holds it; null when none does.
  static const Layout* getSharedTips() { return sharedTips_.lock().get(); }

  void onFocus() override;
  void onBlur() override;

 private:
  void updateOpen();
  void updateUnOpened();
  /// The pursuit states that the skill follows up, into the cell's own row (1) or the card's (2).
  void setAtkStatus(int target);
  void setMakeStatus();
  void handlerCallFunc();
  Vec2 getDetailPos() const;
  uint32_t learnedLevel() const;

  // Every cell that has shown the card holds a share of it; the last to go takes it away.
  static inline std::weak_ptr<Layout> sharedTips_;

  uint32_t skillId_ = 0;
  uint32_t heroId_ = 0;
  SharedTips tips_{sharedTips_, "hero/hero_skill_tips.xml"};
};

}  // namespace velmora
