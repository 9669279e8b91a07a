#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Classes/view/common/Layout.h"

namespace engine {
class Action;
}

namespace velmora {

class Armature;

/// A hero on whom experience items are used: a tap uses one, a hold one every 0.3 s. Each use shows at once, predicted
/// from the experience table, and its animation waits for those before it; the server hears of a tap at once and of a
/// hold when the finger lifts, without a wait for its word.
///
/// The owner grants the units, and counts what each hero has had.
class HeroFeedCell : public ViewCell {
 public:
  /// Grants one unit for the hero, and tells how many the hero has had so far; false when none is left.
  using CountFunction = std::function<bool(uint32_t heroId, uint32_t& uses)>;

  ~HeroFeedCell() override;

  void setCalNumFunc(CountFunction count) { count_ = std::move(count); }

  /// A cell made with the shrink effect shrinks while touched.
  void onFocus() override;
  void onBlur() override;
  void onClick() override;
  void onLongPress() override;
  void detectiveLongPress(float dt);

  void playUpgradeEffect();
  void playNumEffect(uint32_t uses);
  /// The animation at the front of the queue has ended.
  void exeEnd();
  void setFullVisable();
  void dim();
  void light();
  void setMask(bool shown);
  void removeArmature(Armature* armature);
  void removeArmatureList();

  uint32_t getHeroID() const { return heroId_; }
  void setHeroID(uint32_t heroId) { heroId_ = heroId; }
  bool isHolding() const { return holding_; }

 protected:
  /// Shows a hero afresh, unless it is the one shown: a reused cell keeps its prediction and animations.
  void showHero(uint32_t heroId);
  /// The item to use, 0 for none; called at each tap and at the start of each hold.
  virtual uint64_t entityToUse() = 0;
  virtual bool refusesTapsWhileHolding() const = 0;
  /// The large cell of the experience page stays bright when full.
  virtual bool dimsWhenFull() const { return true; }
  virtual Vec2 effectPosition() const { return {50, 50}; }
  virtual float effectScale() const { return 1; }

  uint64_t entityId_ = 0;

 private:
  bool askForUnit(uint32_t& uses) const;
  void sendUse(uint32_t count) const;
  void clearAnimations();
  void levelUpPop();
  void addLevelIncrease();
  engine::Action* barFromTo(float from, float to, float seconds);
  lumo::Widget* rootWidget() const;

  uint32_t heroId_ = 0;
  lumo::Widget* levelUp_ = nullptr;   // "img_upgrade"
  lumo::Widget* useCount_ = nullptr;  // "upgrade_num"
  lumo::Widget* fullMark_ = nullptr;  // "box_exp_full"
  uint32_t level_ = 0;
  uint64_t percent_ = 0;
  bool full_ = false;
  std::vector<Handle<engine::Action>> queue_;
  std::vector<Handle<Armature>> effects_;
  CountFunction count_;
  uint32_t holdCount_ = 0;
  uint64_t predictedExp_ = 0;
  bool holding_ = false;
  /// The touch that is ending was a hold, whose release is no tap.
  bool releasingHold_ = false;
};

/// A hero of the experience page. The page names the item to use.
class HeroExpCell : public HeroFeedCell {
 public:
  using EntityFunction = std::function<uint64_t()>;

  static HeroExpCell* create() { return engine::make<HeroExpCell>(); }
  bool init() override;

  /// The head cell is the large one at the top of the page, with a layout of its own.
  void load(uint32_t heroId, bool head);
  void setCalIDFunc(EntityFunction entity) { entity_ = std::move(entity); }
  /// Says so when there is no item to use.
  uint64_t getEntityID();

 protected:
  uint64_t entityToUse() override { return getEntityID(); }
  bool refusesTapsWhileHolding() const override { return true; }
  bool dimsWhenFull() const override { return !head_; }
  Vec2 effectPosition() const override { return head_ ? Vec2(55, 55) : Vec2(50, 50); }
  float effectScale() const override { return head_ ? 1.f : 0.9f; }

 private:
  EntityFunction entity_;
  bool head_ = false;
};

/// A hero of the popup that uses one stack of the bag.
class HeroUpgradeCell : public HeroFeedCell {
 public:
  static HeroUpgradeCell* create() { return engine::make<HeroUpgradeCell>(); }
  bool init() override { return initWithLxml("bag/hero_cell.xml"); }

  void load(uint32_t heroId, uint64_t entityId);

 protected:
  uint64_t entityToUse() override { return entityId_; }
  bool refusesTapsWhileHolding() const override { return false; }
};

}  // namespace velmora
