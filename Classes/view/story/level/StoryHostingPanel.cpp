/*
 * Asks for the sweeps on entering, waits hidden, and plays the answer as a queue of small timed
 * steps. showSweeps takes the reply, buildAction flattens the rounds into steps_, and updateReward
 * hands them one at a time to perform. The steps carry no data: createBox and addReward find
 * theirs through round_ and rewardsPlaced_, so the queue must follow the order of the hosting
 * list.
 */
#include "Classes/view/story/level/StoryHostingPanel.h"

#include "Classes/base/Actions.h"
#include "Classes/base/Lang.h"
#include "Classes/base/NotifyMgr.h"
#include "Classes/comm/requests/Level.h"
#include "Classes/model/dataInfo/story/StoryInfo.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/view/common/popup/AlertView.h"
#include "Classes/view/common/reward/RewardViews.h"
#include "Classes/view/story/StoryWidgets.h"
#include "lumo/widget/Box.h"
#include "lumo/widget/ImageButton.h"
#include "lumo/widget/ListView.h"

namespace velmora {
namespace {

constexpr std::string_view kRevealKey = "updateReward";
constexpr size_t kIconsPerRow = 6;
constexpr Size kIconPitch{90, 95};

/// Null for anything but an item or a property.
lumo::Widget* createLootIcon(const PrizeRes& reward) { return makeRewardIcon(reward, {.size = IconSize::Medium}); }

}  // namespace

bool StoryHostingPanel::init(uint32_t levelId, uint32_t count) {
  levelId_ = levelId;
  times_ = count;
  if (levelId_ == 0 || times_ == 0) return false;
  if (!initPopup("story/storyHosting.xml", {.closeOutside = true})) return false;

  list_ = find<lumo::ListView>("reward_list");
  onReply(eMessageLevel_Hosting_C, [this](CommData&) { showSweeps(); });
  onRefusal(eMessageLevel_Hosting_C, [this](CommData& refusal) {
    hide();
    toastIfRefused(&refusal);
  });
  // Without the list the popup does not open, which is why the reveal uses list_ unchecked.
  return list_ != nullptr;
}

void StoryHostingPanel::onEnter() {
  ViewPanel::onEnter();
  NotifyMgr::getInstance()->pauseNotify();
  setVisible(false);
  // Sent only now, when the handlers from init are in place to take the answer or the refusal.
  requests::sweepLevel(levelId_, times_);
}

void StoryHostingPanel::onExit() {
  // Pairs with the pause in onEnter, so notices resume however the popup is closed. The manager
  // may no longer exist at this point.
  if (NotifyMgr* notices = NotifyMgr::existing()) notices->resumeNotify();
  ViewPanel::onExit();
}

void StoryHostingPanel::onShowAnimate() {
  setPosition(placeInWindow());
  setScale(0.1f);
  // The base's animation is not run, so the sequence has to report completion itself.
  runTransition(act::sequence(act::backOut(act::scaleTo(0.1f, 1)), act::call([this] { onShowComplete(); })));
}

void StoryHostingPanel::onTouchEnded(engine::Touch* touch, engine::Event* event) {
  // Touches are held back until the reveal is over, so a tap outside cannot close the popup
  // halfway.
  if (closable_) ViewPanel::onTouchEnded(touch, event);
}

void StoryHostingPanel::showSweeps() {
  if (story().getHostingList().empty()) {
    hide();
    if (story().hasHostingAbort()) showBagFullAlert();
  } else {
    setVisible(true);
    buildAction();
  }
}

// One round of seven items gives Scroll, CreateBox, six AddReward, AddBoxHeight, AddReward,
// Scroll, ShowComplete, Scroll. The box grows just before the first icon of a new row needs the
// space.
void StoryHostingPanel::buildAction() {
  using enum ActionStatus;
  // This first Scroll also sets the pace: stepDelay_ is 0 until it runs, so it goes at once and
  // the later steps wait 0.2 seconds each.
  steps_.push_back(Scroll);
  for (const StoryInfo::RoundData& round : story().getHostingList()) {
    steps_.push_back(CreateBox);
    if (round.items.empty()) steps_.push_back(ShowNullTips);
    for (size_t i = 0; i < round.items.size(); ++i) {
      if (i > 0 && i % kIconsPerRow == 0) steps_.push_back(AddBoxHeight);
      steps_.push_back(AddReward);
    }
    steps_.push_back(Scroll);
  }
  if (story().hasHostingAbort()) steps_.push_back(ShowBagFull);
  steps_.insert(steps_.end(), {ShowComplete, Scroll});
  schedule(kRevealKey, 0, [this](float seconds) { updateReward(seconds); });
}

void StoryHostingPanel::updateReward(float seconds) {
  if (nextStep_ >= steps_.size()) return unschedule(kRevealKey);
  elapsed_ += seconds;
  if (elapsed_ < stepDelay_) return;
  // Starting from zero, not carrying the rest over, limits an update to one step: a frame of half
  // a second still reveals a single icon.
  elapsed_ = 0;
  perform(steps_[nextStep_++]);
}

void StoryHostingPanel::perform(ActionStatus step) {
  switch (step) {
    case ActionStatus::CreateBox: return createBox();
    case ActionStatus::AddReward: return addReward();
    case ActionStatus::AddBoxHeight: return addBoxHeight();
    case ActionStatus::ShowNullTips: return showNullTips();
    case ActionStatus::ShowBagFull: return showBagFullAlert();
    case ActionStatus::ShowComplete: return showComplete();
    case ActionStatus::Scroll: stepDelay_ = 0.2f; return scrollToBottom();
  }
}

void StoryHostingPanel::scrollToBottom() { list_->scrollTo(lumo::ScrollView::Location::Bottom, true); }

void StoryHostingPanel::createBox() {
  // round_ starts at -1, so the first box takes round 0 and is labelled 1. It advances even if no
  // box can be built, which keeps later rounds matched to their data.
  const StoryInfo::RoundData* round = rules::elementAt(story().getHostingList(), ++round_);
  const Layout cell("story/storyHostingCell.xml");
  rewardsPlaced_ = 0;
  if (!round || !cell.getRoot()) return;

  cell.setText("text_round", round_ + 1);
  cell.setText("text_coin", round->gameCoin);
  cell.setText("text_exp", round->exp);
  // Every cell comes from the same layout, so these widgets are renamed per round, such as
  // "box_reward_0"; the later steps find the newest box by that name.
  for (const char* id : {"text_tips_null", "box_reward"}) {
    if (lumo::Widget* widget = cell.find(id)) widget->setId(roundId(id));
  }
  list_->addWidget(cell.getRoot(), roundId("box"));
  scrollToBottom();
}

void StoryHostingPanel::addReward() {
  // Counted before the checks, so a reward without an icon leaves a gap and the next ones keep
  // their places.
  const size_t place = rewardsPlaced_++;
  const StoryInfo::RoundData* round = rules::elementAt(story().getHostingList(), round_);
  const PrizeRes* reward = round ? rules::elementAt(round->items, place) : nullptr;
  lumo::Widget* box = find(roundId("box_reward"));
  if (!reward || !box) return;

  box->setVisible(true);
  lumo::Widget* icon = createLootIcon(*reward);
  if (!icon) return;
  // Place 7 falls in row 1, column 1, which puts the icon at left 90 and top 98.
  const size_t row = place / kIconsPerRow;
  icon->ignoreAnchorPointForPosition(true);
  box->addWidget(icon);
  icon->setLeft(static_cast<float>(place % kIconsPerRow) * kIconPitch.width);
  icon->setTop(static_cast<float>(row) * kIconPitch.height + 3);
  icon->setScale(1.3f);
  icon->runAction(act::sequence(act::scaleTo(0.1f, 0.8f), act::scaleTo(0.1f, 1)));
}

void StoryHostingPanel::addBoxHeight() {
  // The cell and the reward box inside it grow together by one row, 95, so the cell keeps room for
  // its icons.
  for (const char* id : {"box", "box_reward"}) {
    if (lumo::Widget* box = find(roundId(id))) box->setHeight(box->getHeight() + kIconPitch.height);
  }
  scrollToBottom();
}

void StoryHostingPanel::showNullTips() { setShown(roundId("text_tips_null"), true); }

void StoryHostingPanel::showBagFullAlert() { AlertView::Alert(Lang::get("view", "story", "hosting", "bag_full")); }

void StoryHostingPanel::showComplete() {
  setShown("btn_close", true);

  lumo::ImageButton* words = lumo::ImageButton::create("story_2/text_1.png");
  words->setScaleModeFactor(0.9f);
  bindClick(words, [this] { hide(); });

  lumo::Box* box = lumo::Box::create();
  box->setPercentWidth(100);
  box->setHeight(280);
  for (lumo::Widget* part : std::initializer_list<lumo::Widget*>{storyui::createCelebration(), words}) {
    box->addWidget(part);
    part->setPercentPosition(50, 50);
  }
  list_->addWidget(box);

  // Taps outside start to count half a second after the end, while the words can be clicked at
  // once.
  scheduleOnce("hosting_end", 0.5f, [this](float) { closable_ = true; });
  NotifyMgr::getInstance()->playNotify(NotifyMgr::Type::LevelUp);
}

}  // namespace velmora
