#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Classes/app/EngineTypes.h"
#include "lumo/core/Forward.h"

namespace velmora {
class RoleLeaderskillCfg;
}

/// What several hero screens show alike.
namespace velmora::hero {

/// Tints every child widget of `parent` but the one with the id `except`. Null is ignored.
void tintChildren(lumo::Widget* parent, Color colour, std::string_view except = {});

/// A leader skill as it reads beside a hero: green while the hero's stars make it work, otherwise in a dull gold
/// followed by what opens it in parentheses.
struct LeaderSkillLine {
  std::string text;
  Color colour;
};
/// Entry n of the notes says what n stars open.
std::vector<std::string> leaderSkillNotes();
LeaderSkillLine leaderSkillLine(const RoleLeaderskillCfg& skill, uint32_t stars, const std::vector<std::string>& notes);

}  // namespace velmora::hero
