#pragma once

// Heroes and monsters: who they are, how they grow and how they are drawn.

#include "Classes/config/BaseCfg.h"

namespace velmora {

// clang-format off

/// The base stats of a hero or a monster.
#define VELMORA_COLUMNS_Attribute(X) \
  X(Text, name, Name) \
  X(Text, description, Description) \
  VELMORA_STAT_COLUMNS(X)
VELMORA_RECORD(Attribute, id);

/// One level of the experience curves of the role and of heroes (`_partner`). `jc_limit` is the strength limit that the
/// level adds, `openid` a list of the features that it opens.
#define VELMORA_COLUMNS_ExpLv(X) \
  X(Int, lv, Lv) \
  X(Int, exp, Exp) \
  X(Int, exp_total, Exp_total) \
  X(Int, exp_partner, Exp_partner) \
  X(Int, exp_total_partner, Exp_total_partner) \
  X(Int, jc_limit, Jc_limit) \
  X(Text, openid, Openid)
VELMORA_RECORD(ExpLv, lv);

/// A hero. `spelllist` holds its skills in upgrade order, `debris_*` describe its fragments, `back_num` of which
/// replace a hero that is won twice, and `stuffid` names its RoleStuff row.
#define VELMORA_COLUMNS_Role(X) \
  X(Text, name, Name) \
  X(Int, open, Open) \
  X(Int, sex, Sex) \
  X(Int, star, Star) \
  X(Int, quality, Quality) \
  X(Int, grade, Grade) \
  X(Int, force, Force) \
  X(Int, position, Position) \
  X(Int, profession, Profession) \
  X(Int, attribute, Attribute) \
  X(Int, attack_skill, Attack_skill) \
  X(IntList, spelllist, Spelllist) \
  X(Int, leader, Leader) \
  X(IntList, leaderskill, Leaderskill) \
  X(Int, hpadd, Hpadd) \
  X(Int, atkadd, Atkadd) \
  X(Int, defadd, Defadd) \
  X(Int, debris_id, Debris_id) \
  X(Int, debris_num, Debris_num) \
  X(Int, back_num, Back_num) \
  X(Text, headicon, Headicon) \
  X(Text, role_battle_icon, Role_battle_icon) \
  X(Text, role_anger_icon, Role_anger_icon) \
  X(Text, roleicon, Roleicon) \
  X(Int, roledisplay, Roledisplay) \
  X(Int, stuffid, Stuffid)
VELMORA_RECORD(Role, id);

/// The fragments that raise a hero from `starlevel` to the next star.
#define VELMORA_COLUMNS_RoleStar(X) \
  X(Int, starlevel, Starlevel) \
  X(Int, roledebris, Roledebris)
VELMORA_RECORD(RoleStar, starlevel);

/// The hero level needed to evolve from `qualitylevel`.
#define VELMORA_COLUMNS_RoleQuality(X) \
  X(Int, qualitylevel, Qualitylevel) \
  X(Int, rolelevel, Rolelevel)
VELMORA_RECORD(RoleQuality, qualitylevel);

/// Evolve materials: `qualitylvN` is the [[item, count], ...] text of the step from quality N.
#define VELMORA_COLUMNS_RoleStuff(X) \
  X(Int, num, Num) \
  X(Text, qualitylv1, Qualitylv1) \
  X(Text, qualitylv2, Qualitylv2) \
  X(Text, qualitylv3, Qualitylv3) \
  X(Text, qualitylv4, Qualitylv4) \
  X(Text, qualitylv5, Qualitylv5) \
  X(Text, qualitylv6, Qualitylv6) \
  X(Text, qualitylv7, Qualitylv7) \
  X(Text, qualitylv8, Qualitylv8) \
  X(Text, qualitylv9, Qualitylv9) \
  X(Text, qualitylv10, Qualitylv10) \
  X(Text, qualitylv11, Qualitylv11) \
  X(Text, qualitylv12, Qualitylv12) \
  X(Text, qualitylv13, Qualitylv13) \
  X(Text, qualitylv14, Qualitylv14)
VELMORA_RECORD(RoleStuff, num);

/// Adds `value` to attribute `type` of the whole formation while a hero of at least `stars` stars leads it.
#define VELMORA_COLUMNS_RoleLeaderskill(X) \
  X(Text, description, Description) \
  X(Int, type, Type) \
  X(Int, value, Value) \
  X(Int, stars, Stars)
VELMORA_RECORD(RoleLeaderskill, id);

/// How a hero or a monster is drawn and heard. Each attack movement has a number of hits (`_cnt`), a position code
/// (`_distance`) and its sounds.
#define VELMORA_COLUMNS_Roledisplay(X) \
  X(Text, battle_res, Battle_res) \
  X(Text, home_res, Home_res) \
  X(Text, battle_avatar, Battle_avatar) \
  X(Text, home_avatar, Home_avatar) \
  X(Text, skill_avatar, Skill_avatar) \
  X(Text, name, Name) \
  X(Int, height, Height) \
  X(Int, home_height, Home_height) \
  X(TextList, rolesound, Rolesound) \
  X(Text, jumpin_sound, Jumpin_sound) \
  X(Int, atk_cnt, Atk_cnt) \
  X(Int, atk_distance, Atk_distance) \
  X(Text, atk_sound, Atk_sound) \
  X(Int, spatk_cnt, Spatk_cnt) \
  X(Int, spatk_distance, Spatk_distance) \
  X(Text, spatk_sound, Spatk_sound) \
  X(Text, spatk_voice, Spatk_voice) \
  X(Int, puratk_cnt, Puratk_cnt) \
  X(Int, puratk_distance, Puratk_distance) \
  X(Text, puratk_sound, Puratk_sound) \
  X(Text, puratk_voice, Puratk_voice) \
  X(Int, exatk1_cnt, Exatk1_cnt) \
  X(Int, exatk1_distance, Exatk1_distance) \
  X(Text, exatk1_sound, Exatk1_sound) \
  X(Text, exatk1_voice, Exatk1_voice) \
  X(Int, exatk2_cnt, Exatk2_cnt) \
  X(Int, exatk2_distance, Exatk2_distance) \
  X(Text, exatk2_sound, Exatk2_sound) \
  X(Text, exatk2_voice, Exatk2_voice) \
  X(Int, exatk3_cnt, Exatk3_cnt) \
  X(Int, exatk3_distance, Exatk3_distance) \
  X(Text, exatk3_sound, Exatk3_sound) \
  X(Text, exatk3_voice, Exatk3_voice) \
  X(Int, exatk4_cnt, Exatk4_cnt) \
  X(Int, exatk4_distance, Exatk4_distance) \
  X(Text, exatk4_sound, Exatk4_sound) \
  X(Text, exatk4_voice, Exatk4_voice) \
  X(Int, weapon, Weapon) \
  X(Int, mirroring, Mirroring) \
  X(Int, float_atk_type, Float_atk_type)
VELMORA_RECORD(Roledisplay, id);

/// A monster at one level, with the levels of the four skills of its base.
#define VELMORA_COLUMNS_Monster(X) \
  X(Int, level, Level) \
  X(Int, boss, Boss) \
  X(Text, name, Name) \
  X(Text, description, Description) \
  X(Int, attribute, Attribute) \
  X(Int, skill1level, Skill1level) \
  X(Int, skill2level, Skill2level) \
  X(Int, skill3level, Skill3level) \
  X(Int, skill4level, Skill4level) \
  X(Int, base, Base)
VELMORA_RECORD(Monster, id);

/// A kind of monster: `skill1` is its special skill, `skill2` its pursue skill, the others are passive.
#define VELMORA_COLUMNS_MonsterBase(X) \
  X(Int, roledisplay, Roledisplay) \
  X(Text, name, Name) \
  X(Int, sex, Sex) \
  X(Int, attack_skill, Attack_skill) \
  X(Int, skill1, Skill1) \
  X(Int, skill2, Skill2) \
  X(Int, skill3, Skill3) \
  X(Int, skill4, Skill4)
VELMORA_RECORD(MonsterBase, id);

/// One place of the soul board: `material` story stars unlock the [kind, value] of `attribute`.
#define VELMORA_COLUMNS_Soul(X) \
  X(Int, section, Section) \
  X(Int, place, Place) \
  X(Int, material, Material) \
  X(IntList, attribute, Attribute) \
  X(IntList, reward, Reward) \
  X(IntList, coordinate, Coordinate) \
  X(Text, description, Description) \
  X(Int, tipshow, Tipshow)
VELMORA_RECORD(Soul, id);

// clang-format on

}  // namespace velmora
