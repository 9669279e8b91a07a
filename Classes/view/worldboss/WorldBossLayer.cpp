/*
 * Stacks the hall's map and HUD and reacts to the server's boss info. Each such notice starts one
 * delayed look at whether the revive panel is due and a repeating check for the end of the event.
 * The repeating check stops itself once it has opened the summary. The two child layers hold a
 * pointer back to this one and call through it.
 */
#include "Classes/view/worldboss/WorldBossLayer.h"

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/model/dataInfo/modes/ActivityInfo.h"
#include "Classes/model/dataInfo/modes/WorldBossInfo.h"
#include "Classes/model/rules/ActivityRules.h"
#include "Classes/view/worldboss/WorldBossCommon.h"
#include "Classes/view/worldboss/WorldBossMapLayer.h"
#include "Classes/view/worldboss/WorldBossRevive.h"
#include "Classes/view/worldboss/WorldBossUILayer.h"
#include "lumo/util/TimeUtil.h"

namespace velmora {
namespace {

enum Depth { kMapZ = 0, kReviveZ = 1, kHudZ = 2 };
constexpr float kCheckInterval = 0.05f;

}  // namespace

bool WorldBossLayer::init() {
  if (!Layer::init()) return false;
  map_ = WorldBossMapLayer::create();
  ui_ = WorldBossUILayer::create();
  if (!map_ || !ui_) return false;
  addChild(map_, kMapZ);
  map_->setWorldBossLayer(this);
  addChild(ui_, kHudZ);
  ui_->setWorldBossLayer(this);
  onNotice(eMessageActivity_GetBossInfo_S, [this](CommData&) {
    scheduleOnce("delay_show_revive", kCheckInterval, [this](float) { showRevive(); });
    schedule("delay_show_common", kCheckInterval, [this](float) { checkSummary(); });
  });
  return true;
}

void WorldBossLayer::setUIBackBtnEnable(bool enabled) { ui_->setBackBtnEnable(enabled); }

void WorldBossLayer::stopRole() { map_->stopRole(); }

void WorldBossLayer::showRevive() {
  // No revive is offered once the boss has no health left, even if the cool-down still runs.
  if (!worldBoss().isReviveCD() || worldBoss().getBossHp() == 0) return;
  if (WorldBossRevive* revive = WorldBossRevive::create()) addChild(revive, kReviveZ);
}

void WorldBossLayer::checkSummary() {
  const int id = activities().getActivityID();
  const auto* data = activities().getActivityData(id);
  const auto* boss = data ? data->entryAs<ActivityVOWorldBoss>() : nullptr;
  const auto* row = cfgRow<ActivityCfg>(id);
  if (!boss || !row) return;
  const int64_t end = rules::activityWindowOn(*row, boss->getBeginTime()).end;
  const auto now = static_cast<int64_t>(lumo::TimeUtil::getTimestamp());
  WorldBossCommon::Type type{};
  // The end is tested first, and the end second itself counts as over: with end 1000 and now 1000
  // the type is TimeOver, even if a kill is waiting to be shown. At 999 the kill decides.
  if (end <= now) {
    type = WorldBossCommon::Type::TimeOver;  // a kill seen after the end counts as the end
  } else if (worldBoss().getShowKill()) {
    type = worldBoss().getBattleResult() ? WorldBossCommon::Type::OwnKill : WorldBossCommon::Type::Killed;
  } else {
    return;
  }
  // Both the HUD's timers and this check stop before the summary opens; otherwise the check would
  // open another one 0.05 seconds later.
  ui_->unscheduleAll();
  unschedule("delay_show_common");
  WorldBossCommon::Show(type);
}

}  // namespace velmora
