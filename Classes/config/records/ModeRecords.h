#pragma once

// The competitive and cooperative game modes.

#include "Classes/config/BaseCfg.h"

namespace velmora {

// clang-format off

/// A group of the arena ladder; `volume` is its last rank, or 0 for all the rest.
#define VELMORA_COLUMNS_Arena(X) \
  X(Int, groups_id, Groups_id) \
  X(Text, groups, Groups) \
  X(Int, volume, Volume) \
  X(Int, num, Num) \
  X(Int, promotion, Promotion) \
  X(Int, demote, Demote) \
  X(Int, promotionreward, Promotionreward) \
  X(Int, victoryreward, Victoryreward)
VELMORA_RECORD(Arena, groups_id);

/// The honour earned over time in the band that ends at `rank` (0: all the rest).
#define VELMORA_COLUMNS_ArenaReward(X) \
  X(Text, name, Name) \
  X(Int, ranks_up, Ranks_up) \
  X(Int, ranks_down, Ranks_down) \
  X(Int, rank, Rank) \
  X(Int, space, Space) \
  X(Int, reward, Reward)
VELMORA_RECORD(ArenaReward, id);

/// A computer opponent of the arena. The client only holds these rows.
#define VELMORA_COLUMNS_ArenaRole_ai(X) \
  X(Int, ai_id, Ai_id) \
  X(Text, name, Name) \
  X(Int, attribute, Attribute)
VELMORA_RECORD(ArenaRole_ai, id);

/// A floor of the tower. `practice*` describe hosting: its places, its minutes and its [kind, id, count, minutes]
/// rewards.
#define VELMORA_COLUMNS_Tower(X) \
  X(Int, floor, Floor) \
  X(Text, name, Name) \
  X(Int, zone_id, Zone_id) \
  X(Int, show_monster, Show_monster) \
  X(Int, practice_num, Practice_num) \
  X(Int, first_reward, First_reward) \
  X(IntList, first_reward_show, First_reward_show) \
  X(Int, first_money, First_money) \
  X(Int, first_exp_player, First_exp_player) \
  X(Int, first_exp_card, First_exp_card) \
  X(Int, practicetime, Practicetime) \
  X(IntList, practicereward1, Practicereward1) \
  X(IntList, practicereward2, Practicereward2) \
  X(IntList2, dailyreward, Dailyreward) \
  X(Text, background, Background) \
  X(Int, robareaid, Robareaid)
VELMORA_RECORD(Tower, floor);

/// The look and the place of a world boss, under the id of its activity.
#define VELMORA_COLUMNS_BossBossshow(X) \
  X(Text, name, Name) \
  X(Text, art_avatar, Art_avatar) \
  X(Text, artcard_avatar, Artcard_avatar) \
  X(Text, art_name, Art_name) \
  X(IntList, reward_show, Reward_show) \
  X(Text, description, Description) \
  X(Int, scene, Scene) \
  X(IntList, bosspos, Bosspos) \
  X(Int, bossline, Bossline) \
  X(Int, bossdisplay, Bossdisplay) \
  X(Int, openbroadcast, Openbroadcast) \
  X(Int, killbroadcast, Killbroadcast)
VELMORA_RECORD(BossBossshow, id);

/// The reward mails of one rank place, for the bosses within the `level` band.
#define VELMORA_COLUMNS_BossReward(X) \
  X(IntList, level, Level) \
  X(Int, killreward, Killreward) \
  X(Int, rank, Rank) \
  X(Int, rankreward, Rankreward)
VELMORA_RECORD(BossReward, id);

/// The hit points of a world boss by level. The client only holds these rows.
#define VELMORA_COLUMNS_BossBoss_hp(X) \
  X(Int, level, Level) \
  X(Int, hp, Hp) \
  X(Int, hp1, Hp1) \
  X(Int, hp2, Hp2) \
  X(Int, hp3, Hp3)
VELMORA_RECORD(BossBoss_hp, level);

/// The reward of a band of boss damage. The client only holds these rows.
#define VELMORA_COLUMNS_BossHurtreward(X) \
  X(Int, num1, Num1) \
  X(Int, num2, Num2) \
  X(Int, reward, Reward)
VELMORA_RECORD(BossHurtreward, id);

/// A guard level, under its zone id. `hero`, `buffdesc` and `heroaura` run in parallel, one entry a favoured hero.
#define VELMORA_COLUMNS_Defend(X) \
  X(Int, activityid, Activityid) \
  X(IntList2, hero, Hero) \
  X(IntList, reward_show, Reward_show) \
  X(TextList, buffdesc, Buffdesc) \
  X(IntList2, heroaura, Heroaura)
VELMORA_RECORD(Defend, id);

/// The minutes that a cargo of one quality travels.
#define VELMORA_COLUMNS_Escort(X) \
  X(Int, quality, Quality) \
  X(Int, time, Time) \
  X(IntList, probability, Probability)
VELMORA_RECORD(Escort, quality);

/// The prizes of a cargo that was robbed never (`rewardall`), once or twice, and what one robbery takes.
#define VELMORA_COLUMNS_EscortReward(X) \
  X(Int, quality, Quality) \
  X(IntList, level, Level) \
  X(IntList2, rewardall, Rewardall) \
  X(IntList2, rewardone, Rewardone) \
  X(IntList2, rewardtwo, Rewardtwo) \
  X(IntList2, rewardloss, Rewardloss) \
  X(IntList2, helpescort, Helpescort) \
  X(IntList2, helprevenge, Helprevenge)
VELMORA_RECORD(EscortReward, id);

/// The levels that a scout finds. The client only holds these rows.
#define VELMORA_COLUMNS_EscortInvestigation(X) \
  X(Int, level, Level) \
  X(IntList, investigationlevel, Investigationlevel)
VELMORA_RECORD(EscortInvestigation, level);

/// A target of the team battle; `added_dropN` is the extra reward when `numN` members have finished.
#define VELMORA_COLUMNS_TeambattleJar(X) \
  X(Text, name, Name) \
  X(Int, percentage, Percentage) \
  X(IntList, monster, Monster) \
  X(IntList2, monster_drop, Monster_drop) \
  X(Int, num1, Num1) \
  X(Int, mail1, Mail1) \
  X(IntList2, added_drop1, Added_drop1) \
  X(Int, num2, Num2) \
  X(Int, mail2, Mail2) \
  X(IntList2, added_drop2, Added_drop2) \
  X(Int, num3, Num3) \
  X(Int, mail3, Mail3) \
  X(IntList2, added_drop3, Added_drop3)
VELMORA_RECORD(TeambattleJar, id);

// clang-format on

}  // namespace velmora
