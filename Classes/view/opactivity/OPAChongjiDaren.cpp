/*
 * Runs two event pages that differ only in their goals: role levels or arena ranks. A static Kind
 * carries the layouts and messages of each, and its address decides which tables, requests and
 * rows are used. A page asks for the state of the goals on entering, stays hidden until the reply
 * and then loads the rows; each row reads its state from the activity model. A draw goes out from
 * the row's button, and its reply refreshes the grid and floats the rewards.
 */
#include "Classes/view/opactivity/OPAChongjiDaren.h"

#include <string>

#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/base/util/TimeUtil.h"
#include "Classes/comm/requests/Operation.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/model/dataInfo/pvp/ArenaInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/model/rules/Rewards.h"
#include "Classes/view/common/widget/button/ArtFontBtn.h"
#include "Classes/view/common/widget/label/TimeLabel.h"
#include "lumo/util/TimeUtil.h"
#include "lumo/widget/Label.h"
#include "operation.pb.h"

namespace velmora {
namespace {

/// The states of a goal in the server's reach masks; an announced event shows every goal as not yet open.
constexpr uint32_t kReady = 1, kAnnounced = 2, kDrawn = OPActivityInfo::kMaskDrawn;

std::string goalText(const std::string& key) { return Lang::get("view", "operation", "chongjidaren", key); }

// Compares addresses, not contents, so a Kind must be passed on by reference: a copy of the level
// rush's would be taken for the arena rank.
bool isLevelRush(const OPAGoalPage::Kind& kind) { return &kind == &OPAChongjiDaren::kKind; }

/// The goal at that place of the event's list, with what it gives; null when the tables lack it.
const OperationLevelCfg* levelGoal(const OperationTimeCfg& event, unsigned index) {
  const int* id = rules::elementAt(event.getParameter(), index);
  return id ? cfgRow<OperationLevelCfg>(*id) : nullptr;
}

const OperationRankCfg* rankGoal(const OperationTimeCfg& event, unsigned index) {
  const int* id = rules::elementAt(event.getParameter(), index);
  return id ? cfgRow<OperationRankCfg>(*id) : nullptr;
}

// The rewards of a goal from the table of its kind; empty when the event's list or the table lacks
// it.
std::vector<PrizeRes> rewardsOf(const OPAGoalPage::Kind& kind, const OperationTimeCfg& event, unsigned index) {
  if (isLevelRush(kind)) {
    const OperationLevelCfg* goal = levelGoal(event, index);
    return goal ? rules::rewardsOf(goal->getReward()) : std::vector<PrizeRes>{};
  }
  const OperationRankCfg* goal = rankGoal(event, index);
  return goal ? rules::rewardsOf(goal->getReward()) : std::vector<PrizeRes>{};
}

}  // namespace

// The values follow the order of Kind's fields: page layout, row layout, the message for the
// goals' state, the message for drawing.
const OPAGoalPage::Kind OPAChongjiDaren::kKind{"op_activity/chongjidaren.xml", "op_activity/chongjidarenCell.xml",
                                               eMessageOperation_GetLevelupInfo_C,
                                               eMessageOperation_DrawLevelupRewards_C};
const OPAGoalPage::Kind OPAJingjichangPaiming::kKind{
    "op_activity/jingjichangpaiming.xml", "op_activity/jingjichangpaimingCell.xml",
    eMessageOperation_GetArenaRankInfo_C, eMessageOperation_DrawArenaRankRewards_C};

// The pages.

bool OPAGoalPage::initGoals(const Kind& kind, unsigned activityId) {
  if (!initPage(kind.layout, activityId)) return false;
  // Must be set before the rows are bound, since the function that makes them reads it.
  kind_ = &kind;
  showDates();
  // The count is read from the event whenever the grid asks; an event that the tables lack has no
  // rows.
  bindRows<OPAGoalCell>([this] { return activity() ? activity()->getParameter().size() : 0; },
                        [this]() -> OPAGoalCell* {
                          if (isLevelRush(*kind_)) return OPAChongjiDarenCell::create(activityId_, 0);
                          return OPAJingjichangPaimingCell::create(activityId_, 0);
                        });
  updateArrow();
  // The pages take a reply for any event of their kind.
  onReply(kind.info, [this](CommData&) {
    // Ends the hiding that onEnter began.
    setVisible(true);
    updateGridView();
  });
  return true;
}

bool OPAChongjiDaren::init(unsigned activityId) {
  if (!initGoals(kKind, activityId)) return false;
  // The two kinds answer a draw with different message types, so each page binds its own; both end
  // in showDrawn.
  onReply<msg::operation::MessageDrawLevelupRewardsResponse>(kKind.draw,
                                                             [this](const auto& reply) { showDrawn(reply.index()); });
  return true;
}

bool OPAJingjichangPaiming::init(unsigned activityId) {
  if (!initGoals(kKind, activityId)) return false;
  onReply<msg::operation::MessageDrawArenaRankRewardsResponse>(kKind.draw,
                                                               [this](const auto& reply) { showDrawn(reply.index()); });
  return true;
}

// An announced event needs no word from the server, because its rows show every goal as announced;
// it is filled at once. Otherwise the page hides and asks.
void OPAGoalPage::onEnter() {
  OPAProtocol::onEnter();
  if (isForecast()) {
    updateGridView();
    return;
  }
  setVisible(false);
  askGoals();
}

void OPAGoalPage::askGoals() {
  // Copied so that the request, which may be sent again after a lost connection, carries the id
  // itself and not the page.
  const unsigned activityId = activityId_;
  if (kind_ == &OPAChongjiDaren::kKind) {
    ask([activityId] { return requests::getLevelRushGoals(activityId); });
  } else {
    ask([activityId] { return requests::getArenaRankGoals(activityId); });
  }
}

void OPAGoalPage::updateGridView() {
  updateCountdown();
  grid_.load();
  updateArrow();
}

// The title tells the award time from the running event; the countdown goes to the closing time in
// both.
void OPAGoalPage::updateCountdown() {
  const OperationTimeCfg* event = activity();
  if (!event) return;
  const bool awarding = opActivities().isInAwardTime(activityId_);
  setText("text_time_title", Lang::get("view", "operation", "label", awarding ? "award_cooltime" : "opa_cooltime"));
  if (auto* countdown = find<TimeLabel>("text_time")) {
    countdown->setVisible(true);
    // A negative time is raised to 0 before the cast: -1 would turn into the largest unsigned
    // number, an end that never comes.
    countdown->countDownTo(static_cast<uint64_t>(std::max<int64_t>(TimeUtilGetTimeStamp(event->getClose_time()), 0)));
  }
}

// Refreshes the rows first, so that the drawn goal shows its mark, then floats what it gave.
void OPAGoalPage::showDrawn(uint32_t index) {
  grid_.fresh();
  // A reply for another event of this kind may name a place that this one lacks.
  if (const OperationTimeCfg* event = activity(); event && index < event->getParameter().size()) {
    opa::floatRewards(rewardsOf(*kind_, *event, index));
  }
}

// The rows.

bool OPAChongjiDarenCell::init(unsigned activityId, int /*index*/) {
  // The index is not used: a row learns its place from updateCell.
  return OPAGoalCell::init(OPAChongjiDaren::kKind, activityId);
}

bool OPAJingjichangPaimingCell::init(unsigned activityId, int /*index*/) {
  return OPAGoalCell::init(OPAJingjichangPaiming::kKind, activityId);
}

bool OPAGoalCell::init(const OPAGoalPage::Kind& kind, unsigned activityId) {
  if (!initWithLxml(kind.rowLayout)) return false;
  // Only the address is kept, which holds because the kinds passed in are static.
  kind_ = &kind;
  activityId_ = activityId;
  return true;
}

// Fills the row for one goal and binds its button to the state found now; a later refresh binds it
// anew.
void OPAGoalCell::updateCell(unsigned index) {
  const OperationTimeCfg* event = cfgRow<OperationTimeCfg>(static_cast<int>(activityId_));
  if (!event) return;
  const int* goalId = rules::elementAt(event->getParameter(), index);
  // The goal must be in the event's list and in the table of its kind. showGoal uses the table row
  // without a check and relies on this.
  const bool known =
      goalId && (isLevelRush(*kind_) ? levelGoal(*event, index) != nullptr : rankGoal(*event, index) != nullptr);
  // A goal that the tables lack shows nothing and cannot be drawn.
  setShown("hbox_item", known);
  setShown("btn", known);
  setShown("img_complete", false);
  if (!known) return;

  // While the event is only announced, the server's mask is not consulted.
  const uint32_t state = opActivities().isInForecastTime(activityId_)
                             ? kAnnounced
                             : opActivities().getChongjiDarenReceiveMask(activityId_, index);
  showGoal(*goalId, state);
  opa::showRewardStrip(*this, rewardsOf(*kind_, *event, index));

  if (auto* button = find<ArtFontBtn>("btn")) {
    // The state's number is itself the key of the button's text: a ready goal looks up "1", an
    // announced one "2".
    button->setText(goalText(std::to_string(state)));
    if (state == kReady) button->setBtnType(ArtFontBtn::BtnType::OrangeSmall);
    button->setEnabled(state == kReady);
  }
  const unsigned activityId = activityId_;
  const MsgID draw = kind_->draw;
  // Holds copies and not the row, so the click draws the goal this fill showed. Only a ready goal
  // sends a request, and the draw message tells which.
  onClick("btn", [state, activityId, index, draw] {
    if (state != kReady) return;
    if (draw == eMessageOperation_DrawLevelupRewards_C) {
      requests::drawLevelRushGoal(activityId, index);
    } else {
      requests::drawArenaRankGoal(activityId, index);
    }
  });
  // A drawn goal swaps its button for the mark of completion, and a level goal also drops its
  // progress.
  const bool drawn = state == kDrawn;
  setShown("btn", !drawn);
  setShown("img_complete", drawn);
  if (isLevelRush(*kind_)) setShown("text_num", !drawn);
}

// Needs a goal that the table of this kind holds; updateCell makes sure of it before the call.
void OPAGoalCell::showGoal(int goalId, uint32_t state) {
  if (isLevelRush(*kind_)) {
    const OperationLevelCfg* goal = cfgRow<OperationLevelCfg>(goalId);
    setText("text_level", goal->getLevel());
    // The player's level against the goal's: at level 37, a goal of 40 reads "37/40".
    setText("text_num", formatText("%d/%d", static_cast<int>(player().getLv()), goal->getLevel()));
    setTextColor("text_num", state == kReady ? opa::kReadyColour : engine::Color::kWhite);
    return;
  }
  const OperationRankCfg* goal = cfgRow<OperationRankCfg>(goalId);
  // The table gives one rank for the whole ladder; the row shows it as a group and a place within
  // that group.
  const rules::GroupRank place = arena().convertRank2GroupRank(static_cast<uint32_t>(goal->getRank()));
  setText("text_rank", formatText(goalText("arena_rank"), place.groupName, static_cast<int>(place.groupRank)));
}

}  // namespace velmora
