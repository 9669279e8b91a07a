#pragma once

// The numbers behind enhancing, upgrading, gems and treasures.

#include "Classes/config/BaseCfg.h"

namespace velmora {

// clang-format off

/// An enhancement level: the coins spent in total to reach it, the coins that it adds to a sale and the per cent that
/// it adds to the attributes. The columns ending in 2 are those of dress place 1.
#define VELMORA_COLUMNS_ItemStrengthen(X) \
  X(Int, level, Level) \
  X(Int, gamecoin, Gamecoin) \
  X(Int, addcoin, Addcoin) \
  X(Int, attribute, Attribute) \
  X(Int, gamecoin2, Gamecoin2) \
  X(Int, addcoin2, Addcoin2)
VELMORA_RECORD(ItemStrengthen, level);

/// The price of raising a piece of series `id` from `quality`. Ids repeat, so search the list.
#define VELMORA_COLUMNS_ItemUpgrade(X) \
  X(Int, cid, Cid) \
  X(Int, quality, Quality) \
  X(Int, material, Material) \
  X(Int, num, Num) \
  X(Int, gamecoin, Gamecoin)
VELMORA_RECORD(ItemUpgrade, id);

/// A treasure level: the points needed in total, and the points that a treasure of the level gives as material.
#define VELMORA_COLUMNS_ItemImprove(X) \
  X(Int, level, Level) \
  X(Int, uplevelpoint, Uplevelpoint) \
  X(Int, addpoint, Addpoint) \
  X(Int, attribute, Attribute) \
  X(Int, addcoin, Addcoin)
VELMORA_RECORD(ItemImprove, level);

/// The extra attributes of a dress place. The client only holds these rows.
#define VELMORA_COLUMNS_ItemExtra(X) \
  X(Int, place, Place) \
  X(Text, content, Content) \
  X(Text, txt, Txt)
VELMORA_RECORD(ItemExtra, place);

/// An extra attribute, under 100 + its attribute kind. The intervals are [[low, high], ...] texts, one pair a tier, for
/// equipment of quality 3, 4 and 5.
#define VELMORA_COLUMNS_ItemExtravalue(X) \
  X(Int, attribute, Attribute) \
  X(Text, desc, Desc) \
  X(Text, blueinterval, Blueinterval) \
  X(Text, purpleinterval, Purpleinterval) \
  X(Text, orangeinterval, Orangeinterval)
VELMORA_RECORD(ItemExtravalue, id);

/// A gem, under its item id: `num` of them and `gamecoin` coins merge into `upgradeid`.
#define VELMORA_COLUMNS_ItemGem(X) \
  X(IntList2, attributes, Attributes) \
  X(Int, slottype, Slottype) \
  X(Int, level, Level) \
  X(Int, gamecoin, Gamecoin) \
  X(Int, num, Num) \
  X(Int, upgradeid, Upgradeid) \
  X(Int, removecoin, Removecoin)
VELMORA_RECORD(ItemGem, id);

/// One awake level of treasure `id`: its price, its attributes and what undoing it returns. Ids repeat, so search the
/// list.
#define VELMORA_COLUMNS_ItemWake(X) \
  X(Int, num, Num) \
  X(Int, level, Level) \
  X(IntList2, material, Material) \
  X(IntList, wakecost, Wakecost) \
  X(IntList2, attributes, Attributes) \
  X(IntList2, returnmaterial, Returnmaterial) \
  X(IntList, returncost, Returncost)
VELMORA_RECORD(ItemWake, id);

// clang-format on

}  // namespace velmora
