// The shapes that screens are built from: a popup, a framed body, tabs with their pages, a grid that keeps a choice.
#include "Classes/model/dataInfo/role/OpenFuncInfo.h"
#include "Classes/view/common/screen/GridBinder.h"
#include "Classes/view/common/screen/TabHost.h"
#include "Classes/view/common/widget/button/ArtFontBtn.h"
#include "Classes/view/common/widget/tab/TabMenuGroup.h"
#include "engine/core/Director.h"
#include "lumo/widget/GridView.h"
#include "lumo/widget/Image.h"
#include "tests/view/popup/PopupTest.h"

namespace velmora {
namespace {

class Shapes : public PopupTest {};

/// A cell that shows whether it is the chosen one.
class ChoiceCell : public ViewCell {
 public:
  bool init() override { return initWithLxml("itemorigin/itemOriginLevelIcon.xml"); }
  // Keeps the last word from the grid, so a cell that is never told of losing the choice would
  // still count as chosen.
  void onSelected(bool selected) override { chosen = selected; }
  bool chosen = false;
};

TEST_F(Shapes, APopupTakesItsRootsSizePopsInAndClosesByItsButton) {
  // The method is overloaded, so the cast has to name the version meant before its address can be
  // taken.
  auto* popup = engine::makeWith<ViewPanel>(static_cast<bool (ViewPanel::*)(const std::string&)>(&ViewPanel::initPopup),
                                            std::string("commonRule.xml"));
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->getContentSize(), Size(640, 340));
  game_.views().showPanel(popup);
  // Read before any time passes; after settling, the growth would be over.
  EXPECT_LT(popup->getScale(), 0.5f) << "it grows in";
  settle();
  EXPECT_FLOAT_EQ(popup->getScale(), 1);

  // Closing takes the popup off its parent, and the raw pointer is still read after that. This
  // handle keeps it alive until the test ends.
  const engine::Handle<ViewPanel> alive = popup;
  game_.tap("btn_close");
  // Closing has two stages: the popup is marked as hiding at once and leaves its parent only when
  // the animation has run.
  EXPECT_TRUE(popup->isHiding());
  settle();
  EXPECT_FALSE(popup->getParent());

  // A layout without the button is a popup all the same.
  auto* bare = engine::makeWith<ViewPanel>(
      static_cast<bool (ViewPanel::*)(const std::string&, ViewPanel::Options)>(&ViewPanel::initPopup),
      std::string("itemorigin/itemOriginLevelIcon.xml"), ViewPanel::Options{.closeOutside = true});
  EXPECT_TRUE(bare);
}

// A popup whose layout grows with the window's height, resized to a design of another height, stands as one opened
// there, what lies in it too; one of a fixed size keeps it, in the middle.
TEST_F(Shapes, APopupThatReadsTheWindowIsLaidOutAgainForANewHeight) {
  const auto open = [this](const char* layout) {
    auto* popup = engine::makeWith<ViewPanel>(
        static_cast<bool (ViewPanel::*)(const std::string&)>(&ViewPanel::initPopup), std::string(layout));
    game_.views().showPanel(popup);
    settle();
    return popup;
  };
  // Compares two opposite corners in world space, each to within half a unit, so a wrong size
  // shows as well as a wrong place.
  const auto expectSameBox = [](const Node& is, const Node& was, const std::string& what) {
    const Size size = is.getContentSize();
    const Size wasSize = was.getContentSize();
    const Vec2 low = is.convertToWorldSpace({});
    const Vec2 high = is.convertToWorldSpace({size.width, size.height});
    EXPECT_TRUE(low.distance(was.convertToWorldSpace({})) < 0.5f &&
                high.distance(was.convertToWorldSpace({wasSize.width, wasSize.height})) < 0.5f)
        << what << " at (" << low.x << ", " << low.y << ")-(" << high.x << ", " << high.y << ")";
  };
  for (const char* layout : {"qmv/qmv_confirm.xml", "commonRule.xml"}) {
    game_.resize({1024, 768});
    ViewPanel* resized = open(layout);
    // The window passes through a height of zero and a very tall shape. The first and last sizes
    // are both 4 to 3, so any measure left over from the extremes would stand out against the
    // popup opened fresh at 800 by 600.
    for (const Size window : {Size(1136, 0), Size(200, 3000), Size(800, 600)}) game_.resize(window);
    ViewPanel* fresh = open(layout);
    expectSameBox(*resized, *fresh, layout);
    // Not each layout needs to have this text. Where it exists, the box around it is compared,
    // since that can be wrong while the popup's outline is right.
    if (const lumo::Widget* text = fresh->findOptional("txtInfo")) {
      expectSameBox(*resized->find("txtInfo")->getParent(), *text->getParent(), std::string(layout) + "'s well");
    }
    resized->removeFromParent();
    fresh->removeFromParent();
  }
}

TEST_F(Shapes, ATitleBarHasItsPlaqueOnlyWhileTheScreenHasATitle) {
  auto* frame = engine::makeWith<BasePanel>(&BasePanel::initFramed, std::string(), std::string());
  game_.views().showPanel(frame);
  // Looks through the frame's children anew at each call, so it also holds when a change of title
  // swaps the image. The answer "none" means that neither of the frame's own pictures is there.
  const auto bar = [frame]() -> std::string {
    for (Node* child : frame->getChildren()) {
      const auto* image = dynamic_cast<lumo::Image*>(child);
      if (image && image->getSource().starts_with("common/basepanel_title")) return image->getSource();
    }
    return "none";
  };
  EXPECT_EQ(bar(), "common/basepanel_title_bar.png");
  // A screen that names itself once it has opened, as the shop does.
  frame->setTitle("Shop");
  EXPECT_EQ(bar(), "common/basepanel_title_bg.png");
  frame->setTitle("");
  EXPECT_EQ(bar(), "common/basepanel_title_bar.png");
  // A bar of the screen's own stays whatever the title.
  frame->setHeaderBgSrc("story_2/normal_title_bg.png");
  frame->setTitle("Shop");
  // The title is set again after the screen's own picture, since that is the step that could bring
  // the plaque back.
  EXPECT_EQ(bar(), "none");
}

TEST_F(Shapes, AFramedBodyLiesInTheMiddleOfTheAreaBelowTheTitleBar) {
  BasePanel* frame = openFrame();
  const Size window = engine::director().getWinSize();
  auto* body = lumo::Widget::create();
  body->setContentSize({400, 200});
  body->setAnchorPoint({0.5f, 0.5f});
  frame->placeBody(body);
  // The point is the centre of the 400 by 200 body in its own coordinates, so the anchor does not
  // enter into it.
  Vec2 middle = body->convertToWorldSpace({200, 100});
  EXPECT_NEAR(middle.x, window.width / 2, 0.01f);
  // World heights count from the bottom, so the area below the bar runs from 0 to the window's
  // height less the band, and its middle is half of that.
  EXPECT_NEAR(middle.y, (window.height - BasePanel::kTitleBand) / 2, 0.01f);

  auto* hanging = lumo::Widget::create();
  hanging->setContentSize({400, 200});
  // The anchor is in the middle here too, so placing at the top has to allow for half the body's
  // height.
  hanging->setAnchorPoint({0.5f, 0.5f});
  frame->placeBody(hanging, BasePanel::Place::Top);
  middle = hanging->convertToWorldSpace({200, 200});
  EXPECT_NEAR(middle.y, window.height - BasePanel::kTitleBand, 0.01f) << "its top touches the bar";
}

TEST_F(Shapes, TabsMakeEachPageOnceShowOneAndKeepAClosedTabClosed) {
  auto* strip = TabMenuGroup::create();
  game_.scene().addChild(strip);
  Node* box = Node::create();
  game_.scene().addChild(box);
  std::vector<int> made;
  std::vector<int> told;
  // Gives the maker of one page. The tab number is captured by value, because the maker runs long
  // after this call has returned; the list of pages made is shared by reference.
  const auto pageOf = [&](int tab) {
    return [&made, box, tab] {
      made.push_back(tab);
      Node* page = Node::create();
      box->addChild(page);
      return page;
    };
  };
  constexpr ViewFunc kClosed = ViewFunc::HeroSkill;
  features().setViewFuncIsOpen(kClosed, false);
  // If the feature were still open, the refusals of the third tab below would prove nothing.
  ASSERT_FALSE(features().getViewFuncIsOpen(kClosed));
  TabHost tabs(strip);
  tabs.titles({"One", "Two", "Three"})
      .page(0, pageOf(0))
      .page(1, pageOf(1))
      .page(2, pageOf(2))
      .gate(2, kClosed)
      .onSelect([&](int tab) { told.push_back(tab); });

  // Setting up pages and titles chooses nothing; a screen has to select its first tab itself.
  EXPECT_EQ(tabs.selected(), TabHost::kNone);
  EXPECT_TRUE(tabs.select(0));
  // Goes in through the strip, as a touch does, whereas select() goes in through the host. Both
  // ways must end in the same state.
  strip->handlerBtn(strip->getButton(1), lumo::TouchType::Click);
  EXPECT_TRUE(tabs.select(0));
  EXPECT_EQ(made, (std::vector{0, 1})) << "each page is made once, when first shown";
  // Coming back to tab 0 tells the listener again although its page is not made again: three
  // notices for two pages.
  EXPECT_EQ(told, (std::vector{0, 1, 0}));
  EXPECT_EQ(tabs.selected(), 0);
  EXPECT_EQ(strip->getTabOn(), 0);
  EXPECT_TRUE(tabs.pageAt(0)->isVisible());
  EXPECT_FALSE(tabs.pageAt(1)->isVisible());
  // A page that was never shown does not exist yet, so callers must expect null.
  EXPECT_FALSE(tabs.pageAt(2));

  strip->handlerBtn(strip->getButton(2), lumo::TouchType::Click);
  EXPECT_EQ(tabs.selected(), 0) << "a closed tab is not chosen";
  EXPECT_EQ(strip->getTabOn(), 0) << "and the strip lights the chosen one again";
  EXPECT_FALSE(tabs.pageAt(2));
  // Asking the host directly is refused just as the touch was: it returns false, makes no page and
  // leaves the notices at three.
  EXPECT_FALSE(tabs.select(2));
  EXPECT_EQ(told.size(), 3u);
  tabs.setRedDot(1, true);
  // Moves only the light on the strip, without going through a selection.
  tabs.light(1);
  EXPECT_EQ(strip->getTabOn(), 1);
  EXPECT_EQ(told.size(), 3u) << "lighting tells nobody";
}

TEST_F(Shapes, AGridKeepsItsChoiceAcrossRefillsAndTellsTheCells) {
  auto* view = lumo::GridView::create(lumo::ScrollDirection::Horizontal, 4, 1, 0, 0);
  view->setCellSize(128, 128);
  view->setPosition(300, 300);
  game_.scene().addChild(view, 100);
  std::vector<unsigned> clicked;
  GridBinder grid(view);
  // Cell 1 is chosen from the start, so the first load already has to mark it, without a click.
  grid.keepSelection(1)
      .cells<ChoiceCell>([] { return size_t{4}; }, [](ChoiceCell&, unsigned) {})
      .onClick([&](unsigned i) {
        clicked.push_back(i);
        // A click handler may therefore read the grid's choice instead of keeping the index
        // itself.
        EXPECT_EQ(grid.selected(), static_cast<int>(i)) << "chosen before the click is heard";
      })
      .load();
  const auto chosen = [&] {
    std::vector<int> marks;
    // The flags are collected as numbers, so one comparison shows both that the right cell is
    // marked and that the others are not.
    for (unsigned i = 0; i < 4; ++i) marks.push_back(grid.cellAt<ChoiceCell>(i)->chosen);
    return marks;
  };
  EXPECT_EQ(chosen(), (std::vector{0, 1, 0, 0}));
  game_.tap(grid.cellAt(3));
  EXPECT_EQ(clicked, (std::vector{3u}));
  EXPECT_EQ(chosen(), (std::vector{0, 0, 0, 1}));
  // The choice has moved from 1 to 3 by now; a refill must keep the 3 and not return to the
  // starting cell.
  grid.load();
  EXPECT_EQ(chosen(), (std::vector{0, 0, 0, 1})) << "a refill keeps it";
  // Clearing the choice has to reach the cell that held it, or its mark would stay.
  grid.select(GridBinder::kNoSelection);
  EXPECT_EQ(chosen(), (std::vector{0, 0, 0, 0}));
}

}  // namespace
}  // namespace velmora
