/*
 * Drives the reward popups through a running game: the result screen with its timed fill, the
 * prize popup, the prize list and the panel of an item's sources. Each test opens its view through
 * the fixture, lets game time pass so that animations finish, and then reads the widgets found on
 * the screen. Prizes are given as a type, an id and a count. The test of an item's sources writes
 * its own rows into the item table first, because the panel looks the item up by id.
 */
#include "Classes/base/ViewFunc.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/XmlMgr.h"
#include "Classes/model/dataInfo/role/OpenFuncInfo.h"
#include "Classes/view/common/origin/ItemOriginGridCell.h"
#include "Classes/view/common/reward/CommonBoxGetPanel.h"
#include "Classes/view/common/reward/PrizeList.h"
#include "Classes/view/common/reward/RewardViews.h"
#include "Classes/view/common/widget/icon/PropIcon.h"
#include "Classes/view/common/widget/icon/ResIcon.h"
#include "Classes/view/common/widget/label/ResLabel.h"
#include "lumo/widget/Box.h"
#include "lumo/widget/Label.h"
#include "tests/view/popup/PopupTest.h"

namespace velmora {
namespace {

using Rewards = PopupTest;

// Notes the size of the area around the box at each fill, so the length of the list tells how
// often the result was filled and its entries tell with what room.
class FillRecordingResult : public CommonResult {
 public:
  std::vector<Size> fills;

 private:
  void showData(lumo::Box* box) override { fills.push_back(box->getWidgetParent()->getContentSize()); }
};

TEST_F(Rewards, AResultOpensIsFilledOnceAndThenOffersItsButton) {
  const Handle<FillRecordingResult> result = engine::make<FillRecordingResult>("art_label/congratulations.png", 250, 1);
  game_.views().showPanel(result);
  game_.wait(0.6f);
  // Nothing is filled after 0.6 s, and exactly one fill has come after 1.5 s. Comparing the whole
  // list below checks the number of fills and the size at once.
  EXPECT_TRUE(result->fills.empty());
  game_.wait(0.9f);
  EXPECT_EQ(result->fills, std::vector{Size(910, 264)});
  // Being filled does not bring the button yet, so this check has to come before the tap.
  EXPECT_FALSE(game_.shows("btn_ok"));

  game_.tap(Vec2(20, 20));
  answer("btn_ok");
  EXPECT_FALSE(result->isRunning());

  // With a custom exit the result makes no button of its own, so a caller must expect null here.
  EXPECT_FALSE(engine::make<CommonResult>("art_label/congratulations.png", 250, 0, CommonResult::ExitType::Custom)
                   ->getPositiveButton());
}

TEST_F(Rewards, ThePopupShowsEachPrizeAndExplainsItOnATap) {
  openFrame();
  showRewardPopup({kGold, {CommonResourceType::Item, kTea, 3}, {CommonResourceType::Item, kEmblem, 1}});
  game_.wait(1);
  game_.shot("popups/rewards");
  const std::vector<ResIcon*> icons = game_.findEvery<ResIcon>();
  // Stops the test before icons[1] could be read beyond the end.
  ASSERT_EQ(icons.size(), 3u);
  game_.tap(icons[1]);
  settle();
  EXPECT_TRUE(game_.shows("item_intro"));
}

TEST_F(Rewards, LongPrizeNamesSideBySideKeepApart) {
  openFrame();
  // Two heroes' fragments, as a chapter's box gives them: each name is wider than its cell.
  showRewardPopup({kGold, {CommonResourceType::Item, 110004, 10}, {CommonResourceType::Item, 110001, 10}});
  game_.wait(1);
  std::vector<Rect> names;
  for (ResLabel* name : game_.findEvery<ResLabel>()) names.push_back(name->getWorldBoundingBox());
  ASSERT_EQ(names.size(), 3u);
  // The order in which labels are found says nothing about where they stand. Sorted by left edge,
  // each name is compared with its neighbour on the screen.
  std::ranges::sort(names, {}, [](const Rect& name) { return name.getMinX(); });
  for (size_t at = 1; at < names.size(); ++at) {
    // The gap runs from the right edge of one name to the left edge of the next; names that
    // overlap would make it negative.
    EXPECT_GE(names[at].getMinX() - names[at - 1].getMaxX(), 9.5f) << "names " << at - 1 << " and " << at;
  }
}

TEST_F(Rewards, APrizeListSkipsShortEntriesAndReplacesItsCells) {
  // The third entry has one number instead of three and is skipped, which leaves three cells.
  const PrizeList::Triples prizes{{3, kTea, 5}, {2, 1, 100}, {3}, {1, 7, 1}};
  BasePanel* frame = openFrame();
  PrizeList* plain = PrizeList::create(32, false, true, PrizeList::Direction::Horizontal, &prizes);
  PrizeList* framed = PrizeList::create(86, true, false, PrizeList::Direction::Vertical, &prizes);
  plain->setPosition(300, 300);
  framed->setPosition(700, 300);
  frame->addChild(plain);
  frame->addChild(framed);
  game_.shot("popups/prize_lists");

  std::string text;
  for (const lumo::Label* label : game_.findEvery<lumo::Label>(plain)) text += label->getString();
  // Three cells but only two texts: the entry with a count of 1 adds none.
  EXPECT_EQ(text, "x5x100");
  // One column of three 86-high cells is 258 high.
  EXPECT_EQ(framed->getContentSize(), Size(86, 3 * 86));

  // New data replaces the old cells: one entry gives a height of 86, where adding to the three
  // would give 344.
  framed->setData({{2, 2, 10}});
  EXPECT_EQ(framed->getContentSize(), Size(86, 86));

  // Honour has no picture of a line's size: its icon's picture stands in.
  plain->setData({{2, static_cast<int>(PropertyTypeEnum::Honor), 50}});
  const auto honour = game_.findEvery<PropIcon>(plain);
  ASSERT_EQ(honour.size(), 1u);
  EXPECT_FALSE(honour.front()->getIconImgSrc().empty());
}

TEST_F(Rewards, AnItemsSourcesLeadToWhatIsOpen) {
  recordOpenings(PanelType::Shop);
  features().setViewFuncIsOpen(ViewFunc::Shop, true);
  // Item 77 names six sources for the rows tapped below. Item 78 names none and serves the empty
  // case at the end.
  CfgMgr::getInstance()->getXmlMgr()->parseTable(
      "Item.xml",
      "<table><row id='77' name='Herbal Tea' quality='3' icon='item/1001.png' "
      "source_id='[101,106,9012,9013,424242,102]'/><row id='78' icon='item/1001.png'/></table>");
  game_.open(PanelType::ItemOrigin, Value(77));
  settle();
  game_.shot("popups/origins");
  const std::vector<ItemOriginGridCell*> rows = game_.findEvery<ItemOriginGridCell>();
  // The taps reach up to rows[3], so four rows are enough, however many more the grid has made.
  ASSERT_GE(rows.size(), 4u);
  EXPECT_TRUE(game_.find("box_boss", rows[1]));

  game_.tap(rows[0]);
  EXPECT_TRUE(game_.showsText("That stage is not open"));
  game_.tap(rows[3]);
  EXPECT_TRUE(game_.showsText("This feature is not open"));
  game_.tap(rows[2]);
  // The one opening recorded carries the value 2; the two refused rows before it opened nothing.
  EXPECT_EQ(openings_, std::vector{2});
  // The shop has to go first, so that the swipe and the tap below reach the panel of sources.
  game_.views().getPanel(PanelType::Shop)->hide();

  game_.swipe("box_origin", {0, 180});
  game_.wait(1);
  game_.tap(Vec2(20, 20));
  settle();
  EXPECT_FALSE(game_.isOpen(PanelType::ItemOrigin));

  // An item that the tables do not know gives no panel at all, unlike a known item without
  // sources, which opens and says so.
  EXPECT_FALSE(game_.views().showPanel(PanelType::ItemOrigin, Value(static_cast<int>(kUnknown))));
  game_.open(PanelType::ItemOrigin, Value(78));
  EXPECT_TRUE(game_.shows("none_origin"));
}

}  // namespace
}  // namespace velmora
