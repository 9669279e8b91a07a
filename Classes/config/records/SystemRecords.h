#pragma once

// Options, texts, sounds and the other tables that serve the whole game.

#include "Classes/config/BaseCfg.h"

namespace velmora {

// clang-format off

/// A named game constant. The value is text; CfgMgr converts it on request.
#define VELMORA_COLUMNS_Gameoption(X) \
  X(Text, name, Name) \
  X(Text, type, Type) \
  X(Text, value, Value) \
  X(Text, introduction, Introduction)
VELMORA_RECORD(Gameoption, id);

/// A long text, such as the rules of a game mode.
#define VELMORA_COLUMNS_Text(X) \
  X(Text, text, Text) \
  X(Text, introduction, Introduction)
VELMORA_RECORD(Text, id);

/// The text shown for an error code of the server.
#define VELMORA_COLUMNS_Errorcode(X) \
  X(Int, code, Code) \
  X(Text, rawdesc, Rawdesc) \
  X(Text, description, Description)
VELMORA_RECORD(Errorcode, code);

/// Pairs a request (`msgid_c`) with the message that answers it (`msgid_s`).
#define VELMORA_COLUMNS_Msgmap(X) \
  X(Text, msgid_c_name, Msgid_c_name) \
  X(Int, msgid_c, Msgid_c) \
  X(Text, msgid_s_name, Msgid_s_name) \
  X(Int, msgid_s, Msgid_s) \
  X(Text, desc, Desc)
VELMORA_RECORD(Msgmap, id);

/// A family name for random role names.
#define VELMORA_COLUMNS_Name(X) \
  X(Text, surname, Surname)
VELMORA_RECORD(Name, id);

/// A girl's given name for random role names.
#define VELMORA_COLUMNS_NameName_girl(X) \
  X(Text, name_girl, Name_girl)
VELMORA_RECORD(NameName_girl, id);

/// A boy's given name for random role names.
#define VELMORA_COLUMNS_NameName_boy(X) \
  X(Text, name_boy, Name_boy)
VELMORA_RECORD(NameName_boy, id);

/// The music file that is played under a name.
#define VELMORA_COLUMNS_SoundoptionBg(X) \
  X(Text, name, Name) \
  X(Text, desc, Desc) \
  X(Int, cycle, Cycle) \
  X(Text, sound, Sound)
VELMORA_RECORD(SoundoptionBg, id);

/// The effect file that is played under a name.
#define VELMORA_COLUMNS_SoundoptionSound(X) \
  X(Text, name, Name) \
  X(Text, desc, Desc) \
  X(Text, sound, Sound)
VELMORA_RECORD(SoundoptionSound, id);

/// A tip of the battle's loading screen, for roles from about `level` on.
#define VELMORA_COLUMNS_TipsBattle(X) \
  X(Int, level, Level) \
  X(Text, content, Content)
VELMORA_RECORD(TipsBattle, id);

/// A chat face: `face` is its picture in the picker, `face_small` the one inside a line.
#define VELMORA_COLUMNS_Face(X) \
  X(Text, name, Name) \
  X(Text, face, Face) \
  X(Text, face_small, Face_small)
VELMORA_RECORD(Face, id);

/// A script function. The client only holds these rows.
#define VELMORA_COLUMNS_Luafunc(X) \
  X(Text, func_name, Func_name) \
  X(Text, file, File) \
  X(Int, enabled, Enabled) \
  X(Int, param_num, Param_num) \
  X(Int, return_num, Return_num) \
  X(Text, param, Param)
VELMORA_RECORD(Luafunc, id);

/// An announcement template. The client only holds these rows.
#define VELMORA_COLUMNS_Broadcast(X) \
  X(Text, skip, Skip) \
  X(Int, prior, Prior) \
  X(Int, chatshow, Chatshow) \
  X(Int, sendspace, Sendspace) \
  X(Int, cycletimes, Cycletimes) \
  X(Text, text, Text)
VELMORA_RECORD(Broadcast, id);

/// A distribution channel. The client only holds these rows.
#define VELMORA_COLUMNS_Channel(X) \
  X(Text, affcode, Affcode) \
  X(Text, description, Description) \
  X(Int, needauth, Needauth) \
  X(Int, pid, Pid) \
  X(Text, apiurl, Apiurl)
VELMORA_RECORD(Channel, id);

// clang-format on

}  // namespace velmora
