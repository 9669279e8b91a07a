/*
 * Shows one quest as a list cell, with buttons to claim its reward or to go where it can be done.
 * The table row gives the texts, the reward and the goal, and the player's task gives the counter.
 * updateInfo sets everything that depends on the quest, so a cell can be handed another one, and
 * the buttons read questId_ when they are pressed.
 */
#include "Classes/view/daily/task/TaskItem.h"

#include "Classes/app/TaskMgr.h"
#include "Classes/base/Lang.h"
#include "Classes/comm/requests/Quest.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/CfgUtil.h"
#include "Classes/config/records/DailyRecords.h"
#include "Classes/model/dataInfo/daily/TaskInfo.h"
#include "Classes/model/dataInfo/story/StoryInfo.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/reward/PrizeList.h"

namespace velmora {
namespace {

/// The features of the story chapters, whose jump names a level.
constexpr int kStoryFeatures[] = {static_cast<int>(ViewFunc::Story), static_cast<int>(ViewFunc::StoryHard)};

constexpr int kRewardIconSize = 32;
constexpr float kRewardGap = 15;

bool leadsToClosedLevel(const std::vector<int>& jump) {
  // A jump is a feature followed by a level, so a jump to a story feature with level 12 is held
  // back until level 12 has opened. Lists of another length and other features pass.
  if (jump.size() != 2 || std::ranges::find(kStoryFeatures, jump[0]) == std::end(kStoryFeatures)) return false;
  return !story().hasOpened(static_cast<uint32_t>(jump[1]));
}

}  // namespace

bool TaskItem::init(uint32_t questId, Type type) {
  if (!ViewCell::init() || !initWithLxml("task/task_info.xml")) return false;
  for (const char* id : {"bg_normal", "bg_can", "bg_has", "info_name", "info_desc", "info_num", "add_item", "box_has",
                         "btn_get", "btn_goto"}) {
    // updateInfo uses the goto button without a null check, so a layout that lacks one of these
    // widgets must fail here.
    if (!findOptional(id)) return false;
  }
  onClick("btn_get", [this] { claim(); });
  updateInfo(questId, type);
  return true;
}

void TaskItem::updateInfo(uint32_t questId, Type type) {
  questId_ = questId;
  const TaskCfg* row = cfgRow<TaskCfg>(static_cast<int>(questId));
  const TaskVO* task = quests().findTask(questId);

  // The cell may still show the state of its last quest, and the branches below only turn things
  // on.
  for (const char* id : {"info_num", "box_has", "btn_get", "btn_goto", "bg_normal", "bg_has", "bg_can"}) {
    setShown(id, false);
  }
  setText("info_name", row ? row->getName() : std::string());
  setText("info_desc", row ? row->getDescription() : std::string());
  showRewards(row ? row->getReward() : std::string());
  if (!row) return;  // nothing is known of a quest that the tables lack

  // A negative goal becomes 0 before the cast, which would otherwise make it huge and out of
  // reach.
  const auto needed = static_cast<uint32_t>(std::max(row->getGoal_num(), 0));
  // The counter is capped at the goal, so 7 of 5 reads 5/5.
  if (task)
    setText("info_num", intToString(static_cast<int>(std::min(task->getCounter(), needed))) + "/" +
                            intToString(static_cast<int>(needed)));

  // The type decides this state before the task is looked at, so a quest that is handed in shows
  // its mark even without a task.
  if (type == Type::HandedIn) {
    setShown("box_has", true);
    setShown("bg_has", true);
    return;
  }
  if (!task) return;
  setShown("info_num", true);
  if (task->getCounter() < needed) {
    setShown("bg_normal", true);
    const bool leads = row->getNpc() != 0 || !row->getInterface().empty() || !row->getStory().empty();
    setShown("btn_goto", leads);
    // The handler reads questId_ at the click, so it follows the cell to its next quest.
    if (leads) find("btn_goto")->setTouchCallfunc(std::bind_front(&TaskItem::gotoFunc, this));
  } else {
    setShown("btn_get", true);
    setShown("bg_can", true);
  }
}

void TaskItem::showRewards(const std::string& rewards) {
  lumo::Widget* holder = find("add_item");
  if (!holder) return;
  // Each update adds a new list, so the one from the last update has to go first.
  holder->removeAllChildren();
  PrizeList* list = PrizeList::create(kRewardIconSize, false, true, PrizeList::Direction::Horizontal);
  if (!list) return;
  list->setData(CfgUtil::readIntList2(rewards));
  list->setGap(kRewardGap);
  list->ignoreAnchorPointForPosition(true);
  holder->addChild(list);
}

void TaskItem::claim() {
  // Both buttons go before the request is sent, so the reward cannot be claimed again from here
  // until updateInfo shows the button anew.
  setShown("btn_get", false);
  setShown("btn_goto", false);
  requests::submitQuest(questId_);
}

void TaskItem::gotoFunc(lumo::Widget* button, lumo::TouchType type) {
  if (type != lumo::TouchType::Click) return;
  const TaskCfg* row = cfgRow<TaskCfg>(static_cast<int>(questId_));
  if (!row) return;
  // This is tested at the click and not in updateInfo, as the level may have opened since the cell
  // was filled. A closed level shows a toast and skips the callback.
  if (leadsToClosedLevel(row->getInterface())) {
    ToastView::Toast(Lang::get("view", "task", "label", "not_open"));
    return;
  }
  TaskMgr::getInstance()->gotoFunc(questId_);
  if (callback_) callback_(button);
}

}  // namespace velmora
