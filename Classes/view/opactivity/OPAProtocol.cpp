/*
 * Holds what the event pages share: the factory that turns an event type into a page, the loading
 * of layout and event row, the dates, the scroll arrows and the helpers for rows. A page calls
 * initPage first, because the other methods look the event up by the id that it stores. Pages with
 * rows then bind and load their grid, after which updateArrow matches the arrows to the scroll
 * position. The functions in opa keep no state and work only on what they are given.
 */
#include "Classes/view/opactivity/OPAProtocol.h"

#include "Classes/app/ViewMgr.h"
#include "Classes/base/Actions.h"
#include "Classes/base/ViewFunc.h"
#include "Classes/base/util/TimeUtil.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/model/dataInfo/story/StoryInfo.h"
#include "Classes/view/common/popup/BubbleView.h"
#include "Classes/view/common/reward/RewardViews.h"
#include "Classes/view/opactivity/OPAChongjiDaren.h"
#include "Classes/view/opactivity/OPADaojuShouji.h"
#include "Classes/view/opactivity/OPADiaoluoFanbei.h"
#include "lumo/widget/Box.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/Label.h"

namespace velmora {
namespace {

/// One reward of a strip: an icon on the left of its box and its count beside it.
constexpr engine::Size kRewardBox{140, 60};
constexpr float kIconScale = 0.67f;
constexpr float kIconX = 28;
constexpr float kCountMargin = 60;
constexpr int kCountFontSize = 18;

/// Where the arrows bounce, over and under the rows.
constexpr float kArrowX = 50;
constexpr float kUpArrowY = 320;
constexpr float kDownArrowY = 0;
constexpr float kBounceTime = 0.7f;
constexpr float kBounceHeight = 20;

constexpr float kBubbleTime = 2.0f;

lumo::Widget* rewardIcon(const PrizeRes& reward) {
  return makeRewardIcon(
      reward, {.size = IconSize::Medium, .tips = TipsType::Intro, .propertyTips = true, .count = RewardCount::Hidden});
}

// Shows or hides one arrow. The bounce starts only when a hidden arrow has to appear; one that is
// already visible is left alone, so that repeated scroll ends don't restart its movement.
void bounce(lumo::Widget* arrow, bool atEnd, float y, float pageWidth) {
  if (!arrow) return;
  if (atEnd) {
    arrow->stopAllActions();
  } else if (!arrow->isVisible()) {
    arrow->stopAllActions();
    // The x is a percentage of the page's width, so a page 600 wide puts the arrow at 300. Setting
    // the position again also undoes any offset left by a bounce that was stopped halfway.
    arrow->setPosition({pageWidth * kArrowX / 100, y});
    // The jump has no displacement, so each one ends where it began and the repetition doesn't
    // drift.
    arrow->runAction(act::repeatForever(act::jumpBy(kBounceTime, {0, 0}, kBounceHeight, 1)));
  }
  arrow->setVisible(!atEnd);
}

}  // namespace

OPAProtocol* OPAProtocol::createActivity(OPAType type, unsigned activityId) {
  // The type is cast from a config number by the panel, so a value outside these cases can arrive;
  // it falls through to null.
  switch (type) {
    case OPAType::Collect: return OPADaojuShouji::create(activityId);
    case OPAType::DropDouble: return OPADiaoluoFanbei::create(activityId);
    case OPAType::LevelRush: return OPAChongjiDaren::create(activityId);
    case OPAType::ArenaRank: return OPAJingjichangPaiming::create(activityId);
  }
  return nullptr;
}

bool OPAProtocol::initPage(const std::string& layout, unsigned activityId) {
  if (!initWithLxml(layout)) return false;
  // The id must be stored before activity() is called, since the lookup uses it.
  activityId_ = activityId;
  return activity() != nullptr;
}

const OperationTimeCfg* OPAProtocol::activity() const {
  return cfgRow<OperationTimeCfg>(static_cast<int>(activityId_));
}

void OPAProtocol::showDates() {
  const OperationTimeCfg* row = activity();
  if (!row) return;
  setText("text_time_1", TimeUtilGetCnYMDH(row->getOpen_time()));
  setText("text_time_2", TimeUtilGetCnYMDH(row->getEnd_time()));
  setText("text_rule", row->getDescription());
}

void OPAProtocol::updateArrow() {
  lumo::GridView* grid = grid_.get();
  // Pages that never bind rows have no grid and therefore no arrows to move.
  if (!grid) return;
  const float width = getContentSize().width;
  bounce(find("img_arrow_up"), grid->isBegin(), kUpArrowY, width);
  bounce(find("img_arrow_down"), grid->isEnd(), kDownArrowY, width);
}

namespace opa {

void showRewardStrip(const LayoutAccess& row, const std::vector<PrizeRes>& rewards) {
  lumo::Widget* strip = row.find("hbox_item");
  if (!strip) return;
  // Cells are filled again for other rows and after a refresh, so the old rewards must go first or
  // they would pile up.
  strip->removeAllWidget();
  for (const PrizeRes& reward : rewards) {
    lumo::Box* box = lumo::Box::create();
    box->setContentSize(kRewardBox);
    // A reward without an icon still gets its box and count, so the strip keeps one box for each
    // reward.
    if (lumo::Widget* icon = rewardIcon(reward)) {
      icon->setScale(kIconScale);
      // Its centre: the scale shrinks it about its anchor, clear of the count.
      icon->ignoreAnchorPointForPosition(false);
      icon->setX(kIconX);
      icon->setPercentY(50);
      box->addWidget(icon);
    }
    auto* count = lumo::Label::create("x" + std::to_string(reward.count), "yuanti", kCountFontSize);
    count->setTextColor(engine::Color::kWhite);
    count->enableOutline(engine::Color{0, 0, 0}, 1);
    count->setLeft(kCountMargin);
    count->setPercentY(50);
    box->addWidget(count);
    strip->addWidget(box);
  }
}

void floatRewards(const std::vector<PrizeRes>& rewards) {
  for (const PrizeRes& reward : rewards) {
    BubbleView::bubble(static_cast<BubbleInfo::Type>(reward.type), reward.object, static_cast<int>(reward.count), 0,
                       kBubbleTime, "");
  }
}

void jumpToSource(int source) {
  ViewMgr& views = *ViewMgr::getInstance();
  // The number comes from config and is matched against the features listed here; the two story
  // cases differ only in the chapter type they pass.
  switch (static_cast<ViewFunc>(source)) {
    case ViewFunc::Arena: views.showScene(SceneType::Arena); return;
    case ViewFunc::Story: views.showScene(SceneType::Story, ValueMap{{"chaptertype", ChapterType::Normal}}); return;
    case ViewFunc::StoryHard: views.showScene(SceneType::Story, ValueMap{{"chaptertype", ChapterType::Elite}}); return;
    case ViewFunc::ActivityStory: views.showPanel(PanelType::ActivityStory); return;
    case ViewFunc::Tower: views.showPanel(PanelType::Tower); return;
    case ViewFunc::Guard: views.showPanel(PanelType::Guard); return;
    default: return;
  }
}

}  // namespace opa

}  // namespace velmora
