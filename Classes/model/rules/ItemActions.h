#pragma once

namespace velmora {

/// The bits of the item table's "operate" column; each gives the item's card in the bag one button.
enum ItemAction : unsigned {
  kItemUse = 1,
  kItemIdle = 2,  ///< a button that does nothing
  kItemSell = 4,
  kItemCompoundGem = 8,
  kItemCompoundTreasure = 16,
};

/// The "spec1" of an item that is used on a hero.
inline constexpr int kUsedOnHero = 1;

}  // namespace velmora
