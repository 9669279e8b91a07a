#pragma once

// Chapters, levels, maps, dialogues and the newcomer guide.

#include "Classes/config/BaseCfg.h"

namespace velmora {

// clang-format off

/// A story chapter. `specil_buffer` is the [kind, factor] text of its buff, `buffer_time` the [[start, end], ...] text
/// of its hours; the rewards are [[kind, id, count], ...] texts.
#define VELMORA_COLUMNS_Area(X) \
  X(Int, type, Type) \
  X(IntList, before_area, Before_area) \
  X(Int, level, Level) \
  X(Text, title, Title) \
  X(Text, name, Name) \
  X(Text, title_piece, Title_piece) \
  X(Int, dialogue, Dialogue) \
  X(Text, specil_buffer, Specil_buffer) \
  X(Text, description, Description) \
  X(Text, buffer_time, Buffer_time) \
  X(Text, background, Background) \
  X(Int, star1, Star1) \
  X(Text, reward1, Reward1) \
  X(Int, star2, Star2) \
  X(Text, reward2, Reward2) \
  X(Int, star3, Star3) \
  X(Text, reward3, Reward3)
VELMORA_RECORD(Area, id);

/// A level: its place on the map, up to three waves of monsters by formation position, its costs and rewards.
/// `dialogue` is a [[dialogue, moment], ...] text by wave, `price_into` a [[bound, price], ...] text.
#define VELMORA_COLUMNS_AreaZone(X) \
  X(Int, zone_id, Zone_id) \
  X(Int, chapter_id, Chapter_id) \
  X(Int, before_zone, Before_zone) \
  X(Int, level_limit, Level_limit) \
  X(Int, zone_buffer, Zone_buffer) \
  X(Int, difficulty, Difficulty) \
  X(Int, zone_type, Zone_type) \
  X(Int, icon_type, Icon_type) \
  X(Text, name, Name) \
  X(Text, description, Description) \
  X(IntList, coordinate, Coordinate) \
  X(Int, wave, Wave) \
  X(Text, dialogue, Dialogue) \
  X(IntList, monster1, Monster1) \
  X(Int, monster1speed, Monster1speed) \
  X(IntList, monster2, Monster2) \
  X(Int, monster2speed, Monster2speed) \
  X(IntList, monster3, Monster3) \
  X(Int, monster3speed, Monster3speed) \
  X(Int, monster_drop, Monster_drop) \
  X(Int, energy_need, Energy_need) \
  X(Int, num_into, Num_into) \
  X(Text, price_into, Price_into) \
  X(IntList, reward_show, Reward_show) \
  X(Int, money, Money) \
  X(Int, exp_player, Exp_player) \
  X(Int, exp_card, Exp_card) \
  X(Text, picture, Picture) \
  X(Text, background, Background) \
  X(Text, sound, Sound)
VELMORA_RECORD(AreaZone, zone_id);

/// A walkable map; `mapid` is the path of its description file.
#define VELMORA_COLUMNS_Scene(X) \
  X(Text, name, Name) \
  X(Int, type, Type) \
  X(IntList2, bornpos, Bornpos) \
  X(Text, mapid, Mapid) \
  X(Int, level, Level)
VELMORA_RECORD(Scene, id);

/// A character of the home town. `time` is [from, until], each talk line [text, sound].
#define VELMORA_COLUMNS_Npc(X) \
  X(Text, name, Name) \
  X(Int, type, Type) \
  X(TextList, time, Time) \
  X(Point, coordinate, Coordinate) \
  X(Point, relative_coordinate, Relative_coordinate) \
  X(Text, model_name, Model_name) \
  X(Int, width, Width) \
  X(Int, height, Height) \
  X(Text, model, Model) \
  X(TextList, dialogue1, Dialogue1) \
  X(TextList, dialogue2, Dialogue2) \
  X(TextList, dialogue3, Dialogue3) \
  X(Int, openfun, Openfun)
VELMORA_RECORD(Npc, id);

/// A head picture. The client only holds these rows.
#define VELMORA_COLUMNS_NpcHead(X) \
  X(Text, name, Name) \
  X(Text, head, Head)
VELMORA_RECORD(NpcHead, id);

/// A face picture. The client only holds these rows.
#define VELMORA_COLUMNS_NpcFace(X) \
  X(Text, name, Name) \
  X(Text, face, Face)
VELMORA_RECORD(NpcFace, id);

/// One line of a dialogue; `next` is the line after it, or 0.
#define VELMORA_COLUMNS_Dialogue(X) \
  X(Int, next, Next) \
  X(Text, name, Name) \
  X(Text, dialogue, Dialogue) \
  X(Text, photo, Photo) \
  X(Int, position, Position) \
  X(Int, photo_effect, Photo_effect) \
  X(Text, background, Background) \
  X(Int, screen_effect, Screen_effect) \
  X(Int, screen_position, Screen_position)
VELMORA_RECORD(Dialogue, id);

/// One step of a guide. The first step of a chain carries the conditions that start and complete the guide.
#define VELMORA_COLUMNS_Newbie(X) \
  X(Int, next, Next) \
  X(Int, savepoint, Savepoint) \
  X(Int, type, Type) \
  X(IntList2, trigger_type, Trigger_type) \
  X(IntList2, complete_cond, Complete_cond) \
  X(Int, open_func, Open_func) \
  X(Int, goal_id, Goal_id) \
  X(Int, auto_next, Auto_next) \
  X(Int, mask, Mask) \
  X(Text, text, Text) \
  X(Point, position, Position) \
  X(Int, position_type, Position_type) \
  X(Point, position2, Position2) \
  X(Int, position_type2, Position_type2) \
  X(Text, memo, Memo) \
  X(Int, battle_guide, Battle_guide)
VELMORA_RECORD(Newbie, id);

/// A feature, under its ViewFunc. A non-zero `unused` shows its button before it opens; `clickword` is the hint then.
#define VELMORA_COLUMNS_Openfun(X) \
  X(Text, id_name, Id_name) \
  X(Int, unused, Unused) \
  X(Text, clickword, Clickword) \
  X(Int, show, Show) \
  X(Int, npc, Npc) \
  X(Text, icon, Icon) \
  X(Int, dialogue, Dialogue)
VELMORA_RECORD(Openfun, id);

// clang-format on

}  // namespace velmora
