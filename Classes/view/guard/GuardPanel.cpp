/*
 * Lists the guard activities as cards and opens the one the player picks. On entering, the panel
 * hides itself and asks for the activity list; the reply shows it and refreshes the cards, and an
 * error other than a lost connection closes it. The cards are GuardListItem objects that find
 * their activity by index in the same config order as the panel. A card is open when the player's
 * level suffices and the activity is in the current list, and choose() repeats both tests at the
 * click.
 */
#include "Classes/view/guard/GuardPanel.h"

#include "Classes/app/PanelType.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/base/Actions.h"
#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/comm/requests/Activity.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/config/records/ModeRecords.h"
#include "Classes/model/dataInfo/modes/ActivityInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/model/vo/role/RoleDetailVO.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/widget/icon/AvatarIcon.h"
#include "Classes/view/guard/GuardTips.h"
#include "lumo/widget/Box.h"
#include "lumo/widget/GridView.h"

namespace velmora {
namespace {

constexpr const char* kListBody = "guard/guard.xml";
constexpr const char* kCard = "guard/guard_second.xml";
constexpr const char* kCardPictures = "res/";
constexpr unsigned kCardsPerStep = 3;
constexpr Color kClosed{100, 100, 100, 255};
// Marks the press animation, so that the card can stop it without touching other actions.
constexpr int kPressTag = 90001;
constexpr float kPressSeconds = 0.06f;
constexpr float kPressedScale = 0.98f;
constexpr float kCardHeroBox = 70;
constexpr float kCardHeroScale = 0.81f;

std::string guardTitle() { return Lang::get("view", "title", "label", "guard"); }

}  // namespace

// The activities of this kind come in table order, including those closed today or above the
// player's level. Panel and cards both use this order, so an index means the same activity in
// both.
std::vector<int> GuardPanel::getAciticity() {
  std::vector<int> ids;
  for (const ActivityCfg* row : cfgRows<ActivityCfg>()) {
    if (row->getBelong_to() == static_cast<int>(ActivityBeLongTo::Guard)) ids.push_back(row->getId());
  }
  return ids;
}

bool GuardPanel::init() {
  if (!initFramedBody(guardTitle(), body_, kListBody)) return false;
  activityIds_ = getAciticity();
  grid_ = GridBinder(body_, "activity_gridview");
  if (lumo::GridView* grid = grid_.get()) grid->setScrollDirection(lumo::ScrollDirection::Horizontal);
  // The grid is bound here but not filled: whether a card is open depends on the list, so the
  // filling waits for updateActivity().
  grid_
      .cells<GuardListItem>([this] { return activityIds_.size(); },
                            [](GuardListItem& card, unsigned i) { card.updateCell(i); })
      .onClick([this](unsigned i) { choose(i); })
      .arrows(body_.find("btn_arrow_left"), body_.find("btn_arrow_right"), kCardsPerStep);
  onReply(eMessageActivity_GetActivityList_C, [this](CommData&) {
    // Undoes the hiding in onEnter(). The same reply also arrives after a change of day, when the
    // panel is already visible and only the cards change.
    setVisible(true);
    updateActivity();
  });
  return true;
}

void GuardPanel::onEnter() {
  BasePanel::onEnter();
  // Hidden until the day's list has come; any refusal closes it.
  setVisible(false);
  askForList();
}

void GuardPanel::askForList() {
  ask([] { return requests::getActivityList(); });
}

void GuardPanel::onCrossDay() {
  // What is open today can differ on the new day, so the list is requested again and its reply
  // refreshes the cards.
  if (activities().getIsCrossDay()) askForList();
}

void GuardPanel::onSocketData(CommData* data) {
  // Its list's answer that a lost connection took is asked for again; any other loss leaves the panel as it is.
  if (data->getErrorCode() == 0 || data->isConnectionLost()) return;
  hide();
}

void GuardPanel::updateActivity() { grid_.fresh(); }

void GuardPanel::choose(unsigned index) {
  const int id = rules::elementOr(activityIds_, index);
  // Tested afresh and not read from the card. A closed activity leads to the tips, whichever of
  // the two conditions fails.
  if (!GuardListItem::isOpenToday(id) || !GuardListItem::isOpenFunc(id)) {
    GuardTips::show(id);
    return;
  }
  if (!activities().isOpenedWithActivityID(id)) return;
  switch (activities().doOpenActivity(id, false)) {
    case ActivityInfo::Check::Allowed: ViewMgr::getInstance()->showPanel(PanelType::GuardDetail, Value(id)); break;
    case ActivityInfo::Check::NoPurchaseLeft:
      ToastView::Toast(Lang::get("view", "activity", "error", "not_enough_times2"));
      break;
    default: break;
  }
}

bool GuardListItem::init() { return initWithLxml(kCard); }

// The level in the row is itself enough: with 30 required, level 29 is refused and 30 accepted. An
// id without a row counts as closed.
bool GuardListItem::isOpenFunc(int activityId) {
  const auto* row = cfgRow<ActivityCfg>(activityId);
  return row && std::cmp_greater_equal(player().getLv(), row->getOpen());
}

// Being in the list is the whole test, so before a list exists every activity counts as closed.
bool GuardListItem::isOpenToday(int activityId) {
  const auto* shown = activities().getActivityShowList(ActivityBeLongTo::Guard);
  return shown && rules::findBy(*shown, activityId, &ActivityInfo::ActivityData::id) != nullptr;
}

void GuardListItem::updateCell(unsigned index) {
  activityId_ = rules::elementOr(GuardPanel::getAciticity(), index);
  const auto* row = cfgRow<ActivityCfg>(activityId_);
  if (!row) return;
  setImage("title", kCardPictures + row->getTitle());
  setImage("activety_bg", kCardPictures + row->getPicture());
  open_ = isOpenFunc(activityId_);
  // Level is tested first and decides the text: a player below it reads which level is needed,
  // even if the activity is also closed today. One closed just for today keeps its normal
  // description and is only darkened.
  if (open_) {
    open_ = isOpenToday(activityId_);
    setText("activety_desc", row->getOp_description());
  } else {
    setText("activety_desc", formatText(Lang::get("view", "activity", "error", "not_enough_level"), row->getOpen()));
  }
  if (lumo::Widget* root = getUIReader() ? getUIReader()->getRootWidget() : nullptr) {
    // Without cascading, the tint would stay on the root and leave the pictures and texts bright.
    // White is set for open cards too, since a card that was dark may have opened.
    root->setCascadeColorEnabled(true);
    root->setColor(open_ ? Color(255, 255, 255, 255) : kClosed);
  }
  createHeros();
}

void GuardListItem::createHeros() {
  auto* heroes = find<lumo::BaseBox>("vbox_heros");
  if (!heroes) return;
  // Cleared before the config lookups, so that a card given another activity does not keep the
  // faces of the last one when the new one has no defenders.
  heroes->removeAllWidget();
  const auto* row = cfgRow<ActivityCfg>(activityId_);
  const auto* defence = row ? cfgRow<DefendCfg>(rules::elementOr(row->getZone(), 0)) : nullptr;
  if (!defence) return;
  for (const std::vector<int>& hero : defence->getHero()) {
    if (hero.empty()) continue;
    lumo::Box* box = lumo::Box::create();
    box->setContentSize({kCardHeroBox, kCardHeroBox});
    AvatarIcon* avatar = AvatarIcon::create(IconSize::Medium);
    avatar->ignoreAnchorPointForPosition(false);
    avatar->setScale(kCardHeroScale);
    avatar->setCid(static_cast<unsigned>(hero[0]));
    avatar->setPosition(kCardHeroBox / 2, kCardHeroBox / 2);
    // The faces take no touches, so a press on one counts for the card beneath it.
    avatar->setTouchEnabled(false);
    box->addWidget(avatar);
    heroes->addWidget(box);
  }
}

// Closed cards do not react to a press, though a click on one still reaches choose() and its tips.
void GuardListItem::onFocus() {
  if (!open_) return;
  // A quick tap can start the release while the press is still running; stopping the tagged action
  // keeps two scalings from working against each other. onBlur() does the same on the way back to
  // 1.
  stopActionByTag(kPressTag);
  engine::Action* press = act::scaleTo(kPressSeconds, kPressedScale);
  press->setTag(kPressTag);
  runAction(press);
}

void GuardListItem::onBlur() {
  if (!open_) return;
  stopActionByTag(kPressTag);
  engine::Action* release = act::scaleTo(kPressSeconds, 1);
  release->setTag(kPressTag);
  runAction(release);
}

}  // namespace velmora
