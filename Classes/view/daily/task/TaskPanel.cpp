#include "Classes/view/daily/task/TaskPanel.h"

#include <array>

#include "Classes/app/Lang.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/comm/CommData.h"
#include "Classes/comm/SocketComm.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/CfgUtil.h"
#include "Classes/config/records/DailyRecords.h"
#include "Classes/model/dataInfo/daily/TaskInfo.h"
#include "Classes/model/rules/QuestRules.h"
#include "Classes/model/rules/Rewards.h"
#include "Classes/view/common/popup/BubbleView.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/reward/CommonBoxGetPanel.h"
#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/common/widget/tab/TabMenuGroup.h"
#include "Classes/view/daily/task/PrizePanel.h"
#include "Classes/view/daily/task/TaskItem.h"
#include "Classes/view/story/Guides.h"
#include "lumo/widget/ProgressTimer.h"

namespace velmora {
namespace {

/// The height of the title bar, above the content.
constexpr float kHeaderHeight = 70;

constexpr float kFirstBubbleDelay = 0.1f;
constexpr float kLaterBubbleDelay = 0.4f;
constexpr float kBubbleSeconds = 2.0f;

/// The glow of each stage, named by its points.
constexpr std::array<const char*, rules::kActivityStagePoints.size()> kGlows = {"upgrade_40", "upgrade_60",
                                                                                "upgrade_80", "upgrade_100"};

std::string closedBox(size_t stage) { return "prize" + std::to_string(stage + 1); }
/// The grid's rows and height on each tab: the daily tab keeps the band of activity points beneath it.
constexpr uint16_t kDailyRows = 4;
constexpr uint16_t kAchievementRows = 5;
constexpr float kDailyGridHeight = 424;
constexpr float kAchievementGridHeight = 536;

std::string openBox(size_t stage) { return "open_prize" + std::to_string(stage + 1); }

}  // namespace

bool TaskPanel::init() {
  if (!initFramed(Lang::get("view", "title", "label", "task"))) return false;
  body_ = Layout("task/task.xml");
  lumo::Widget* root = body_.getRoot();
  menu_ = body_.find<TabMenuGroup>("menu");
  if (!root || !menu_ || !body_.find<lumo::GridView>("grid_view")) return false;

  const Size size = getContentSize();
  root->ignoreAnchorPointForPosition(false);
  root->setPosition(size.width * 0.5f, (size.height - kHeaderHeight) * 0.5f);
  addChild(root);

  grid_ = GridBinder(body_, "grid_view");
  grid_.cells<TaskItem>([this] { return numberOfCell(); },
                        [] { return TaskItem::create(0, TaskItem::Type::Achievement); },
                        [this](TaskItem& cell, unsigned index) { fillCell(cell, index); });
  // A guide points at the rows where they first lie.
  const NewbieMgr& guides = *NewbieMgr::getInstance();
  grid_.get()->setScrollEnabled(!(guides.getNewbieId() >= 1 && guides.getNewbieEnd() == NewbieMgr::kStarted));

  for (size_t stage = 0; stage < kGlows.size(); ++stage) {
    if (lumo::Widget* box = body_.find(closedBox(stage))) {
      box->setTouchEnabled(true);
      box->setTouchCallfunc([this, stage](lumo::Widget* widget, lumo::TouchType type) {
        openPrize(widget, type, static_cast<int>(stage) + 1);
      });
    }
  }
  menu_->setCallfunc([this](TabMenuGroup* group, int index) {
    group->setTabOn(index);
    tab_ = index;
    changMenu();
  });
  menu_->setTabOn(kAchievements);
  return true;
}

void TaskPanel::onEnter() {
  BasePanel::onEnter();
  setReceiveSocketData(true);
  if (quests().getPullList()) {
    updteTips();
    changMenu();
  } else {
    SocketComm::getInstance()->send(eMessageQuest_GetQuestList_C, true);
  }
}

void TaskPanel::onExit() {
  setReceiveSocketData(false);
  BasePanel::onExit();
}

void TaskPanel::onFocus() {
  BasePanel::onFocus();
  guide::complete(guide::kQuests, 1);
}

void TaskPanel::updteTips() {
  menu_->setRedTips(kAchievements, quests().isDoneAchievementTask());
  menu_->setRedTips(kDaily, quests().isDoneDayTask());
}

size_t TaskPanel::numberOfCell() const {
  switch (tab_) {
    case kAchievements: return quests().getAchievementList().size();
    case kDaily: return quests().getDailyList().size() + quests().getDoneList().size();
    default: return 0;
  }
}

void TaskPanel::fillCell(TaskItem& cell, unsigned index) {
  const TaskInfo& model = quests();
  if (tab_ == kAchievements) {
    cell.updateInfo(model.getAchievementList().at(index)->getQuestID(), TaskItem::Type::Achievement);
  } else if (index < model.getDailyList().size()) {
    cell.updateInfo(model.getDailyList().at(index)->getQuestID(), TaskItem::Type::Daily);
  } else {
    cell.updateInfo(model.getDoneList().at(index - model.getDailyList().size()), TaskItem::Type::HandedIn);
  }
  cell.setCallback([this](engine::Node* button) { handlerBack(button); });
}

void TaskPanel::changMenu() {
  body_.setShown("box_activity", tab_ == kDaily);
  // The achievements have no activity points beneath them, and their rows run down to the frame's foot.
  if (lumo::GridView* grid = grid_.get()) {
    grid->setRowCnt(tab_ == kDaily ? kDailyRows : kAchievementRows);
    grid->setHeight(tab_ == kDaily ? kDailyGridHeight : kAchievementGridHeight);
  }
  if (tab_ == kDaily) drawActivity();
  grid_.load();
  if (isGuideRunning(guide::kQuests) && NewbieMgr::getInstance()->getNewbieStep() <= 1) guide::show(guide::kQuests, 2);
}

void TaskPanel::drawActivity() {
  const int points = quests().getActivity();
  const int shown = std::min(points, static_cast<int>(rules::kActivityPointsShown));
  body_.setShown("process_bar", points > 0);
  if (auto* bar = body_.find<lumo::ProgressTimer>("process_bar"); bar && points > 0) {
    bar->setPercentage(static_cast<float>(shown), 0);
  }
  body_.setText("open_activity", shown);

  const uint32_t drawn = quests().getDayStatus();
  for (size_t stage = 0; stage < kGlows.size(); ++stage) {
    const auto index = static_cast<uint32_t>(stage);
    const bool isDrawn = (drawn & rules::activityStageBit(index)) != 0;
    body_.setShown(closedBox(stage), !isDrawn);
    body_.setShown(openBox(stage), isDrawn);
    auto* glow = body_.find<Armature>(kGlows[stage]);
    if (!glow) continue;
    const bool glows = !isDrawn && std::cmp_greater_equal(shown, rules::activityStagePoints(index));
    glow->setVisible(glows);
    if (glows) glow->play("ItemUpgrade");
  }
}

void TaskPanel::openPrize(lumo::Widget*, lumo::TouchType type, int stage) {
  if (type != lumo::TouchType::Click) return;
  if (PrizePanel* popup = PrizePanel::create(ValueMap{{"type", stage}})) popup->show();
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
  float delay = kFirstBubbleDelay;
  for (const std::vector<int>& entry : CfgUtil::readIntList2(reward)) {
    if (entry.size() < 3) continue;
    const auto type = static_cast<BubbleInfo::Type>(entry[0]);
    if (type != BubbleInfo::Type::Property && type != BubbleInfo::Type::Item) continue;
    BubbleView::bubble(type, static_cast<uint32_t>(entry[1]), entry[2], delay, kBubbleSeconds);
    delay = kLaterBubbleDelay;
  }
}

void TaskPanel::callTips(float seconds, const std::string& text) { ToastView::Toast(text, seconds); }

void TaskPanel::showDrawnPrizes(uint32_t stage) {
  const uint32_t points = rules::activityStagePoints(stage);
  const TaskValue_rewardCfg* row = points > 0 ? cfgRow<TaskValue_rewardCfg>(static_cast<int>(points)) : nullptr;
  if (!row) return;  // a stage without a prize row shows nothing
  if (CommonBoxGetPanel* popup = CommonBoxGetPanel::create()) {
    popup->loadData(rules::readRewards(row->getReward()));
    ViewMgr::getInstance()->showPanel(popup);
  }
}

void TaskPanel::onSocketData(CommData* data) {
  const MsgID id = data->getMsgId();
  if (id < eMessageQuest_GetQuestList_C || id > eMessageQuest_DrawDailyRewards_S) return;
  if (data->getErrorCode() != 0) callTips(1, CfgMgr::getInstance()->getErrorcodeDesc(data->getErrorCode()));

  switch (id) {
    case eMessageQuest_SubmitQuest_S: {
      const ValueMap* result = data->getUserData<ValueMap>();
      const int questId = result ? engine::valueAt(*result, "taskID").asInt() : 0;
      if (const TaskCfg* row = cfgRow<TaskCfg>(questId)) showGetPrize(row->getReward());
      guide::advance(guide::kQuests, 3);
      break;
    }
    case eMessageQuest_DrawDailyRewards_S: {
      const ValueMap* result = data->getUserData<ValueMap>();
      if (result) showDrawnPrizes(engine::valueAt(*result, "stage").asUnsigned());
      break;
    }
    case eMessageQuest_GetQuestList_C:
    case eMessageQuest_DailyQuestList_S:
    case eMessageQuest_AchievementList_S:
    case eMessageQuest_AcceptQuest_S:
    case eMessageQuest_QuestProgress_S:
    case eMessageQuest_SubmitQuest_C:
    case eMessageQuest_DrawDailyRewards_C: break;
    default: return;
  }
  updteTips();
  changMenu();
}

}  // namespace velmora
