/*
 * Turns a feature id or a task row into a screen. A task goes through up to three stages, the walk
 * to its NPC, its dialogue and its feature, and each stage starts the next through a callback. The
 * callbacks carry the task id and select the task again before going on, since another task may
 * have been chosen in the meantime. All jumps end in `jumpOperation`, which first checks that the
 * feature is open.
 */
#include "Classes/app/TaskMgr.h"

#include <map>
#include <utility>

#include "Classes/app/ViewMgr.h"
#include "Classes/app/ViewRoles.h"
#include "Classes/app/guide/DialogueMgr.h"
#include "Classes/base/Lang.h"
#include "Classes/comm/requests/Scene.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/DailyRecords.h"
#include "Classes/model/dataInfo/daily/TaskInfo.h"
#include "Classes/model/dataInfo/role/OpenFuncInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/dataInfo/story/StoryInfo.h"
#include "Classes/view/common/ViewScene.h"
#include "Classes/view/common/popup/ToastView.h"

namespace velmora {
namespace {

constexpr const char* kTaskIdKey = "taskID";
constexpr int kDefaultShop = 2;

// The values go to the equipment panel as its "type" argument and count up from 1, so Inset is 4
// and TreasureAwaken is 6. A tab inserted in the middle would shift those after it.
enum class WorkshopTab { Enhance = 1, Upgrade, Extra, Inset, TreasureUpgrade, TreasureAwaken };

struct PanelJump {
  PanelType panel;
  Value argument = {};
};

PanelJump workshop(WorkshopTab tab) {
  return {PanelType::Equip, ValueMap{{"heroid", 0}, {"itemid", 0}, {"type", tab}}};
}

/// The features that are simply a panel.
const std::map<ViewFunc, PanelJump>& panelJumps() {
  static const std::map<ViewFunc, PanelJump> jumps{
      {ViewFunc::Hero, {PanelType::Hero}},
      {ViewFunc::HeroEvolve, {PanelType::Hero}},
      {ViewFunc::HeroStar, {PanelType::Hero}},
      {ViewFunc::HeroGrowth, {PanelType::Hero}},
      {ViewFunc::HeroSkill, {PanelType::Hero}},
      {ViewFunc::Bag, {PanelType::Bag}},
      {ViewFunc::Formation, {PanelType::Formation}},
      {ViewFunc::EquipEnhance, workshop(WorkshopTab::Enhance)},
      {ViewFunc::EquipUpgrade, workshop(WorkshopTab::Upgrade)},
      {ViewFunc::EquipExtra, workshop(WorkshopTab::Extra)},
      {ViewFunc::EquipInset, workshop(WorkshopTab::Inset)},
      {ViewFunc::Shop, {PanelType::Shop, kDefaultShop}},
      {ViewFunc::Gacha, {PanelType::Gacha}},
      {ViewFunc::Chat, {PanelType::Chat}},
      {ViewFunc::Task, {PanelType::Task}},
      {ViewFunc::ActivityStory, {PanelType::ActivityStory}},
      {ViewFunc::Tower, {PanelType::Tower}},
      {ViewFunc::Rank, {PanelType::Rank}},
      {ViewFunc::Rich, {PanelType::Rich}},
      {ViewFunc::Guard, {PanelType::Guard}},
      {ViewFunc::Mail, {PanelType::Mail}},
      {ViewFunc::Soul, {PanelType::Soul}},
      {ViewFunc::Escort, {PanelType::Escort}},
      {ViewFunc::Friends, {PanelType::Friends}},
      {ViewFunc::TreasureUpgrade, workshop(WorkshopTab::TreasureUpgrade)},
      {ViewFunc::TreasureAwaken, workshop(WorkshopTab::TreasureAwaken)},
      {ViewFunc::SignIn, {PanelType::SignIn}},
      {ViewFunc::SevenLogin, {PanelType::SevenLogin}},
      {ViewFunc::Teamwar, {PanelType::Teamwar}},
      {ViewFunc::OPActivity, {PanelType::OPActivity}},
      {ViewFunc::Garden, {PanelType::Garden}},
  };
  return jumps;
}

ViewMgr& views() { return *ViewMgr::getInstance(); }

void toastTip(const char* key) { ToastView::Toast(Lang::get("view", "comm", "tips", key)); }

// With {16, 1203} the level 1203 is opened if the player has reached it, else a toast is shown.
// Without parameters, or with a list of any length but two, the story scene opens at the latest
// chapter.
void jumpToStory(ChapterType type, const std::vector<int>* params) {
  if (!params || params->size() != 2) {
    story().doUseLatestChapter();
    views().showScene(SceneType::Story, ValueMap{{"chaptertype", type}});
  } else if (const int level = params->back(); story().hasOpened(static_cast<uint32_t>(level))) {
    views().showPanel(PanelType::Level, level);
  } else {
    toastTip("no_level");
  }
}

void buyStrength() {
  std::string refusal;
  if (!account().doBuyStrenght(refusal)) ToastView::Toast(refusal);
}

}  // namespace

void TaskMgr::jumpOperation(ViewFunc feature, const std::vector<int>* params) {
  if (!features().getViewFuncIsOpen(feature)) return toastTip("no_func");

  // These features need more than a plain panel. The switch runs before the table is searched, so
  // a case here wins over a row there. A feature with neither does nothing.
  switch (feature) {
    case ViewFunc::Story: return jumpToStory(ChapterType::Normal, params);
    case ViewFunc::StoryHard: return jumpToStory(ChapterType::Elite, params);
    case ViewFunc::Exchange: return showExchangePanel();
    case ViewFunc::BuyStrength: return buyStrength();
    case ViewFunc::Arena: views().showScene(SceneType::Arena); return;
    case ViewFunc::HeroEvolve:
    case ViewFunc::HeroStar:
    case ViewFunc::HeroGrowth:
    case ViewFunc::HeroSkill: return showOwnHeroes();
    default: break;
  }
  if (const auto jump = panelJumps().find(feature); jump != panelJumps().end()) {
    views().showPanel(jump->second.panel, jump->second.argument);
  }
}

void TaskMgr::showExchangePanel() {
  // `showPanel` may return null, and the cast then gives null as well, so nothing is loaded.
  if (auto* panel = dynamic_cast<LoadablePanel*>(views().showPanel(PanelType::Exchange))) panel->load();
}

void TaskMgr::showOwnHeroes() {
  // The deed is done on a hero of the player's: the list, which puts the heroes that may be composed before them,
  // opens at the player's own.
  if (auto* list = dynamic_cast<OwnHeroesList*>(views().showPanel(PanelType::Hero))) list->showOwnHeroes();
}

void TaskMgr::gotoInterface(const std::vector<int>& params) {
  // An empty list, a leading 0 or more than two numbers means no jump. {12} opens the shop; {12,
  // 5} does the same, as only the story features read the second number.
  if (params.empty() || params.size() > 2 || params.front() == 0) return;
  jumpOperation(static_cast<ViewFunc>(params.front()), &params);
}

void TaskMgr::gotoFunc(uint32_t taskId) {
  const TaskCfg* task = selectTask(taskId);
  if (!task) return;

  // A task without an NPC needs an interface to do anything: its dialogue is not played when the
  // interface list is empty.
  if (task->getNpc() == 0) {
    if (!task->getInterface().empty()) talkOrJump(*task);
  } else if (auto* town = dynamic_cast<NpcWalker*>(views().getRunningScene())) {
    // The walk takes time, so the task id travels in the argument and comes back to
    // `gotoNpcCallBack`. The lambda captures nothing and fetches the instance when it runs.
    town->gotoNPC(task->getNpc(), ValueMap{{kTaskIdKey, taskId}},
                  [](uint32_t npcId, const Value& argument) { getInstance()->gotoNpcCallBack(npcId, argument); });
  } else {
    // The running scene has no NPCs to walk to, so the walk and the dialogue are both left out and
    // the feature opens directly.
    gotoInterface(task->getInterface());
  }
}

void TaskMgr::gotoNpcCallBack(uint32_t npcId, const Value& argument) {
  // The server is told of the talk even when the task id has no row.
  requests::talkToNpc(npcId);
  if (const TaskCfg* task = selectTask(argument.get(kTaskIdKey).asUnsigned())) talkOrJump(*task);
}

bool TaskMgr::talkTo(uint32_t npcId) {
  requests::talkToNpc(npcId);
  // The first unfinished quest for this NPC wins, and later ones are not looked at. It counts as
  // found even if it has no dialogue. `currentTaskId_` stays as it was.
  for (const TaskVO* quest : quests().getAchievementList()) {
    const TaskCfg* row = quest->getCfg();
    if (!row || quest->isComplete() || std::cmp_not_equal(row->getNpc(), npcId)) continue;
    // The player came to talk, not to be sent on: the quest's dialogue plays, and its feature waits for its button.
    if (!row->getStory().empty()) {
      // The null callback is what keeps the feature from opening by itself here, unlike in
      // `talkOrJump`.
      DialogueMgr::getInstance()->showDialogue(row->getStory().front(), row->getId(), nullptr, -1, true, true);
    }
    return true;
  }
  return false;
}

void TaskMgr::talkOrJump(const TaskCfg& task) {
  if (task.getStory().empty()) return gotoInterface(task.getInterface());
  // Runs after the dialogue and selects the task by the id it is given, because `currentTaskId_`
  // may have changed while the dialogue was on screen.
  const auto afterwards = [](int taskId) { getInstance()->gotoStoryCallBack(taskId); };
  // A dialogue plays once; when it has, the task leads on at once.
  if (!DialogueMgr::getInstance()->showDialogue(task.getStory().front(), task.getId(), afterwards, -1, true, true)) {
    gotoInterface(task.getInterface());
  }
}

void TaskMgr::gotoStoryCallBack(int taskId) {
  selectTask(static_cast<uint32_t>(taskId));
  dialogueCallBack();
}

void TaskMgr::dialogueCallBack(int) {
  // The row is looked up afresh by id, and an id without a row makes no jump.
  if (const TaskCfg* task = cfgRow<TaskCfg>(currentTaskId_)) gotoInterface(task->getInterface());
}

const TaskCfg* TaskMgr::selectTask(uint32_t taskId) {
  // The id is kept even when no row is found, so a later `dialogueCallBack` does not fall back on
  // the task before it.
  currentTaskId_ = taskId;
  return cfgRow<TaskCfg>(taskId);
}

}  // namespace velmora
