/*
 * Draws the quest screen from the quest model. Replies, notices and refusals lead to the same two
 * steps: updteTips sets the red dots, then changMenu sizes the grid for the selected tab, draws
 * the activity boxes on the daily tab and reloads the rows. The panel keeps no copy of the quests;
 * numberOfCell, questAt and fillCell work from a row index and the model's lists, so the three
 * must agree on the order of those lists. init has to bind the grid and the tabs before a redraw
 * can run.
 */
#include "Classes/view/daily/task/TaskPanel.h"

#include <array>

#include "Classes/app/ViewMgr.h"
#include "Classes/app/guide/Guides.h"
#include "Classes/base/Lang.h"
#include "Classes/comm/CommData.h"
#include "Classes/comm/requests/Quest.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/CfgUtil.h"
#include "Classes/config/records/DailyRecords.h"
#include "Classes/model/dataInfo/daily/TaskInfo.h"
#include "Classes/model/rules/QuestRules.h"
#include "Classes/model/rules/Rewards.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/reward/CommonBoxGetPanel.h"
#include "Classes/view/common/reward/RewardViews.h"
#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/common/widget/tab/TabMenuGroup.h"
#include "Classes/view/daily/task/PrizePanel.h"
#include "Classes/view/daily/task/TaskItem.h"
#include "lumo/widget/ProgressTimer.h"
#include "quest.pb.h"

namespace velmora {
namespace {

/// The first reward of a quest floats up almost at once.
constexpr float kFirstBubbleDelay = 0.1f;

/// The glow of each stage, named by its points.
constexpr std::array<const char*, rules::kActivityStagePoints.size()> kGlows = {"upgrade_40", "upgrade_60",
                                                                                "upgrade_80", "upgrade_100"};

// Stages count from 0 in code and from 1 in the layout: stage 0 is "prize1" when closed and
// "open_prize1" when opened.
std::string closedBox(size_t stage) { return "prize" + std::to_string(stage + 1); }
/// The grid's rows and height on each tab: the daily tab keeps the band of activity points beneath it.
constexpr uint16_t kDailyRows = 4;
constexpr uint16_t kAchievementRows = 5;
// Each height goes with its row count: 424 over 4 rows is 106 a row, 536 over 5 is about 107, so a
// row has nearly the same room on both tabs.
constexpr float kDailyGridHeight = 424;
constexpr float kAchievementGridHeight = 536;

std::string openBox(size_t stage) { return "open_prize" + std::to_string(stage + 1); }

}  // namespace

bool TaskPanel::init() {
  if (!initFramedBody(Lang::get("view", "title", "label", "task"), body_, "task/task.xml")) return false;
  auto* strip = body_.find<TabMenuGroup>("menu");
  // The panel cannot work without its strip and grid, so init fails; prize boxes, the bar and the
  // glows are passed over when absent.
  if (!strip || !body_.find<lumo::GridView>("grid_view")) return false;

  grid_ = GridBinder(body_, "grid_view");
  // Cells are made with quest 0 as a placeholder and get their real quest, type and callback in
  // fillCell.
  grid_
      .cells<TaskItem>([this] { return numberOfCell(); },
                       [] { return TaskItem::create(0, TaskItem::Type::Achievement); },
                       [this](TaskItem& cell, unsigned index) { fillCell(cell, index); })
      .rowIds([this](unsigned index) { return questAt(index); });
  // A guide points at the rows where they first lie.
  const NewbieMgr& guides = *NewbieMgr::getInstance();
  grid_.get()->setScrollEnabled(!(guides.getNewbieId() >= 1 && guides.getNewbieEnd() == NewbieMgr::kStarted));

  for (size_t stage = 0; stage < kGlows.size(); ++stage) {
    if (lumo::Widget* box = body_.find(closedBox(stage))) {
      box->setTouchEnabled(true);
      // The stage is captured by value and passed on counted from 1, so the box "prize1" opens
      // stage 1.
      box->setTouchCallfunc([this, stage](lumo::Widget* widget, lumo::TouchType type) {
        openPrize(widget, type, static_cast<int>(stage) + 1);
      });
    }
  }
  // Code that depends on the tab asks getTab, which reads this host, so there is no second copy of
  // the selection to keep in step.
  tabs_ = TabHost(strip);
  tabs_.onSelect([this](int) { changMenu(); }).light(kAchievements);
  listen();
  return true;
}

void TaskPanel::listen() {
  // The message itself is not read here; the model must have taken it in before this runs, or the
  // old lists are drawn again.
  const auto redraw = [this](CommData&) {
    updteTips();
    changMenu();
  };
  for (const MsgID list : {eMessageQuest_GetQuestList_C, eMessageQuest_DailyQuestList_S, eMessageQuest_AcceptQuest_S,
                           eMessageQuest_QuestProgress_S}) {
    onReply(list, redraw);
  }
  onNotice(eMessageQuest_AchievementList_S, redraw);
  onReply<msg::quest::MessageSubmitQuestResponse>(eMessageQuest_SubmitQuest_S, [this](const auto& reply) {
    // The reward comes from the quest's table row, not from the reply. Without a row nothing
    // floats up, but the guide and the redraw still go on.
    if (const TaskCfg* row = cfgRow<TaskCfg>(static_cast<int>(reply.questid()))) showGetPrize(row->getReward());
    guide::advance(guide::kQuests, 3);
    updteTips();
    changMenu();
  });
  onReply<msg::quest::MessageDrawDailyQuestRewardsResponse>(eMessageQuest_DrawDailyRewards_S,
                                                            [this](const auto& reply) {
                                                              showDrawnPrizes(reply.stage());
                                                              updteTips();
                                                              changMenu();
                                                            });
  // A refusal shows briefly, and the lists are drawn again.
  for (const MsgID request :
       {eMessageQuest_GetQuestList_C, eMessageQuest_SubmitQuest_C, eMessageQuest_DrawDailyRewards_C}) {
    onRefusal(request, [this](CommData& data) {
      // A lost connection brings no toast, yet the redraw below happens either way.
      if (!data.isConnectionLost()) callTips(1, CfgMgr::getInstance()->getErrorcodeDesc(data.getErrorCode()));
      updteTips();
      changMenu();
    });
  }
}

void TaskPanel::onEnter() {
  BasePanel::onEnter();
  if (quests().getPullList()) {
    updteTips();
    changMenu();
  } else {
    // The answer comes back through the handlers set in listen, which draw the lists.
    ask([] { return requests::getQuestList(); });
  }
}

void TaskPanel::onFocus() {
  BasePanel::onFocus();
  guide::complete(guide::kQuests, 1);
}

// Both dots are set on every call, whichever tab is open, so this also clears a dot that no longer
// applies.
void TaskPanel::updteTips() {
  tabs_.setRedDot(kAchievements, quests().isDoneAchievementTask());
  tabs_.setRedDot(kDaily, quests().isDoneDayTask());
}

size_t TaskPanel::numberOfCell() const {
  switch (getTab()) {
    case kAchievements: return quests().getAchievementList().size();
    case kDaily: return quests().getDailyList().size() + quests().getDoneList().size();
    default: return 0;
  }
}

// With 3 quests in the daily list and 2 in the done list, rows 0 to 2 come from the first and row
// 4 is entry 1 of the second. The done list holds plain ids, not quest objects. The index must be
// below numberOfCell().
uint32_t TaskPanel::questAt(unsigned index) const {
  const TaskInfo& model = quests();
  if (getTab() == kAchievements) return model.getAchievementList().at(index)->getQuestID();
  if (index < model.getDailyList().size()) return model.getDailyList().at(index)->getQuestID();
  return model.getDoneList().at(index - model.getDailyList().size());
}

void TaskPanel::fillCell(TaskItem& cell, unsigned index) {
  const TaskInfo& model = quests();
  // The split matches questAt: an index at or past the end of the daily list is a quest handed in.
  const TaskItem::Type type = getTab() == kAchievements             ? TaskItem::Type::Achievement
                              : index < model.getDailyList().size() ? TaskItem::Type::Daily
                                                                    : TaskItem::Type::HandedIn;
  cell.updateInfo(questAt(index), type);
  cell.setCallback([this](engine::Node* button) { handlerBack(button); });
}

void TaskPanel::changMenu() {
  body_.setShown("box_activity", getTab() == kDaily);
  // The achievements have no activity points beneath them, and their rows run down to the frame's foot.
  if (lumo::GridView* grid = grid_.get()) {
    grid->setRowCnt(getTab() == kDaily ? kDailyRows : kAchievementRows);
    grid->setHeight(getTab() == kDaily ? kDailyGridHeight : kAchievementGridHeight);
  }
  if (getTab() == kDaily) drawActivity();
  grid_.load();
  // Step 2 is shown only while the guide stands at step 1 or earlier, so later redraws do not
  // bring it back.
  if (isGuideRunning(guide::kQuests) && NewbieMgr::getInstance()->getNewbieStep() <= 1) guide::show(guide::kQuests, 2);
}

void TaskPanel::drawActivity() {
  const int points = quests().getActivity();
  // The capped number feeds the bar, the text and the glows alike.
  const int shown = std::min(points, static_cast<int>(rules::kActivityPointsShown));
  body_.setShown("process_bar", points > 0);
  if (auto* bar = body_.find<lumo::ProgressTimer>("process_bar"); bar && points > 0) {
    // The points serve as the percentage, so 60 points give 60. With no points the bar is hidden
    // and its old value stays unseen.
    bar->setPercentage(static_cast<float>(shown), 0);
  }
  body_.setText("open_activity", shown);

  const uint32_t drawn = quests().getDayStatus();
  for (size_t stage = 0; stage < kGlows.size(); ++stage) {
    const auto index = static_cast<uint32_t>(stage);
    // The day status holds one bit per stage, set once that stage's prize is drawn.
    const bool isDrawn = (drawn & rules::activityStageBit(index)) != 0;
    body_.setShown(closedBox(stage), !isDrawn);
    body_.setShown(openBox(stage), isDrawn);
    auto* glow = body_.find<Armature>(kGlows[stage]);
    if (!glow) continue;
    // A box glows when its points are reached and its prize is still waiting. With 65 points and
    // only the 40 stage drawn, the 60 stage glows and those of 80 and 100 do not. The comparison
    // is sign-safe, so a negative count cannot pass as a large one.
    const bool glows = !isDrawn && std::cmp_greater_equal(shown, rules::activityStagePoints(index));
    glow->setVisible(glows);
    if (glows) glow->play("ItemUpgrade");
  }
}

void TaskPanel::openPrize(lumo::Widget*, lumo::TouchType type, int stage) {
  if (type != lumo::TouchType::Click) return;
  if (PrizePanel* popup = PrizePanel::create(stage)) popup->show();
}

void TaskPanel::handlerBack(engine::Node*) {
  hide();
  guide::complete(guide::kQuests, 3);
}

void TaskPanel::handlerBack() {
  guide::advance(guide::kQuests, 4);
  BasePanel::handlerBack();
}

void TaskPanel::showGetPrize(const std::string& reward) {
  std::vector<PrizeRes> shown = rules::rewardsOf(CfgUtil::readIntList2(reward));
  // Only properties and items float up; other reward types are dropped from the list.
  std::erase_if(shown, [](const PrizeRes& prize) {
    return prize.type != CommonResourceType::Property && prize.type != CommonResourceType::Item;
  });
  showRewardBubbles(shown, BubbleView::kDelay, kFirstBubbleDelay);
}

void TaskPanel::callTips(float seconds, const std::string& text) { ToastView::Toast(text, seconds); }

void TaskPanel::showDrawnPrizes(uint32_t stage) {
  // The stage is passed on unshifted, as drawActivity passes its index from 0, whereas openPrize
  // counts from 1.
  const uint32_t points = rules::activityStagePoints(stage);
  // Prize rows are keyed by points, not by stage; 0 points means no such stage and skips the
  // lookup.
  const TaskValue_rewardCfg* row = points > 0 ? cfgRow<TaskValue_rewardCfg>(static_cast<int>(points)) : nullptr;
  if (!row) return;  // a stage without a prize row shows nothing
  if (CommonBoxGetPanel* popup = CommonBoxGetPanel::create()) {
    popup->loadData(rules::readRewards(row->getReward()));
    ViewMgr::getInstance()->showPanel(popup);
  }
}

}  // namespace velmora
