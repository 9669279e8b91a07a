#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Classes/view/common/RightClosePanel.h"

namespace velmora {

/// The popup in which the player picks a hero for a place of the formation, or the leader among the heroes placed.
class HeroList : public RightClosePanel {
 public:
  enum class Type : int32_t { Formation = 1, Leader = 2 };

  static HeroList* create() { return engine::make<HeroList>(); }

  using RightClosePanel::init;
  bool init() override;

  /// Called after a pick for a place has been sent.
  void setCallFunc(std::function<void()> callback) { callback_ = std::move(callback); }
  /// For a leader the index is not used.
  void load(Type type, int index);

 protected:
  void onShowComplete() override;

 private:
  void cellTouch(unsigned index);

  std::vector<uint32_t> heroIds_;
  std::function<void()> callback_;
  int touchedIndex_ = -1;
  Type type_ = Type::Formation;
  uint32_t targetIndex_ = 0;
};

/// One hero of the picker, greyed when a pick would change nothing.
class HeroCell : public ViewCell {
 public:
  using Type = HeroList::Type;

  static HeroCell* create() { return engine::make<HeroCell>(); }
  bool init() override { return initWithLxml("formation/hero_cell.xml"); }
  void onFocus() override {}
  void onBlur() override {}

  void load(Type type, uint32_t heroId);
  uint32_t getHeroID() const { return heroId_; }

 private:
  void tint(Color color);

  uint32_t heroId_ = 0;
};

}  // namespace velmora
