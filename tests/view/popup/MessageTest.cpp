/*
 * Times the short-lived messages by stepping the game's clock: toasts, tips and reward bubbles
 * must appear, stack and vanish on schedule, and the rules panel must show its row. Each kind
 * lives in a panel on the shared stack, so an empty stack, or a container without children, proves
 * that nothing was left behind.
 */
#include "Classes/view/common/popup/BubbleView.h"
#include "Classes/view/common/popup/RulePanel.h"
#include "Classes/view/common/popup/TipView.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/reward/RewardViews.h"
#include "lumo/widget/Label.h"
#include "tests/view/popup/PopupTest.h"

namespace velmora {
namespace {

using Messages = PopupTest;

TEST_F(Messages, ToastsInABurstEachGetTheirTimeAndNoneIsLeft) {
  // The next comes during the entrance, the stay, the last moment of the stay, and the fade.
  for (const float gap : {0.05f, 0.6f, 1.08f, 1.3f}) {
    SCOPED_TRACE(gap);
    ToastView::Toast("earlier");
    game_.wait(gap);
    ToastView::Toast("later");
    // A second after its own start the later toast is fully opaque, and 0.8 s on it is gone,
    // whatever stage the earlier one had reached.
    game_.wait(1);
    ASSERT_EQ(ViewPanel::getPanels().size(), 1u);
    ASSERT_TRUE(game_.showsText("later"));
    EXPECT_EQ(game_.findText("later")->getDisplayedOpacity(), 255);
    EXPECT_NEAR(ViewPanel::getPanels()[0]->getPositionY(), 0.618f * engine::director().getWinSize().height, 0.5f);

    game_.wait(0.8f);
    EXPECT_TRUE(ViewPanel::getPanels().empty());
  }
}

TEST_F(Messages, AToastLetsTouchesThrough) {
  const Handle<BasePanel> frame = openFrame();
  ToastView::Toast("No purchases are left today. A higher VIP level allows more.");
  settle();
  game_.shot("popups/toast");
  game_.tap("btn_back");
  EXPECT_FALSE(frame->isRunning());
}

TEST_F(Messages, TipsKeepTheLastFiveLines) {
  // Handles keep the dropped first line alive, so it can still be asked whether it runs.
  std::vector<Handle<Node>> lines;
  for (int i = 0; i < 6; ++i) TipView::tip(lines.emplace_back(lumo::Label::create("line", 20)));
  EXPECT_FALSE(lines[0]->isRunning());
  // The five lines left stand 30 apart, from 135 for the oldest to 15 for the newest.
  EXPECT_EQ(lines[1]->getPosition(), Vec2(0, 135));
  EXPECT_EQ(lines[5]->getPosition(), Vec2(0, 15));

  // The emptied panel has left the stack, and the next tip must still be able to show.
  game_.wait(3.1f);
  EXPECT_TRUE(ViewPanel::getPanels().empty());
  TipView::tip(lumo::Label::create("again", 20));
  EXPECT_TRUE(game_.showsText("again"));
}

TEST_F(Messages, BubblesStartOneAfterAnotherAndAllEnd) {
  openFrame();
  showRewardBubbles({kGold, {CommonResourceType::Item, kEmblem, 2}, {CommonResourceType::Item, kTea, 12}});
  game_.wait(0.2f);
  // None flies at 0.2 s; each further 0.42 s adds one, until all three are up.
  for (size_t flying = 0; flying < 3; ++flying) {
    EXPECT_EQ(game_.findEvery<BubbleInfo>().size(), flying);
    game_.wait(0.42f);
  }
  game_.shot("popups/bubbles");
  const std::vector<BubbleInfo*> column = game_.findEvery<BubbleInfo>();
  ASSERT_EQ(column.size(), 3u);
  EXPECT_EQ(game_.text("item_name", column[0]), "Gold");
  EXPECT_EQ(game_.text("item_num", column[2]), "\u00d712");  // as every message writes a count
  EXPECT_GE(column[0]->getPositionY() - column[1]->getPositionY(), 70);

  game_.wait(2);
  EXPECT_EQ(ViewPanel::getPanels().back()->getChildrenCount(), 0u);

  // An item without a row still shows its count and text, but no item box.
  BubbleView::bubble(CommonResourceType::Item, kUnknown, -5, 0, 2, "Lost");
  settle();
  EXPECT_EQ(game_.text("item_num"), "-5");
  EXPECT_EQ(game_.text("tips_info"), "Lost");
  EXPECT_FALSE(game_.shows("box_item"));
}

TEST_F(Messages, RulesShowTheirRowOrNothing) {
  RulePanel::open(4);
  settle();
  EXPECT_TRUE(game_.showsText("Choose a cargo"));
  game_.shot("popups/rules");
  answer("btn_close");

  RulePanel::open(kUnknown);
  answer("btn_close");
  EXPECT_FALSE(game_.isOpen(PanelType::Rule));
}

}  // namespace
}  // namespace velmora
