#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Classes/view/common/Layout.h"
#include "Classes/view/common/RightClosePanel.h"
#include "Classes/view/hero/common/SharedTips.h"
#include "lumo/widget/Button.h"

namespace velmora {

/// One head of the formation's attack order: a hero of the longest chain of pursuits, or an empty slot. The first of a
/// chain has a frame of its own; the others an arrow from the one before. While the finger rests on a hero, a card says
/// what its SP skill leaves its targets in and what its chase skill follows up.
class AttackHead : public lumo::Button, public LayoutAccess {
 public:
  enum class SkillType { Sp = 1, Chase = 2 };
  /// The card is 256×154 and stands above the head.
  static constexpr float kTipsWidth = 256;
  static constexpr float kTipsHeight = 154;

  static AttackHead* create(uint32_t heroId, bool first) { return engine::make<AttackHead>(heroId, first); }
  using Button::init;
  bool init(uint32_t heroId, bool first);

  /// A hero id of 0 empties the head.
  void load(uint32_t heroId, bool first);
  void playAnimation();
  void stopAnimation();
  void setGlobalZorderEx(int z);

  /// The hero's first skill of that kind, or 0.
  uint32_t getSkill(SkillType type) const;
  std::string getSpText() const;
  std::string getChaseText() const;
  void setHeroName(lumo::Label* label) const;

  virtual uint32_t getHeroID() const { return heroId_; }
  virtual void setHeroID(uint32_t heroId) { heroId_ = heroId; }

  /// Where the card's centre and its arrow go for a head at `head` (world coordinates) in a window `width` wide.
  struct TipsPlace {
    Vec2 tips;
    Vec2 arrow;
  };
  static TipsPlace getDetailPos(const Rect& head, float width);
  /// The card that the heads share while any holds it; null when none does.
  static const Layout* getSharedTips() { return sharedTips_.lock().get(); }

  void onFocus() override;
  void onBlur() override;

 private:
  const lumo::WidgetReader* layoutReader() const override { return reader_; }

  static inline std::weak_ptr<Layout> sharedTips_;

  Handle<lumo::WidgetReader> reader_;
  SharedTips tips_{sharedTips_, "formation/attack_tips.xml"};
  uint32_t heroId_ = 0;
};

/// The popup that explains the attack order.
class AttackShow : public RightClosePanel {
 public:
  static AttackShow* create() { return engine::make<AttackShow>(); }
  bool init() override { return initFramed("formation/attack_show.xml"); }
};

}  // namespace velmora
