#pragma once

// Everything that a player owns apart from heroes.

#include "Classes/config/BaseCfg.h"

namespace velmora {

// clang-format off

/// An item. `num` is its stack size, `operate` the bit set of its bag buttons, `inten_*` its worth as treasure
/// material; `spec1` 1 marks an item that gives a hero `spec3` experience.
#define VELMORA_COLUMNS_Item(X) \
  X(Text, name, Name) \
  X(Text, desc, Desc) \
  X(Text, icon, Icon) \
  X(Int, type, Type) \
  X(Int, userlv, Userlv) \
  X(Int, quality, Quality) \
  X(Int, num, Num) \
  X(Int, pack_id, Pack_id) \
  X(Int, timebar, Timebar) \
  X(Int, operate, Operate) \
  X(Int, use_times, Use_times) \
  X(Int, inten_exp, Inten_exp) \
  X(Int, inten_turn, Inten_turn) \
  X(Int, price, Price) \
  X(Int, spec1, Spec1) \
  X(Int, spec2, Spec2) \
  X(Float, spec3, Spec3) \
  X(IntList, source_id, Source_id)
VELMORA_RECORD(Item, id);

/// A way to obtain an item: level `id1` (`type1` 1) or feature `id1` (`type1` 2).
#define VELMORA_COLUMNS_ItemSource(X) \
  X(Int, source_id, Source_id) \
  X(Int, type1, Type1) \
  X(Int, id1, Id1)
VELMORA_RECORD(ItemSource, source_id);

/// A piece of equipment, under its item id: series (`sortid`) * 100 + quality. Only `attributes` takes effect; the stat
/// columns fill description texts.
#define VELMORA_COLUMNS_ItemEquipment(X) \
  X(Int, sortid, Sortid) \
  X(Text, name, Name) \
  X(Int, quality, Quality) \
  X(Text, description, Description) \
  X(IntList, role, Role) \
  X(Int, sex, Sex) \
  X(Int, place, Place) \
  VELMORA_STAT_COLUMNS(X) \
  X(IntList2, attributes, Attributes) \
  X(IntList2, slots, Slots)
VELMORA_RECORD(ItemEquipment, id);

/// A fragment item: `count` of them and `price` coins make item `equipid`.
#define VELMORA_COLUMNS_ItemEquipmentpieces(X) \
  X(Int, equipid, Equipid) \
  X(Int, count, Count) \
  X(Int, price, Price)
VELMORA_RECORD(ItemEquipmentpieces, id);

/// A treasure, under its item id. Only `attributes` takes effect; the stat columns fill description texts.
#define VELMORA_COLUMNS_ItemTreasure(X) \
  X(Int, sortid, Sortid) \
  X(Text, name, Name) \
  X(Int, quality, Quality) \
  X(Text, description, Description) \
  X(Int, place, Place) \
  VELMORA_STAT_COLUMNS(X) \
  X(IntList2, attributes, Attributes)
VELMORA_RECORD(ItemTreasure, id);

/// The name and picture of a type of gem hole.
#define VELMORA_COLUMNS_ItemSlot(X) \
  X(Text, desc, Desc) \
  X(Text, icon, Icon) \
  X(Text, colour, Colour)
VELMORA_RECORD(ItemSlot, id);

/// A list of [kind, id, count] rewards.
#define VELMORA_COLUMNS_Pack(X) \
  X(Int, pack_id, Pack_id) \
  X(Text, desc, Desc) \
  X(Int, mode, Mode) \
  X(IntList2, content, Content)
VELMORA_RECORD(Pack, pack_id);

/// A currency or another counted property of the role.
#define VELMORA_COLUMNS_Property(X) \
  X(Text, name, Name) \
  X(Text, ico, Ico) \
  X(Text, back_ico, Back_ico) \
  X(Text, description, Description)
VELMORA_RECORD(Property, id);

// clang-format on

}  // namespace velmora
