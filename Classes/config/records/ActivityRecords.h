#pragma once

// Timed activities and mini-games.

#include "Classes/config/BaseCfg.h"

namespace velmora {

// clang-format off

/// An activity: it runs on the weekdays `time_limit_day` (0 is Sunday) from `time_limit_hour` for `time_limit_last`
/// minutes. `sort` is its kind, `belong_to` the list that shows it, `open` the role level that it needs.
#define VELMORA_COLUMNS_Activity(X) \
  X(Int, sort, Sort) \
  X(Text, name, Name) \
  X(Int, order, Order) \
  X(Int, type, Type) \
  X(Int, open, Open) \
  X(Int, belong_to, Belong_to) \
  X(Text, op_description, Op_description) \
  X(Text, drop_description, Drop_description) \
  X(Int, dialogue, Dialogue) \
  X(Text, description, Description) \
  X(Int, num_into, Num_into) \
  X(Int, extra_into, Extra_into) \
  X(Text, price_into, Price_into) \
  X(IntList, time_limit_day, Time_limit_day) \
  X(Int, prepare_last_time, Prepare_last_time) \
  X(Int, time_limit_last, Time_limit_last) \
  X(Text, time_limit_hour, Time_limit_hour) \
  X(Text, picture, Picture) \
  X(Text, title, Title) \
  X(IntList, zone, Zone)
VELMORA_RECORD(Activity, id);

/// A score band of the hot-pot game; its times are in milliseconds.
#define VELMORA_COLUMNS_Hotpot(X) \
  X(IntList, score_part, Score_part) \
  X(IntList2, pack, Pack) \
  X(Int, limit_time, Limit_time) \
  X(Int, space_time, Space_time) \
  X(IntList, num, Num) \
  X(Text, dialogue, Dialogue)
VELMORA_RECORD(Hotpot, id);

/// A food of the hot pot; `special_effect` is [kind, seconds] or empty.
#define VELMORA_COLUMNS_HotpotFood(X) \
  X(Text, name, Name) \
  X(Int, score, Score) \
  X(IntList, special_effect, Special_effect)
VELMORA_RECORD(HotpotFood, id);

/// A quiz question. Only the server knows the right answer.
#define VELMORA_COLUMNS_Question(X) \
  X(Text, desc, Desc) \
  X(Text, answer1, Answer1) \
  X(Text, answer2, Answer2) \
  X(Text, answer3, Answer3) \
  X(Text, answer4, Answer4) \
  X(Int, limittime, Limittime)
VELMORA_RECORD(Question, id);

/// A cell of dice board `sceneid`, on tile `xyid` of the grid.
#define VELMORA_COLUMNS_Find(X) \
  X(Int, sceneid, Sceneid) \
  X(Int, cellid, Cellid) \
  X(Int, fomart, Fomart) \
  X(Int, eventid, Eventid) \
  X(Int, xyid, Xyid) \
  X(Int, gateway, Gateway) \
  X(Text, cellicon, Cellicon)
VELMORA_RECORD(Find, id);

/// What happens on a cell of the dice board; the form of `value` depends on `eventtype`.
#define VELMORA_COLUMNS_FindEvent(X) \
  X(Int, eventid, Eventid) \
  X(Int, eventtype, Eventtype) \
  X(Text, eventname, Eventname) \
  X(Text, icon, Icon) \
  X(Text, action, Action) \
  X(Int, roll, Roll) \
  X(Int, isclean, Isclean) \
  X(Text, desc, Desc) \
  X(Text, value, Value) \
  X(IntList, dialogue, Dialogue)
VELMORA_RECORD(FindEvent, eventid);

/// An operation activity and its calendar; `parameter` lists its rows in the table of its `type`.
#define VELMORA_COLUMNS_OperationTime(X) \
  X(Int, order, Order) \
  X(Int, type, Type) \
  X(Text, name, Name) \
  X(Int, corner_back, Corner_back) \
  X(Text, corner_name, Corner_name) \
  X(Text, description, Description) \
  X(Text, prompt, Prompt) \
  X(Text, forecast_time, Forecast_time) \
  X(Text, open_time, Open_time) \
  X(Text, end_time, End_time) \
  X(Text, close_time, Close_time) \
  X(IntList, parameter, Parameter)
VELMORA_RECORD(OperationTime, id);

/// An exchange of `num` collected items; `source` is the feature that drops them.
#define VELMORA_COLUMNS_OperationCollect(X) \
  X(Int, item, Item) \
  X(Int, num, Num) \
  X(IntList2, reward, Reward) \
  X(Int, source, Source)
VELMORA_RECORD(OperationCollect, id);

/// A reward tier of a level rush.
#define VELMORA_COLUMNS_OperationLevel(X) \
  X(Int, level, Level) \
  X(IntList2, reward, Reward)
VELMORA_RECORD(OperationLevel, id);

/// A reward tier of an arena-rank activity.
#define VELMORA_COLUMNS_OperationRank(X) \
  X(Int, rank, Rank) \
  X(IntList2, reward, Reward)
VELMORA_RECORD(OperationRank, id);

/// A drop-double activity of feature `source`.
#define VELMORA_COLUMNS_OperationDouble(X) \
  X(Int, leveltype, Leveltype) \
  X(Int, bufftype, Bufftype) \
  X(Float, buffparameter, Buffparameter) \
  X(Int, source, Source)
VELMORA_RECORD(OperationDouble, id);

/// An extra drop. The client only holds these rows.
#define VELMORA_COLUMNS_OperationExtradrop(X) \
  X(IntList, source, Source) \
  X(Int, probably, Probably) \
  X(Int, dropnum, Dropnum) \
  X(Int, time, Time)
VELMORA_RECORD(OperationExtradrop, id);

// clang-format on

}  // namespace velmora
