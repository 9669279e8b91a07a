#pragma once

#include <cstdint>

#include "Classes/view/common/Layout.h"

namespace velmora {

class RolePlayerEx;

/// One place of the battle formation: the figure of the hero who stands there, or an empty seat, with its order in
/// the attack.
class FormationPosCell : public ViewNode {
 public:
  enum class Type : int32_t { Empty = 1, Hero = 2, SubOpen = 3, SubLocked = 4 };

  static FormationPosCell* create() { return engine::make<FormationPosCell>(); }
  bool init() override;

  /// Places from 1; order 0 shows no order number; hero 0 leaves the seat empty.
  void load(uint32_t position, uint32_t order, uint32_t heroId);

  RolePlayerEx* getHeroRole() const { return figure_; }
  /// Forgets the figure without taking it off its parent: a drag has it.
  void removeHeroRole() { figure_.reset(); }
  /// Takes a figure back and stands it in the middle of the seat.
  void addHeroRole(RolePlayerEx* figure);
  /// A locked seat never lights up.
  void setSelected(bool selected);

  uint32_t getHeroID() const { return heroId_; }
  Type getType() const { return type_; }
  uint32_t getPlace() const { return position_; }

 private:
  void parseType();
  void updateHero();

  Handle<RolePlayerEx> figure_;
  Type type_ = Type::Empty;
  uint32_t heroId_ = 0;
  uint32_t order_ = 0;
  uint32_t position_ = 0;
  int openLevel_ = 0;
};

}  // namespace velmora
