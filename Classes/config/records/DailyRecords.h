#pragma once

// Sign-in, the garden, tasks and mail.

#include "Classes/config/BaseCfg.h"

namespace velmora {

// clang-format off

/// Day `check_id` of sign-in sheet `group`. `reward` is one [kind, id, count] text; `vip` is [level, factor] on a
/// doubled day.
#define VELMORA_COLUMNS_CheckinSignin(X) \
  X(Int, group, Group) \
  X(Int, check_id, Check_id) \
  X(Text, reward, Reward) \
  X(IntList, vip, Vip)
VELMORA_RECORD(CheckinSignin, id);

/// The gift for `days` days of signing in.
#define VELMORA_COLUMNS_CheckinTotalsignin(X) \
  X(Int, group, Group) \
  X(Int, days, Days) \
  X(Text, reward, Reward)
VELMORA_RECORD(CheckinTotalsignin, id);

/// The reward of one day of the seven-day login.
#define VELMORA_COLUMNS_CheckinSevenonlineday(X) \
  X(Int, days, Days) \
  X(IntList2, reward, Reward)
VELMORA_RECORD(CheckinSevenonlineday, days);

/// A garden task, in day tab `open_day` and sub tab `table2`; `value` is the points that it earns.
#define VELMORA_COLUMNS_CheckinGarden(X) \
  X(Int, open_day, Open_day) \
  X(Int, table1, Table1) \
  X(Text, name1, Name1) \
  X(Int, table2, Table2) \
  X(Text, name2, Name2) \
  X(Text, description, Description) \
  X(Int, goal, Goal) \
  X(IntList, goal_limit, Goal_limit) \
  X(Int, goal_num, Goal_num) \
  X(IntList2, reward, Reward) \
  X(Int, value, Value) \
  X(Int, jump, Jump)
VELMORA_RECORD(CheckinGarden, id);

/// A box that `point` garden points open.
#define VELMORA_COLUMNS_CheckinGardenreward(X) \
  X(Int, point, Point) \
  X(IntList2, reward, Reward)
VELMORA_RECORD(CheckinGardenreward, id);

/// A quest. `reward` is a [[kind, id, count], ...] text, `value` its daily activity points, `interface` the [feature]
/// or [feature, level] that its button opens.
#define VELMORA_COLUMNS_Task(X) \
  X(Int, pre_id, Pre_id) \
  X(Int, post_id, Post_id) \
  X(Int, before_id, Before_id) \
  X(Int, zone_id, Zone_id) \
  X(Int, type, Type) \
  X(Int, level, Level) \
  X(Text, name, Name) \
  X(Text, description, Description) \
  X(Int, goal, Goal) \
  X(IntList, goal_limit, Goal_limit) \
  X(Int, goal_num, Goal_num) \
  X(Text, reward, Reward) \
  X(Int, value, Value) \
  X(Int, npc, Npc) \
  X(IntList, interface, Interface) \
  X(IntList, story, Story)
VELMORA_RECORD(Task, id);

/// The reward for `value` daily activity points.
#define VELMORA_COLUMNS_TaskValue_reward(X) \
  X(Int, value, Value) \
  X(Text, reward, Reward)
VELMORA_RECORD(TaskValue_reward, value);

/// A mail template; `reward` names the Pack that is attached.
#define VELMORA_COLUMNS_Mail(X) \
  X(Text, name, Name) \
  X(Text, description, Description) \
  X(Text, sender, Sender) \
  X(Int, reward, Reward) \
  X(Int, keep_time, Keep_time)
VELMORA_RECORD(Mail, id);

// clang-format on

}  // namespace velmora
