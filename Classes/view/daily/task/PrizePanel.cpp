/*
 * Sets up the panel once, in init, from the day's activity points and the bits of the stages
 * already drawn. The stage gives the points it needs, and these in turn are the key of the table
 * row that holds its prizes.
 */
#include "Classes/view/daily/task/PrizePanel.h"

#include "Classes/app/Lang.h"
#include "Classes/app/util/Format.h"
#include "Classes/comm/requests/Quest.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/CfgUtil.h"
#include "Classes/config/records/DailyRecords.h"
#include "Classes/model/dataInfo/daily/TaskInfo.h"
#include "Classes/model/rules/QuestRules.h"
#include "Classes/view/common/reward/PrizeList.h"

namespace velmora {
namespace {

constexpr int kPrizeIconSize = 86;
constexpr float kPrizeGap = 8;
/// From this many prizes on, the row fills the list's full width and scrolls.
constexpr size_t kPrizesInView = 5;
constexpr float kFullWidth = 444;

}  // namespace

bool PrizePanel::init(int stage) {
  if (!initFramed("task/task_prize.xml")) return false;
  // The stages are counted from 1 here and from 0 by the server. There is no other stage to show or draw.
  if (stage < 1 || std::cmp_greater(stage, rules::kActivityStagePoints.size())) return false;
  const auto index = static_cast<uint32_t>(stage - 1);
  const uint32_t needed = rules::activityStagePoints(index);
  // A negative value would turn into a huge unsigned one and reach every stage, so it is raised to
  // 0 first.
  const auto points = static_cast<uint32_t>(std::max(quests().getActivity(), 0));
  const uint32_t drawn = quests().getDayStatus();

  // A stage without a row still opens the panel, with an empty list of prizes.
  const TaskValue_rewardCfg* row = needed > 0 ? cfgRow<TaskValue_rewardCfg>(static_cast<int>(needed)) : nullptr;
  const PrizeList::Triples prizes = row ? CfgUtil::readIntList2(row->getReward()) : PrizeList::Triples{};
  if (lumo::Widget* list = find("prize_list")) {
    PrizeList* row_of_icons = PrizeList::create(kPrizeIconSize, true, false, PrizeList::Direction::Horizontal);
    if (!row_of_icons) return false;
    row_of_icons->ignoreAnchorPointForPosition(true);
    row_of_icons->setData(prizes);
    row_of_icons->setGap(kPrizeGap);
    list->addChild(row_of_icons);
    // The row's width is read after its data and gap are set, since it depends on them.
    list->setWidth(prizes.size() < kPrizesInView ? row_of_icons->getContentSize().width : kFullWidth);
  }

  // All four are hidden first, so each branch below needs to show just its own.
  for (const char* id : {"img_received", "label_tips", "btn_get", "btn_close"}) setShown(id, false);
  if (points < needed) {
    setShown("btn_close", true);
    setShown("label_tips", true);
    setText("label_tips", formatText(Lang::get("view", "task", "label", "cannot_ative_tips"), needed));
  } else if ((drawn & rules::activityStageBit(index)) != 0) {
    setShown("img_received", true);
  } else {
    setShown("btn_get", true);
    onClick("btn_get", [this, index] {
      // The request takes the index counted from 0, so stage 1 sends 0. The panel then closes
      // without waiting for an answer.
      requests::drawDailyRewards(index);
      hide();
    });
  }
  return true;
}

}  // namespace velmora
