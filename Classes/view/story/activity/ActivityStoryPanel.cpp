/*
 * Runs the strip of activity cards, from asking for the list to opening the screen behind a card.
 * On entering, a list already in the model is shown at once while a new one is requested; the
 * answer lays the strip again, moves the guides on and may lead straight to one activity. The ids
 * in activityIds_ tie the grid to the model, a card's index being its place there. A touch is
 * routed by the activity's sort.
 */
#include "Classes/view/story/activity/ActivityStoryPanel.h"

#include "Classes/app/EmptyScene.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/app/guide/Guides.h"
#include "Classes/comm/requests/Activity.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/story/activity/ActivityEntry.h"
#include "Classes/view/story/activity/ActivityStoryCell.h"
#include "Classes/view/story/activity/ActivityStoryDifficulty.h"

namespace velmora {
namespace {

/// The guides that lead here, in the order of the cards that they point at.
constexpr guide::Id kCardGuides[] = {guide::kArena, guide::kHotPot, guide::kGoldDungeon, guide::kTreasureTrail};

bool askForActivities() { return requests::getActivityList(); }

// The result lets the caller decide what a refusal shows; nothing is shown from here.
bool openIfAllowed(int activityId, PanelType screen) {
  const bool allowed = activities().doOpenActivity(activityId, false) == ActivityInfo::Check::Allowed;
  if (allowed) ViewMgr::getInstance()->showPanel(screen);
  return allowed;
}

}  // namespace

bool ActivityStoryPanel::init(std::optional<int> goTo) {
  if (!initFramed(activityScreenTitle(), "activity/activityStory.xml")) return false;
  // Only remembered for now: the activity can be looked up once the list has come, so the reply
  // handler does the jump.
  returnTo_ = goTo;

  grid_ = GridBinder(*this, "grid_view");
  if (!grid_.get()) return false;
  grid_.get()->setScrollDirection(lumo::ScrollDirection::Horizontal);
  grid_.get()->setSorptionMode(true);
  grid_
      .cells<ActivityStoryCell>([this] { return activityIds_.size(); },
                                [this](ActivityStoryCell& cell, unsigned i) { cell.updateCell(activityIds_[i]); })
      .onClick([this](unsigned i) { onCellClicked(i); })
      .arrows("btn_arrow_left", "btn_arrow_right", 3);

  // Timed activities open and close while the player looks on.
  schedule("ACTIVITY_STORY_PANEL_FRESH", 10, [this](float) { freshCards(); });

  onReply(eMessageActivity_GetActivityList_C, [this](CommData&) {
    // Set before the cards are built, because freshCards does nothing without it; from here on the
    // timer and onFocus can redraw the strip.
    hasList_ = true;
    setVisible(true);
    updateActivity();
    // Emptied as it is read, so that a later answer, such as the one after a day change, doesn't
    // open the activity a second time.
    if (const auto activityId = std::exchange(returnTo_, std::nullopt)) reopen(*activityId);
  });
  onRefusal(eMessageActivity_GetActivityList_C, [this](CommData& refusal) {
    toastIfRefused(&refusal);
    // A refusal closes the panel, even one that shows a list held from before.
    hide();
  });
  return true;
}

void ActivityStoryPanel::onEnter() {
  BasePanel::onEnter();
  // Hidden without its list, the panel would stand in the way of opening it again. A list held from before shows from
  // the first frame, as over the empty scene after a battle, until the answer lays it afresh.
  hasList_ = activities().getInited();
  if (hasList_) {
    listCards();
    grid_.load();
  }
  ask(askForActivities);
}

void ActivityStoryPanel::onShowAnimate() {
  BasePanel::onShowAnimate();
  // Over the empty scene, where nothing else would show, the strip waits for its list in the panel's frame.
  setVisible(hasList_ || dynamic_cast<EmptyScene*>(ViewMgr::getInstance()->getRunningScene()));
}

void ActivityStoryPanel::onFocus() {
  freshCards();
  // Coming into focus ends the first step of these guides; their second step is pointed at a card
  // when the list is laid out.
  for (const guide::Id id : kCardGuides) guide::complete(id, 1);
}

void ActivityStoryPanel::onCrossDay() {
  // Marks the next answer as a renewal of a strip already on screen; updateActivity uses the mark
  // up.
  crossedDay_ = true;
  askForActivities();
}

void ActivityStoryPanel::listCards() {
  activityIds_.clear();
  for (const auto& activity : *activities().getActivityShowList(ActivityBeLongTo::Trust)) {
    activityIds_.push_back(activity.id);
  }
}

// The ids and the grid are renewed together. The cell and click callbacks index activityIds_
// without a range check, so a change to the list must be followed by a fresh or a load.
void ActivityStoryPanel::freshCards() {
  if (!hasList_) return;
  listCards();
  grid_.fresh();
}

void ActivityStoryPanel::updateActivity() {
  listCards();
  // While a newbie guide runs the strip can't be scrolled, which keeps the card that it points at
  // in place.
  grid_.get()->setScrollEnabled(!NewbieMgr::getInstance()->isRunning());
  // The flag is cleared in the same step, so only the first answer after a day change takes
  // fresh(); others take load().
  std::exchange(crossedDay_, false) ? grid_.fresh() : grid_.load();
  for (unsigned card = 0; card < std::size(kCardGuides); ++card) {
    // Has to follow the fresh or load above, since it hands over the laid-out cell. Guides and
    // cards are matched by position alone: the card at index 2 goes to the gold dungeon's guide. A
    // new order of the cards needs the same order in kCardGuides.
    guide::advance(kCardGuides[card], 2, grid_.cellAt(card));
  }
}

void ActivityStoryPanel::reopen(int activityId) {
  const ActivityInfo::ActivityData* activity = activities().getActivityData(activityId);
  if (!activity) return;
  // Read before the model is called, so the pointer isn't used after that call.
  const bool isBoss = activity->sort == ActivitySort::WorldBoss;
  // This selects the activity in the model, which the difficulty panel expects of its opener. The
  // result of the check isn't looked at, so the screen opens whatever it says.
  activities().doOpenActivity(activityId, true);
  if (isBoss) {
    ViewMgr::getInstance()->showPanel(PanelType::WorldBossEntry);
  } else {
    ViewMgr::getInstance()->showPanel(PanelType::ActivityStoryDifficulty, activityId);
  }
}

void ActivityStoryPanel::onCellClicked(unsigned index) {
  const int id = activityIds_[index];
  const ActivityInfo::ActivityData* activity = activities().getActivityData(id);
  if (!activity || !activities().isOpenedWithActivityID(id)) return;  // the card says why

  switch (activity->sort) {
    case ActivitySort::Story1:
    case ActivitySort::Story2:
      // Unlike the other sorts, these go through admitToDungeon, which can offer a further entry
      // instead of just giving the reason.
      if (admitToDungeon(activities().doOpenActivity(id, false), id)) {
        ViewMgr::getInstance()->open<ActivityStoryDifficulty>(id);
      }
      break;
    case ActivitySort::HotPot:
      if (openIfAllowed(id, PanelType::HotPot)) break;
      // Reached only on a refusal: no screen opens, so the guide's step at this card is ended
      // here.
      guide::complete(guide::kHotPot, 2);
      ToastView::Toast(activities().getCommonTips());
      break;
    case ActivitySort::Quiz:
      if (!openIfAllowed(id, PanelType::Answer)) ToastView::Toast(activities().getCommonTips());
      break;
    case ActivitySort::WorldBoss: openIfAllowed(id, PanelType::WorldBossEntry); break;
    // The remaining cards stand for whole features, and their activity id doubles as the ViewFunc
    // value.
    default: openFeatureCard(static_cast<ViewFunc>(id));
  }
}

}  // namespace velmora
