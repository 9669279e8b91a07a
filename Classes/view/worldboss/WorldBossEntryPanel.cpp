/*
 * Shows the current boss and picks one of three states for the gate: still to come, felled, or
 * neither. updateUI compares the boss's start with the local clock, then looks for a killer's
 * name, and only without one asks the model for the phase. When the countdown ends, its callback
 * swaps the clock for the line about the boss's stay, without another updateUI. The way into the
 * hall is decided by doEnter at the click.
 */
#include "Classes/view/worldboss/WorldBossEntryPanel.h"

#include <cstdint>

#include "Classes/app/SceneType.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/base/Lang.h"
#include "Classes/base/util/TimeUtil.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/config/records/ModeRecords.h"
#include "Classes/model/dataInfo/modes/ActivityInfo.h"
#include "Classes/model/dataInfo/modes/WorldBossInfo.h"
#include "Classes/model/rules/ActivityRules.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/widget/label/TimeLabel.h"
#include "Classes/view/worldboss/WorldBossGuide.h"
#include "Classes/view/worldboss/WorldBossRewardRule.h"
#include "lumo/util/TimeUtil.h"

namespace velmora {
namespace {

constexpr const char* kEntryLayout = "world_boss/bossEntry.xml";
constexpr const char* kEntryBackground = "comm/rich_bg_1.png";
constexpr const char* kEntryPictures = "res/";

}  // namespace

bool WorldBossEntryPanel::init() {
  if (!initFramed(Lang::get("view", "world_boss", "label", "title"), kEntryLayout)) return false;
  setBgSrc(kEntryBackground);
  onClick("btn_guide", [] {
    worldBoss().calcGuideBoss();
    WorldBossGuide::Show();
  });
  onClick("btn_rule", [] { WorldBossRewardRule::Show(); });
  onClick("btn_fight", [] {
    // The model decides at the click; when it says no, its own text tells the player why.
    if (worldBoss().doEnter()) {
      ViewMgr::getInstance()->showScene(SceneType::WorldBoss);
    } else {
      ToastView::Toast(worldBoss().getCommonTips());
    }
  });
  // The hall asks the server in; a refusal reaches the entry too, should it still be open.
  onRefusal(eMessageActivity_EnterBossHall_C);
  updateUI();
  return true;
}

void WorldBossEntryPanel::updateUI() {
  const int id = activities().getActivityID();
  if (const auto* row = cfgRow<BossBossshowCfg>(id)) {
    setImage("boss_avatar", kEntryPictures + row->getArt_avatar());
    setImage("img_boss_name", kEntryPictures + row->getArt_name());
    setText("text_boss_desc", row->getDescription());
  }
  const int64_t start = TimeUtilGetHMSAbsTimeStamp(worldBoss().getLatestBossData().startTime);
  const auto now = static_cast<int64_t>(lumo::TimeUtil::getTimestamp());
  // Above 0 while the boss is still to come: a start at 1000 seen at 940 leaves 60 seconds.
  const auto remaining = static_cast<int32_t>(start - now);
  const auto* data = activities().getActivityData(id);
  const auto* boss = data ? data->entryAs<ActivityVOWorldBoss>() : nullptr;
  // Missing data or an entry of another kind gives an empty name, which is treated below as no
  // killer.
  const std::string killer = boss ? boss->getKillerName() : std::string();

  setShown("label_time", remaining > 0);
  // Hidden first; the phase branch or the end of the countdown brings it back.
  showStay(false);
  if (remaining >= 1) {
    setShown("box_killer", false);
    if (auto* clock = find<TimeLabel>("label_time")) {
      // Once the boss has come, the line says until when it stays.
      clock->setCallfuncOver([this](TimeLabel* over) {
        // The clock hides itself here, because updateUI does not run again at this moment.
        over->setVisible(false);
        showStay(true);
      });
      clock->countDownTo(static_cast<uint64_t>(start));
    }
  } else if (!killer.empty()) {
    setShown("box_killer", true);
    // A felled boss cannot be fought again, so the button is turned off while the killer's name
    // shows.
    setUsable("btn_fight", false);
    setText("text_killer_name", killer);
  } else {
    setShown("box_killer", false);
    const int phase = worldBoss().isEffectiveTime();
    // Phase 0 shows the stay line and leaves the button as it is; 1 or more turns the button off
    // and keeps the line hidden.
    if (phase >= 1) setUsable("btn_fight", false);
    showStay(phase == 0);
  }
}

void WorldBossEntryPanel::showStay(bool shown) {
  const auto* row = cfgRow<ActivityCfg>(activities().getActivityID());
  // Without the activity's row there is no end time to tell, so the line stays hidden and row is
  // not dereferenced below.
  shown = shown && row;
  setShown("box_stay", shown);
  if (!shown) return;
  const auto now = static_cast<int64_t>(lumo::TimeUtil::getTimestamp());
  // Shows the hour and minute at which the activity's window, worked out for the present moment,
  // ends.
  setText("text_stay", getFmtStrTimeHM(rules::activityWindowOn(*row, now).end));
}

}  // namespace velmora
