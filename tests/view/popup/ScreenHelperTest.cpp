/*
 * Checks the helpers that screens are assembled from: the currency bar, the grid binder, the
 * countdown, the tab strip and the rolling texts and nodes. The fixture puts single widgets
 * straight into the running scene, without a screen around them, while the currency bar gets a
 * framed panel. Callbacks write into local lists or counters, which are compared once enough game
 * time has passed. Waiting times follow from distance and speed, so changing a size or a speed in
 * a test means working out its waits again.
 */
#include <functional>
#include <utility>

#include "Classes/view/common/screen/Countdown.h"
#include "Classes/view/common/screen/GridBinder.h"
#include "Classes/view/common/screen/WealthLayer.h"
#include "Classes/view/common/widget/rich/RichLabel.h"
#include "Classes/view/common/widget/rolling/RollingNode.h"
#include "Classes/view/common/widget/rolling/RollingText.h"
#include "Classes/view/common/widget/tab/TabMenus.h"
#include "lumo/util/TimeUtil.h"
#include "lumo/widget/ImageButton.h"
#include "lumo/widget/Label.h"
#include "lumo/widget/ProgressImage.h"
#include "tests/view/popup/PopupTest.h"

namespace velmora {
namespace {

class ScreenHelpers : public PopupTest {
 protected:
  // Returns the node with its own type, so creating, placing and keeping it fits in one
  // expression. The scene holds the node from here on, at a depth of 100.
  template <class T>
  T* put(T* node, Vec2 position = {500, 300}) {
    node->setPosition(position);
    game_.scene().addChild(node, 100);
    return node;
  }

  lumo::Widget* putArrow(const std::string& picture, Vec2 position) {
    auto* arrow = put(lumo::ImageButton::create(), position);
    arrow->setSrc(picture);
    return arrow;
  }
};

TEST_F(ScreenHelpers, TheCurrencyBarFollowsTheRole) {
  recordOpenings(PanelType::Exchange);
  player().setStrengthLimit(120);
  player().setStrength(58);
  WealthLayer* bar = WealthLayer::addTo(openFrame());
  game_.shot("popups/wealth");
  auto* strength = game_.find<lumo::ProgressImage>("pb_strength");
  // 58 of 120 is 48.3 percent, shown as the whole number 48.
  EXPECT_EQ(strength->getPercent(), 48);

  // 130 of 120 would be 108 percent. The bar stops at 100, while the label's colour marks the
  // surplus.
  player().setStrength(130);
  player().setMoney(7);
  receive(eMessageRole_PropChange_S);
  EXPECT_EQ(strength->getPercent(), 100);
  EXPECT_EQ(game_.find<lumo::Label>("text_strength")->getTextColor(), Color(27, 236, 255));
  EXPECT_EQ(game_.text("text_cash"), "7");

  // The same button is tapped with adding disabled and then enabled, so the missing opening is due
  // to the flag and not to a tap that missed.
  bar->m_addEnabled = false;
  game_.tap("btn_add_coin");
  EXPECT_TRUE(openings_.empty());
  bar->m_addEnabled = true;
  game_.tap("btn_add_cash");
  EXPECT_TRUE(game_.showsText("not open yet"));
  game_.tap("btn_add_coin");
  // Just one opening in total: the cash button only showed its message and opened nothing.
  EXPECT_EQ(openings_.size(), 1u);
}

TEST_F(ScreenHelpers, TheCurrencyBarHoldsCoinsBackUntilTold) {
  // The flags choose the groups, so strength, which is not asked for, is absent.
  WealthLayer* bar = WealthLayer::addTo(openFrame(), WealthLayer::kCoin | WealthLayer::kRichScore);
  EXPECT_FALSE(game_.shows("box_strength"));
  bar->setManualSyncCoin(true);
  for (const uint32_t coins : {100, 180}) {
    player().setGameCoin(coins);
    player().setRichScore(coins + 1);
    receive(eMessageRole_PropChange_S);
  }
  // Neither 100 nor 180 has reached the coin text, while the score beside it has followed both
  // messages, up to 180 + 1.
  EXPECT_EQ(game_.text("text_coin"), "12480");
  EXPECT_EQ(game_.text("text_rich_score"), "181");
  // One call more than there were updates: the text must end at the last count and stay there.
  for (int i = 0; i < 3; ++i) bar->syncRichCoin(true);
  EXPECT_EQ(game_.text("text_coin"), "180");
}

// However a screen places its bar, the bar stands after any change of the window where one added at the new size
// stands: its groups as wide, and beginning where they would.
TEST_F(ScreenHelpers, TheCurrencyBarStandsAfterAResizeAsOneAddedAtThatSize) {
  struct Way {
    const char* name;
    std::function<WealthLayer*(Node*)> add;
  };
  const Way ways[] = {
      {"in the corner", [](Node* screen) { return WealthLayer::addTo(screen); }},
      {"beside a corner button",
       [](Node* screen) {
         return WealthLayer::addTo(screen, WealthLayer::kUsual, 3, WealthLayer::Place::BesideCornerButton);
       }},
      {"in the middle",
       [](Node* screen) { return WealthLayer::addTo(screen, WealthLayer::kCoin, 3, WealthLayer::Place::Middle); }},
      {"from a fraction of the width",
       [](Node* screen) {
         return WealthLayer::addFrom(screen, {{0.2f, 1}, {0, -55}});
       }},
      {"from a distance to the left edge",
       [](Node* screen) {
         return WealthLayer::addFrom(screen, {{0, 1}, {100, -55}});
       }},
      {"its corner at a point",
       [](Node* screen) {
         return WealthLayer::addAt(screen, {{0.2f, 1}, {0, -54}});
       }},
      {"centred", [](Node* screen) { return WealthLayer::addCentredTo(screen, 56); }},
  };
  // Gives the lower left and upper right corners of the groups in world space, so bars under
  // different parents can be compared.
  const auto groupsOf = [](const WealthLayer& bar) {
    const lumo::Widget* groups = bar.find("hbox_groups");
    const Size size = groups->getContentSize();
    return std::pair(groups->convertToWorldSpace({}), groups->convertToWorldSpace({size.width, size.height}));
  };
  for (const Way& way : ways) {
    game_.resize({1136, 640});
    BasePanel* frame = openFrame();
    way.add(frame);
    // Far wide, then narrower and taller than where it was added.
    for (const Size window : {Size(3000, 200), Size(960, 640), Size(1024, 768)}) game_.resize(window);
    // Looked up only after the resizes, so the comparison concerns the bar that the frame holds by
    // then. The last resize, to 1024 by 768, is also the size at which the fresh bar is added.
    const WealthLayer* resized = game_.findEvery<WealthLayer>(frame).front();
    BasePanel* freshFrame = openFrame();
    const WealthLayer* fresh = way.add(freshFrame);
    ASSERT_TRUE(resized && fresh) << way.name;
    const auto [low, high] = groupsOf(*resized);
    const auto [freshLow, freshHigh] = groupsOf(*fresh);
    EXPECT_NEAR(low.x, freshLow.x, 0.5f) << way.name;
    EXPECT_NEAR(low.y, freshLow.y, 0.5f) << way.name;
    EXPECT_NEAR(high.x, freshHigh.x, 0.5f) << way.name;
    // The bar's own left edge has to agree too, not only that of the groups inside it.
    EXPECT_NEAR(resized->convertToWorldSpace({}).x, fresh->convertToWorldSpace({}).x, 0.5f) << way.name;
    frame->removeFromParent();
    freshFrame->removeFromParent();
  }
}

TEST_F(ScreenHelpers, AGridPagesByItsArrowsAndNeverReportsAVanishedIndex) {
  auto* view = put(lumo::GridView::create(lumo::ScrollDirection::Horizontal, 2, 1, 0, 0));
  view->setCellSize(128, 128);
  lumo::Widget* back = putArrow("ui/arrow_left.png", {100, 100});
  lumo::Widget* forward = putArrow("ui/arrow_right.png", {900, 100});
  // Both callbacks of the grid read this by reference, so the test can shrink the list behind the
  // grid's back.
  size_t count = 4;
  std::vector<int> touched;
  GridBinder grid(view);
  grid.cells(
          "itemorigin/itemOriginLevelIcon.xml", [&] { return count; },
          [&](ViewCell&, unsigned i) { EXPECT_LT(i, count); })
      .onClick([&](unsigned i) { touched.push_back(static_cast<int>(i)); })
      .onLongPress([&](unsigned i) { touched.push_back(-static_cast<int>(i)); })
      .arrows(back, forward)
      .load();
  // Four cells, two to a page, make two pages: the first has nothing behind it, and after one step
  // the second has nothing ahead.
  EXPECT_FALSE(back->isVisible());

  game_.tap(forward);
  game_.wait(0.5f);
  EXPECT_TRUE(back->isVisible());
  EXPECT_FALSE(forward->isVisible());
  game_.tap(grid.cellAt(3));
  game_.hold(grid.cellAt(2), 1.2f);
  // The cells still stand as they were, so cell 3 can be tapped although its index is no longer
  // below the count. That tap must not be reported, which is why the list below ends with 2.
  count = 2;
  game_.tap(grid.cellAt(3));
  EXPECT_EQ(touched, (std::vector{3, -2, 2})) << "a long press still ends in a click";

  // Two cells fill a single page, so neither arrow has anywhere to lead.
  grid.fresh();
  EXPECT_FALSE(back->isVisible() || forward->isVisible());
}

TEST_F(ScreenHelpers, ACountdownTellsEachSecondOnceAndMayStartTheNext) {
  Node* owner = put(Node::create());
  const auto now = static_cast<int64_t>(lumo::TimeUtil::getTimestamp());
  std::vector<int> told;
  const auto tell = [&](int left) { told.push_back(left); };
  // The second countdown starts from the end of the first, under the same name on the same node.
  // The first must not clear away its successor when it finishes.
  countDown(owner, "time", now + 2, tell, [&] { countDown(owner, "time", now + 3, tell); });
  game_.wait(5);
  countDown(owner, "time", now, tell);
  // The first tells 2, 1, 0. The second begins two seconds later with one second left and tells 1,
  // 0. The last, whose end has already come, tells a single 0 at once.
  EXPECT_EQ(told, (std::vector{2, 1, 0, 1, 0, 0}));
  EXPECT_FALSE(owner->isScheduled("time"));
}

// Serves as both source and delegate of the strip. Each tab gets two children, of which the strip
// shows the first on a selected tab. Clicks are joined into one text, with an L before a locked
// tab.
struct ThreeTabs final : TabMenusDataSource, TabMenusDelegate {
  Node* tabAtIndex(TabMenus*, int) override {
    Node* tab = Node::create();
    tab->addChild(Node::create());
    tab->addChild(Node::create());
    return tab;
  }
  unsigned numberOfTabs(TabMenus*) override { return 3; }
  void tabClicked(TabMenus*, int index) override { clicks += std::to_string(index); }
  void lockedTabClicked(TabMenus*, int index) override { clicks += "L" + std::to_string(index); }

  std::string clicks;
};

TEST_F(ScreenHelpers, OverlappingTabsGiveTheTouchToTheUpperOne) {
  ThreeTabs tabs;
  TabMenus* menus = put(TabMenus::create(&tabs, {100, 40}, {90, 0}));
  menus->setDelegate(&tabs);
  menus->setLockTabs({2});
  // Tabs 100 wide at steps of 90 overlap by 10: two steps and one full tab make 280.
  EXPECT_EQ(menus->getContentSize(), Size(280, 40));

  // The first two tabs overlap at 455: it belongs to whichever is selected.
  for (const float x : {455, 590, 500, 455, 410}) game_.tap(Vec2(x, 300));
  // The tap at 590 meets locked tab 2, 500 selects tab 1 and 410 selects tab 0. Both taps at 455
  // add nothing, because each falls to the tab already selected: first tab 0, later tab 1.
  EXPECT_EQ(tabs.clicks, "L210");

  menus->setTabIndex(2);
  menus->reload();
  std::vector<TabMenus::IndexedTab> sorted;
  menus->sortMaxZOrder(sorted);
  // The uppermost tab comes first in the sorted list; it alone of the two read below shows its
  // first child.
  ASSERT_EQ(sorted.size(), 3u);
  EXPECT_EQ(sorted[0].first->getPosition(), Vec2(90, 0));
  EXPECT_TRUE(sorted[0].first->getChildren()[0]->isVisible());
  EXPECT_FALSE(sorted[1].first->getChildren()[0]->isVisible());
}

TEST_F(ScreenHelpers, RollingTextLeavesTheStripCompletely) {
  RichLabel* line = RichLabel::create();
  RollingText* strip = put(RollingText::create({550, 50}, line, nullptr, 550, 100));
  int passes = 0;
  strip->setCallFunc([&] { ++passes; });
  strip->setStr("A bulletin");
  strip->play();
  game_.wait((550 + line->getWidth()) / 100 - 0.1f);
  EXPECT_EQ(passes, 0);
  game_.wait(0.3f);
  EXPECT_EQ(passes, 1);
  // The position is the line's middle, so adding half its width gives its right edge, which has
  // just reached the strip's left end.
  EXPECT_NEAR(line->getPositionX() + line->getWidth() / 2, 0, 0.1f);
}

TEST_F(ScreenHelpers, RollingNodesFollowEachOtherAndSurviveAReplacement) {
  // The handles keep the pages alive when the roller drops them, so they can be pushed again
  // later.
  const Handle<Node> pages[] = {Node::create(), Node::create(), Node::create()};
  RollingNode* roller = put(RollingNode::create({100, 40}, pages[0], RollingNode::Direction::Left, 200));
  int rolls = 0;
  roller->setCallFunc([&] { ++rolls; });
  roller->pushNodeAndPlay(pages[1]);
  roller->pushNodeAndPlay(pages[2]);
  // A page crosses 100 at 200 a second in half a second, so two rolls end well within 1.2 s.
  game_.wait(1.2f);
  EXPECT_EQ(rolls, 2);
  // The pages that have rolled out are off the strip; only the last one remains.
  EXPECT_EQ(pages[2]->getParent()->getChildrenCount(), 1u);
  EXPECT_NEAR(pages[2]->getPositionX(), 0, 0.1f);

  roller->pushNodeAndPlay(pages[0]);
  roller->pushNode(pages[1], false);
  roller->pushNodeAndPlay(pages[2]);
  // Time for one roll of half a second but not for two, so the count goes from 2 to 3, whatever
  // was pushed while that roll ran.
  game_.wait(0.6f);
  EXPECT_EQ(rolls, 3);
}

}  // namespace
}  // namespace velmora
