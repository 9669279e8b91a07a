#pragma once

#include <cstdint>
#include <string>

#include "Classes/view/common/Layout.h"
#include "lumo/widget/Widget.h"

namespace velmora {

class DressItemVO;

/// One of a hero's six slots: the item worn with its level and gems, or an empty slot that says whether a free item
/// would fit. A touch shows the item, the items that fit, or where to find one; a treasure slot waits for its level.
class HeroEquipCell : public lumo::Widget {
 public:
  enum class State : int32_t { Worn = 0, CanDress = 1, NothingFits = 2, Locked = 3 };

  static HeroEquipCell* create() { return engine::make<HeroEquipCell>(); }
  bool init() override;

  /// A null item is an empty slot.
  void load(const DressItemVO* item, uint32_t heroId, uint32_t place);
  /// Whether the slot shows another item than this one.
  bool isReplace(const DressItemVO* item) const;
  void playEffect();

  State getState() const { return state_; }
  uint32_t getPlace() const { return place_; }
  static std::string getEmptyItemBG(uint32_t place);

 private:
  void handlerFunc();
  void updateEquipTips(bool better);
  void updateTreasure();
  void updateGems(const DressItemVO* item);

  uint32_t heroId_ = 0;
  uint64_t entityId_ = 0;  ///< of the item shown, 0 for none: replies replace the items themselves
  uint32_t place_ = 0;
  Layout layout_;
  State state_ = State::NothingFits;
};

}  // namespace velmora
