#pragma once

#include <cstdint>
#include <optional>

#include "Classes/model/rules/ActivityRules.h"

namespace engine {
class Node;
}

namespace velmora {

/// Helpers that several features share.
class CommonUtil {
 public:
  /// Pauses or resumes a whole tree. Of an armature only the animation is touched.
  static void foreachPause(engine::Node* node) { exePauseAndResume(node, true); }
  static void foreachResume(engine::Node* node) { exePauseAndResume(node, false); }
  static void exePauseAndResume(engine::Node* node, bool pause);

  using OpenHours = rules::OpenStretch;
  /// When the activity opens and closes today; nothing if it does not run on this weekday.
  static std::optional<OpenHours> getOpenHoursToday(const ActivityCfg& activity);

  /// The first activity of that sort that is open now (its closing second included), or 0.
  static uint32_t getActivityId(uint16_t sort);
};

}  // namespace velmora
