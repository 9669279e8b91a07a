/*
 * Lists the reward mails of the selected boss's level in a vertical grid. The mails are found
 * through the selected activity's entry and its boss level, and each row follows its mail to a
 * pack whose contents become icons. Row 0 is the last blow's reward and the later rows are the
 * damage places, so a row's index is also its place.
 */
#include "Classes/view/worldboss/WorldBossRewardRule.h"

#include <string>
#include <vector>

#include "Classes/app/Lang.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/app/util/Format.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/DailyRecords.h"
#include "Classes/config/records/ItemRecords.h"
#include "Classes/model/dataInfo/modes/ActivityInfo.h"
#include "Classes/model/dataInfo/modes/WorldBossInfo.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/view/common/reward/RewardViews.h"
#include "lumo/widget/Box.h"
#include "lumo/widget/GridView.h"

namespace velmora {
namespace {

constexpr const char* kRuleLayout = "world_boss/bossRewardRule.xml";
constexpr const char* kRuleCellLayout = "world_boss/bossRewardRuleCell.xml";

/// The mails of the selected boss's level; none without its entry or beyond the table.
std::vector<int> todaysRewardMails() {
  // Looked up anew on each call, for the row count as well as for every cell, so both follow the
  // current activity data. The result is a copy, and an empty one gives a grid without rows.
  const auto* data = activities().getActivityData(activities().getActivityID());
  const auto* boss = data ? data->entryAs<ActivityVOWorldBoss>() : nullptr;
  const std::vector<int>* mails = boss ? worldBoss().getBossReward(boss->getBossLevel()) : nullptr;
  return mails ? *mails : std::vector<int>();
}

std::string placeText(const std::string& key) { return Lang::get("view", "world_boss", "rank", key); }

}  // namespace

void WorldBossRewardRule::Show() {
  if (WorldBossRewardRule* popup = create()) ViewMgr::getInstance()->showPanel(popup);
}

bool WorldBossRewardRule::init() {
  if (!initPopup(kRuleLayout)) return false;
  grid_ = GridBinder(*this, "grid_view");
  if (lumo::GridView* grid = grid_.get()) grid->setScrollDirection(lumo::ScrollDirection::Vertical);
  grid_
      .cells<WorldBossRewardRuleCell>(
          [] { return todaysRewardMails().size(); },
          [](WorldBossRewardRuleCell& cell, unsigned i) { cell.updateCell(static_cast<int>(i)); })
      .load();
  return true;
}

bool WorldBossRewardRuleCell::init() { return initWithLxml(kRuleCellLayout); }

void WorldBossRewardRuleCell::updateCell(int index) {
  const std::vector<int> mails = todaysRewardMails();
  // elementAt() serves as the bounds check here; only an index that passes it is used on the
  // vector.
  const auto* mail = rules::elementAt(mails, index) ? cfgRow<MailCfg>(mails[static_cast<size_t>(index)]) : nullptr;
  const auto* pack = mail ? cfgRow<PackCfg>(mail->getReward()) : nullptr;
  setShown("box_kill", index == 0);
  setShown("box_rank", index != 0);
  // The index itself is the place: row 3 takes the text under the key "3" and puts it into the
  // "rank" format.
  if (index != 0) setText("text_rank", formatText(placeText("rank"), placeText(std::to_string(index))));
  auto* icons = find<lumo::BaseBox>("hbox_reward");
  if (!icons) return;
  // Old icons go before the pack is checked, so a cell that is filled again with a missing mail or
  // pack ends up empty instead of showing another row's rewards.
  icons->removeAllWidget();
  if (!pack) return;
  for (const std::vector<int>& content : pack->getContent()) {
    // Three numbers are read from each content, the first as the resource type, so shorter ones
    // are skipped to stay inside the vector.
    if (content.size() < 3) continue;
    const PrizeRes reward{static_cast<CommonResourceType>(content[0]), static_cast<uint32_t>(content[1]),
                          static_cast<uint32_t>(content[2])};
    if (lumo::Widget* icon = makeRewardIcon(reward, {.size = IconSize::Medium})) icons->addWidget(icon);
  }
}

}  // namespace velmora
