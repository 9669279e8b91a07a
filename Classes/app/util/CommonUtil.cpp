/*
 * Pauses or resumes node trees, and finds out which activity is open at the present time.
 * `getActivityId` builds on `getOpenHoursToday`, which leaves weekday and hours to the activity
 * rules.
 */
#include "Classes/app/util/CommonUtil.h"

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ActivityRecords.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "lumo/util/TimeUtil.h"

namespace velmora {

void CommonUtil::exePauseAndResume(engine::Node* node, bool pause) {
  if (!node) return;
  if (auto* armature = dynamic_cast<engine::Armature*>(node)) {
    pause ? armature->getAnimation()->pause() : armature->getAnimation()->resume();
    // Ends the descent here: neither the armature node itself nor its children are paused.
    return;
  }
  pause ? node->pause() : node->resume();
  node->forEachChild([pause](engine::Node* child) { exePauseAndResume(child, pause); });
}

std::optional<CommonUtil::OpenHours> CommonUtil::getOpenHoursToday(const ActivityCfg& activity) {
  const auto now = static_cast<int64_t>(lumo::TimeUtil::getTimestamp());
  if (!rules::activityRunsOn(activity, now)) return std::nullopt;
  return rules::activityWindowOn(activity, now);
}

uint32_t CommonUtil::getActivityId(uint16_t sort) {
  const auto now = static_cast<int64_t>(lumo::TimeUtil::getTimestamp());
  const ActivityCfg* open = cfgRowIf<ActivityCfg>([&](const ActivityCfg& activity) {
    // The hours are worked out only for rows of the wanted sort. A window from 1000 to 1600 admits
    // both 1000 and 1600, but not 1601.
    const auto hours = activity.getSort() == sort ? getOpenHoursToday(activity) : std::nullopt;
    return hours && hours->start <= now && now <= hours->end;
  });
  return open ? open->getId() : 0;
}

}  // namespace velmora
