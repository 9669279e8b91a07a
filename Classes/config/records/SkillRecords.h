#pragma once

// Skills and the statuses that they leave.

#include "Classes/config/BaseCfg.h"

namespace velmora {

// clang-format off

/// A skill. At level L its effect is constant1 + L * constant2 + base * (coefficient1 + L * coefficient2), with the
/// base that `classify` names; its pursue, status and trigger chances are param2 + L * param1, in 1/10000.
#define VELMORA_COLUMNS_Skill(X) \
  X(Text, name, Name) \
  X(Text, hero, Hero) \
  X(Text, description, Description) \
  X(Int, type, Type) \
  X(Int, anger, Anger) \
  X(Int, attack_distance, Attack_distance) \
  X(Int, screen_effect, Screen_effect) \
  X(Int, target, Target) \
  X(Int, target_type, Target_type) \
  X(Int, type_param1, Type_param1) \
  X(Int, type_param2, Type_param2) \
  X(Int, isfore, Isfore) \
  X(Int, cd, Cd) \
  X(Int, follow_condition, Follow_condition) \
  X(Int, follow_param1, Follow_param1) \
  X(Int, follow_param2, Follow_param2) \
  X(Int, follow_type, Follow_type) \
  X(Int, classify, Classify) \
  X(Float, constant1, Constant1) \
  X(Float, constant2, Constant2) \
  X(Float, coefficient1, Coefficient1) \
  X(Float, coefficient2, Coefficient2) \
  X(Int, buff_param1, Buff_param1) \
  X(Int, buff_param2, Buff_param2) \
  X(Int, buff_id, Buff_id) \
  X(Int, trigger_type, Trigger_type) \
  X(Int, trigger_value, Trigger_value) \
  X(Int, trigger_param1, Trigger_param1) \
  X(Int, trigger_param2, Trigger_param2) \
  X(Int, subskill_id, Subskill_id) \
  X(Text, ico, Ico) \
  X(Text, name_show, Name_show) \
  X(Int, action_node, Action_node) \
  X(Int, roledisplay, Roledisplay) \
  X(Int, quality, Quality)
VELMORA_RECORD(Skill, id);

/// The price of raising the skill at place `order` of a hero's list from `level`.
#define VELMORA_COLUMNS_SkillUpgrade(X) \
  X(Int, order, Order) \
  X(Int, level, Level) \
  X(Int, need_level, Need_level) \
  X(Int, consume, Consume)
VELMORA_RECORD(SkillUpgrade, id);

/// A buff or debuff: up to three effects, each valued like a skill, and how the status is drawn.
#define VELMORA_COLUMNS_SkillStatus(X) \
  X(Int, status_id, Status_id) \
  X(Text, name, Name) \
  X(Text, description, Description) \
  X(Int, type, Type) \
  X(Int, round, Round) \
  X(Int, priority, Priority) \
  X(Int, effect1, Effect1) \
  X(Float, effect1_constant1, Effect1_constant1) \
  X(Float, effect1_constant2, Effect1_constant2) \
  X(Float, effect1_coefficient1, Effect1_coefficient1) \
  X(Float, effect1_coefficient2, Effect1_coefficient2) \
  X(Int, effect2, Effect2) \
  X(Float, effect2_constant1, Effect2_constant1) \
  X(Float, effect2_constant2, Effect2_constant2) \
  X(Float, effect2_coefficient1, Effect2_coefficient1) \
  X(Float, effect2_coefficient2, Effect2_coefficient2) \
  X(Int, effect3, Effect3) \
  X(Float, effect3_constant1, Effect3_constant1) \
  X(Float, effect3_constant2, Effect3_constant2) \
  X(Float, effect3_coefficient1, Effect3_coefficient1) \
  X(Float, effect3_coefficient2, Effect3_coefficient2) \
  X(Text, res, Res) \
  X(Text, res_file, Res_file) \
  X(Int, effect_pos, Effect_pos) \
  X(Int, loop, Loop) \
  X(Text, bubble_tag, Bubble_tag) \
  X(Int, bubble_condition, Bubble_condition) \
  X(Int, effect_num, Effect_num) \
  X(Int, been_attack, Been_attack) \
  X(Text, buff_icon, Buff_icon) \
  X(Text, buff_label_img, Buff_label_img) \
  X(Text, buff_title, Buff_title)
VELMORA_RECORD(SkillStatus, status_id);

// clang-format on

}  // namespace velmora
