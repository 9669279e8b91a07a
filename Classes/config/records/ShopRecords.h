#pragma once

// Shops, gacha and VIP privileges.

#include "Classes/config/BaseCfg.h"

namespace velmora {

// clang-format off

/// A shop; `time` lists the times of day at which its goods change.
#define VELMORA_COLUMNS_StoreTotal(X) \
  X(Text, name, Name) \
  X(Text, instruction, Instruction) \
  X(Int, start_level, Start_level) \
  X(Int, vip_level, Vip_level) \
  X(Int, type, Type) \
  X(Int, start_time, Start_time) \
  X(Int, hold_time, Hold_time) \
  X(TextList, day, Day) \
  X(TextList, time, Time) \
  X(Int, coin, Coin) \
  X(TextList, price, Price) \
  X(Text, npc, Npc) \
  X(Text, storepic, Storepic)
VELMORA_RECORD(StoreTotal, id);

/// What a shelf of a shop is filled from. The client only holds these rows.
#define VELMORA_COLUMNS_StoreRefresh(X) \
  X(TextList, level, Level) \
  X(Int, index, Index) \
  X(TextList, lib_id, Lib_id) \
  X(Text, instruction, Instruction)
VELMORA_RECORD(StoreRefresh, id);

/// An article of an ordinary shop: `num` items for `price` of currency `coin`.
#define VELMORA_COLUMNS_Store(X) \
  X(Int, lib_id, Lib_id) \
  X(Int, item_id, Item_id) \
  X(Text, name, Name) \
  X(Int, num, Num) \
  X(Text, instruction, Instruction) \
  X(Int, weight, Weight) \
  X(Int, coin, Coin) \
  X(Int, price, Price)
VELMORA_RECORD(Store, id);

/// An article of the arena shop. `purchase_times` is [limit kind, count], `groups` the worst group that may buy.
#define VELMORA_COLUMNS_StoreArenastore(X) \
  X(Int, item_id, Item_id) \
  X(Text, name, Name) \
  X(Int, shelves, Shelves) \
  X(Int, num, Num) \
  X(Text, instruction, Instruction) \
  X(IntList, purchase_times, Purchase_times) \
  X(Int, groups, Groups) \
  X(Int, coin, Coin) \
  X(Int, price, Price)
VELMORA_RECORD(StoreArenastore, id);

/// The price and yield of the day's coin exchanges numbered [first, last].
#define VELMORA_COLUMNS_GoldenhandGolden(X) \
  X(IntList, exchangetimes, Exchangetimes) \
  X(Int, spendmoney, Spendmoney) \
  X(Int, getgold, Getgold)
VELMORA_RECORD(GoldenhandGolden, id);

/// A draw offer of pool `linkid`: `droptimes` draws for `price` of currency `money`.
#define VELMORA_COLUMNS_Gacha(X) \
  X(Int, linkid, Linkid) \
  X(Text, name, Name) \
  X(Text, desc, Desc) \
  X(Int, money, Money) \
  X(Int, price, Price) \
  X(Int, freetype, Freetype) \
  X(Int, freenum, Freenum) \
  X(Int, cycle, Cycle) \
  X(Date, firsttime, Firsttime) \
  X(Int, droptimes, Droptimes) \
  X(Text, packinfo, Packinfo) \
  X(Text, addnum, Addnum) \
  X(Int, loopnum, Loopnum) \
  X(Int, prob3id, Prob3id) \
  X(Int, extratype, Extratype) \
  X(Int, value, Value) \
  X(Int, slotnum, Slotnum)
VELMORA_RECORD(Gacha, id);

/// A gacha pool.
#define VELMORA_COLUMNS_GachaLink(X) \
  X(Int, linkid, Linkid) \
  X(Text, name, Name) \
  X(Text, resid, Resid) \
  X(Int, type, Type) \
  X(Text, starttime, Starttime) \
  X(Text, expiretime, Expiretime)
VELMORA_RECORD(GachaLink, linkid);

/// A VIP level: the experience that reaches it (`inputmoney`), its gift and its privileges.
#define VELMORA_COLUMNS_Vip(X) \
  X(Int, level, Level) \
  X(Int, inputmoney, Inputmoney) \
  X(IntList2, reward, Reward) \
  X(Int, mopup, Mopup) \
  X(Int, mopup10, Mopup10) \
  X(Int, faststrengthen, Faststrengthen) \
  X(Int, physicalbuytimes, Physicalbuytimes) \
  X(Int, arenabuytimes, Arenabuytimes) \
  X(Int, cleararenacd, Cleararenacd) \
  X(Int, normalmissionbuytimes, Normalmissionbuytimes) \
  X(Int, elitemissionbuytimes, Elitemissionbuytimes) \
  X(Int, buycointimes, Buycointimes) \
  X(Int, critprobability, Critprobability) \
  X(Text, critmultiplier, Critmultiplier) \
  X(Int, buyskillpoint, Buyskillpoint) \
  X(Int, skillpointrecover, Skillpointrecover) \
  X(IntList2, activitybuytimes, Activitybuytimes) \
  X(Int, hunttimes, Hunttimes) \
  X(Int, autoattackboss, Autoattackboss) \
  X(Int, skipfight, Skipfight) \
  X(Int, triplebattle, Triplebattle) \
  X(IntList, holesopen, Holesopen) \
  X(Int, escorttimes, Escorttimes) \
  X(Int, robtimes, Robtimes) \
  X(Int, friendnumber, Friendnumber) \
  X(Int, towerrobtimes, Towerrobtimes) \
  X(Int, clearrobcd, Clearrobcd) \
  X(Int, freedice, Freedice) \
  X(Text, description, Description)
VELMORA_RECORD(Vip, level);

// clang-format on

}  // namespace velmora
