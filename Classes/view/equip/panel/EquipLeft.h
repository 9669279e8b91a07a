#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "Classes/view/common/Layout.h"

namespace velmora {

class ItemIcon;

/// The workshop's dress-slot block: a hero's avatar, level, name and power above the six slots that the hero fills,
/// four for equipment (places 1 to 4) and two for treasures (7 and 8).
class EquipLeft : public ViewNode {
 public:
  using Callfunc = std::function<void(uint8_t place, uint64_t entityId)>;

  static EquipLeft* create() { return engine::make<EquipLeft>(); }
  bool init() override;

  void load(uint32_t heroId, bool animate);
  /// Loads the same hero again, counting the power up.
  void fresh() { load(heroId_, true); }
  void freshItemIcon();
  /// Shows the hero's power now, counting.
  void changePower();

  /// 0 selects nothing.
  void selectItemWithItemId(uint64_t entityId);
  void selectItemWithPlace(uint8_t place);
  /// Told of a tap on a filled slot.
  void setCallfunc(Callfunc callback) { callfunc_ = std::move(callback); }

  uint32_t getHeroId() const { return heroId_; }
  /// 0 for an empty slot.
  uint64_t getEntityId(uint8_t place) const;

  /// The picture of an empty slot.
  static std::string setDefaultItemIcon(int place);

 private:
  void handlerItem(ItemIcon* icon);
  /// An empty treasure slot is locked below the level that opens it.
  void changeOpenBar(ItemIcon* icon, unsigned place);

  uint32_t heroId_ = 0;
  std::map<uint8_t, uint64_t> slots_;
  std::map<uint8_t, ItemIcon*> icons_;  ///< widgets of the layout
  uint8_t selected_ = 0;                ///< 0: none
  Callfunc callfunc_;
};

}  // namespace velmora
