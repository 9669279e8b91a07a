#pragma once

#include <cstdint>
#include <map>

#include "Classes/app/EngineTypes.h"
#include "Classes/app/PanelType.h"
#include "Classes/battle/BattleTypes.h"
#include "lumo/core/Forward.h"

namespace velmora {

/// The one way out of a battle: back to the screen that the battle type belongs to, at the normal pace of time.
class ResultUtil {
 public:
  /// The result matters to the world boss only, the value to the warrior and gold-ball battles only. The tutorial and
  /// unknown types change no scene.
  static void doQuit(EnumBattleType type, EnumBattleResult result, const Value& value);
  /// Opens the panel over an empty scene, which returns to the town when the panel closes. A panel that this build
  /// lacks leads to the town at once.
  static void showOverEmptyScene(PanelType panel, const Value& value = {});
  /// One icon for each item won, in the order of their ids, with its count; an id without a row is left out.
  static void addItemIcons(lumo::ListView& list, const std::map<uint32_t, uint32_t>& items);
};

}  // namespace velmora
