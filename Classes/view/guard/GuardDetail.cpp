/*
 * Fills the panel of one guard dungeon and starts its stages. open() builds the body, the row of
 * difficulties and the defenders, and registers for the messages that keep the entry count
 * current. Name and description come from the id passed in, while entries, dialogue and defenders
 * come from the activity selected in the activity model, so one must be selected before the panel
 * opens. A click on a difficulty goes to choose(), which opens the stage, offers another entry or
 * shows why not. A purchase comes back through the activity list, whose arrival runs updateUI().
 */
#include "Classes/view/guard/GuardDetail.h"

#include <string>

#include "Classes/app/PanelType.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/app/guide/DialogueMgr.h"
#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/base/util/Guarded.h"
#include "Classes/base/util/Numbers.h"
#include "Classes/comm/requests/Activity.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/config/records/ModeRecords.h"
#include "Classes/model/dataInfo/modes/ActivityInfo.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/view/common/popup/AlertView.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/screen/GridBinder.h"
#include "Classes/view/common/widget/icon/AvatarIcon.h"
#include "Classes/view/common/widget/rich/RichLabel.h"
#include "Classes/view/story/activity/ActivityStoryDifficultyCell.h"
#include "lumo/lxml/ParamUtil.h"
#include "lumo/widget/Box.h"
#include "lumo/widget/GridView.h"
#include "lumo/widget/HBox.h"
#include "lumo/widget/ScaleImage.h"

namespace velmora {
namespace {

constexpr const char* kDetailBody = "guard/guard_detail.xml";
constexpr unsigned kDifficultiesPerStep = 4;
constexpr const char* kNoneLeft = "#ff2424";
constexpr const char* kSomeLeft = "#b9ff67";
constexpr Size kRowSize{240, 70};
// The plate is 20 narrower than its row and sits at the right edge, so it spans 20 to 240. The
// face takes 0 to 70 and overlaps the plate's left end by 50.
constexpr Size kPlateSize{220, 38};
constexpr float kDefenderBox = 70;
constexpr float kDefenderScale = 0.81f;
constexpr float kBuffHeight = 45;
constexpr float kBuffFontSize = 20;
constexpr int kBuffMargin = 10;

// Looked up anew at each use and not stored, since the list behind the pointer is read again while
// the panel is open. Null when the selected id has no data.
const ActivityInfo::ActivityData* selectedGuard() { return activities().getActivityData(activities().getActivityID()); }

}  // namespace

bool GuardDetail::open(int activityId) {
  activityId_ = activityId;
  const auto* own = cfgRow<ActivityCfg>(activityId);
  const auto* chosen = selectedGuard();
  // The order matters: both lookups are checked before the frame is built, and the body must exist
  // before the texts and the grid below look for their widgets in it.
  if (!own || !chosen || !initFramedBody(Lang::get("view", "title", "label", "guard"), body_, kDetailBody))
    return false;
  body_.setText("activity_title", own->getName());
  body_.setText("activity_desc", own->getDescription());

  using Cell = ActivityStoryDifficultyCell;
  GridBinder grid(body_, "difficulty_gridview");
  if (lumo::GridView* view = grid.get()) view->setScrollDirection(lumo::ScrollDirection::Horizontal);
  grid.cells<Cell>([] { return Cell::stageIds().size(); }, [](Cell& cell, unsigned index) { cell.updateCell(index); })
      .onClick([this](unsigned index) { choose(index); })
      .arrows(body_.find("btn_arrow_left"), body_.find("btn_arrow_right"), kDifficultiesPerStep)
      .load();
  // A bought entry shows once the list has been read again: the guard's card counts no purchases.
  onReply(eMessageActivity_BuyGoldExpTimes_C, [](CommData&) { requests::getActivityList(); });
  // Registered before the first updateUI(), which shows what the model holds now; later lists
  // update the same label.
  onNotice(eMessageActivity_GetActivityList_S, [this](CommData&) { updateUI(); });
  updateUI();
  createHeros();
  return true;
}

void GuardDetail::onEnter() {
  BasePanel::onEnter();
  // The selection is checked again, as the panel may be entered later than it was opened.
  if (const auto* chosen = selectedGuard()) {
    DialogueMgr::getInstance()->showDialogue(static_cast<uint32_t>(chosen->cfg->getDialogue()), -1, nullptr, -1, true,
                                             true);
  }
}

// Touches nothing but the entry label, so it can run for each new list without rebuilding the
// difficulties or the defenders. If the selection has no data, the old text stays.
void GuardDetail::updateUI() {
  const auto* chosen = selectedGuard();
  if (!chosen) return;
  const int total = chosen->cfg->getNum_into();
  const int used = chosen->getEnterCount();
  // Red once nothing remains, green as long as one entry does: with 3 of 3 used the count is red,
  // with 2 of 3 it is green.
  body_.setTextColor("last_times",
                     lumo::ParamUtil::readColor4B(rules::remaining(used, total) > 0 ? kSomeLeft : kNoneLeft));
  body_.setText("last_times", rules::leftOfTotal(used, total));
}

// Turns the clicked position into a stage id through the same list that fills the cells, so
// position and stage agree. The stage opens on Allowed alone; CanBuy leads to an offer and any
// other result to a message.
void GuardDetail::choose(unsigned index) {
  const int stageId = rules::elementOr(ActivityStoryDifficultyCell::stageIds(), index);
  if (!activities().isOpenedWithSectionID(stageId)) return;
  switch (activities().doOpenSection(stageId)) {
    case ActivityInfo::Check::Allowed: ViewMgr::getInstance()->showPanel(PanelType::Level, stageId); break;
    case ActivityInfo::Check::CanBuy:
      // The alert can still be open when this panel is gone, hence the guard around the callback.
      // What is bought is an entry to the activity, so the request carries the activity's id and
      // not the stage's.
      AlertView::Alert(activities().getCommonTips(), -1, true,
                       guarded(this, [this](int) { requests::buyActivityTimes(static_cast<uint32_t>(activityId_)); }));
      break;
    default: ToastView::Toast(activities().getCommonTips()); break;
  }
}

// Builds one row per defender: a plate behind, then the face and its text. The rows are cleared
// first, so a repeated call does not double them; if the box or the config row is missing, the
// call returns before clearing.
void GuardDetail::createHeros() {
  auto* rows = body_.find<lumo::BaseBox>("vbox_heros");
  const auto* chosen = selectedGuard();
  const auto* defence = chosen ? cfgRow<DefendCfg>(rules::elementOr(chosen->cfg->getZone(), 0)) : nullptr;
  if (!rows || !defence) return;
  rows->removeAllWidget();
  const auto& heroes = defence->getHero();
  const auto& texts = defence->getBuffdesc();
  for (size_t i = 0; i < heroes.size(); ++i) {
    // Skipped entries still count in i, which pairs a hero with its text: if the second of three
    // is empty, the third still gets texts[2].
    if (heroes[i].empty()) continue;
    lumo::Box* row = lumo::Box::create();
    row->setContentSize(kRowSize);
    auto* plate = lumo::ScaleImage::create(Rect(2, 0, 2, 38), "comm/label_font_9.png");
    plate->setContentSize(kPlateSize);
    plate->ignoreAnchorPointForPosition(false);
    plate->setRight(0);
    plate->setPercentY(50);
    // The plate is added before the line, so that face and text are drawn on top of it.
    row->addWidget(plate);

    // Every row starts at the same edge, so that the faces stand in one column whatever their texts' lengths.
    lumo::HBox* line = lumo::HBox::create();
    line->setVAlign(lumo::VAlign::Middle);
    line->setLeft(0);
    line->setPercentY(50);
    line->setAnchorPoint({0, 0.5f});
    line->ignoreAnchorPointForPosition(false);
    lumo::Box* face = lumo::Box::create();
    face->setContentSize({kDefenderBox, kDefenderBox});
    AvatarIcon* avatar = AvatarIcon::create(IconSize::Medium);
    avatar->ignoreAnchorPointForPosition(false);
    avatar->setScale(kDefenderScale);
    avatar->setCid(static_cast<unsigned>(heroes[i][0]));
    // The avatar is anchored at its centre, so half the box size, 35 and 35, centres it at any
    // scale.
    avatar->setPosition(kDefenderBox / 2, kDefenderBox / 2);
    face->addWidget(avatar);
    line->addWidget(face);
    RichLabel* text = RichLabel::create();
    text->setHeight(kBuffHeight);
    text->setFontName("yuanti");
    text->setFontSize(kBuffFontSize);
    text->setFontColor(Color(255, 255, 255, 255));
    text->setText(rules::elementOr(texts, i));
    // With the face box 70 wide, this gap makes the text start at 80.
    text->setMarginLeft(kBuffMargin);
    line->addWidget(text);
    row->addWidget(line);
    rows->addWidget(row);
  }
}

}  // namespace velmora
