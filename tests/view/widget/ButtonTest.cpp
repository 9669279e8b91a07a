/*
 * Shows buttons and tabs on a stage and checks them by what a player would notice: the picture
 * behind the caption, its colour, the texts in view and the clicks reported. Input goes through
 * simulated touches in world coordinates, and most single buttons are centred on (500, 300).
 * Pictures are compared by source name, except for the disabled look, which is measured in the
 * pixels of a capture.
 */
#include <algorithm>

#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/common/widget/button/ArtFontBtn.h"
#include "Classes/view/common/widget/button/HomeBtn.h"
#include "Classes/view/common/widget/button/SoulBtn.h"
#include "Classes/view/common/widget/tab/TabMenu.h"
#include "Classes/view/common/widget/tab/TabMenuGroup.h"
#include "engine/armature/Armature.h"
#include "engine/core/Services.h"
#include "engine/render/Bitmap.h"
#include "lumo/widget/Box.h"
#include "lumo/widget/Label.h"
#include "lumo/widget/ScaleImage.h"
#include "tests/view/widget/WidgetTest.h"

namespace velmora {
namespace {

using testing::ElementsAre;
using testing::Pair;

class ButtonTest : public WidgetTest {
 protected:
  // Takes the first scalable picture below the button as its background; at() throws when there is
  // none.
  std::string backgroundOf(const Node* button) { return game_.findEvery<lumo::ScaleImage>(button).at(0)->getSource(); }
  Color captionColorOf(const Node* button) { return game_.findEvery<lumo::Label>(button).at(0)->getTextColor(); }
};

TEST_F(ButtonTest, EveryStyleHasItsNameAndItsPictures) {
  for (int style = 1; style <= 19; ++style) {
    ArtFontBtn* button = show(ArtFontBtn::create(), {{"type", "btn_" + std::to_string(style)}, {"text", "OK"}});
    // The number in the name and the enum value are one apart: btn_1 has the value 2 and btn_19
    // the value 20.
    EXPECT_EQ(static_cast<int>(button->getBtnType()), style + 1);
    EXPECT_GE(button->getHeight(), 44) << style;
    button->setFocus();  // the stage fails on any picture that is missing
    button->setEnabled(false);
  }
  EXPECT_EQ(ArtFontBtn::parseType("btn_menu2"), ArtFontBtn::BtnType::Menu2);
  // Names are matched with their case, and an unknown one falls back to Custom.
  EXPECT_EQ(ArtFontBtn::parseType("BTN_BLUE"), ArtFontBtn::BtnType::Custom);
}

TEST_F(ButtonTest, TheFaceFollowsTheStateWhereTheStateHasAPicture) {
  ArtFontBtn* button = show(ArtFontBtn::create(), {{"type", "btn_blue_border"}, {"text", "OK"}, {"btnwidth", "200"}});
  // The width is the 200 asked for and the height the picture's 74, centred: 500 - 100 = 400 and
  // 300 - 37 = 263.
  EXPECT_EQ(game_.findEvery<lumo::ScaleImage>(button).at(0)->getWorldBoundingBox(), Rect(400, 263, 200, 74));
  EXPECT_LT(game_.centreOf(*game_.findText("OK")).distance({500, 300}), 0.01f);

  game_.press({500, 300});
  EXPECT_EQ(backgroundOf(button), "art_font_btn/btn_07_b.png");
  EXPECT_EQ(captionColorOf(button), Color(102, 102, 102));
  game_.release();

  // The plain blue style has no pressed picture, so a press leaves both its face and its caption
  // as they were. Changing the type of a shown button takes effect without showing it again.
  button->setBtnType(ArtFontBtn::BtnType::Blue);
  game_.press({500, 300});
  EXPECT_EQ(backgroundOf(button), "art_font_btn/btn_03_a.png");
  EXPECT_EQ(captionColorOf(button), Color::kWhite);
  game_.release();

  button->setBtnType(ArtFontBtn::BtnType::Custom);
  button->setEnabled(false);
  EXPECT_EQ(backgroundOf(button), "art_font_btn/btn_c_60.png");
}

TEST_F(ButtonTest, ADisabledButtonOfEveryPlainStyleLooksOutOfUse) {
  // The styles whose disabled face is a picture of its own, one of each size.
  for (const char* style : {"btn_green", "btn_orange_border", "btn_blue_small", "btn_red_diamond"}) {
    SCOPED_TRACE(style);
    ArtFontBtn* button = show(ArtFontBtn::create(), {{"type", style}, {"text", "Share"}, {"btnwidth", "160"}});
    button->setEnabled(false);
    game_.wait(0.1f);

    // The face in the capture's pixels, whose rows run from the top, less its rounded corners.
    const engine::Bitmap shot = game_.capture();
    // Capture pixels for each point of the stage, since the two may differ in size.
    const float scale = static_cast<float>(shot.getWidth()) / engine::director().getWinSize().width;
    const Rect face = game_.findEvery<lumo::ScaleImage>(button).at(0)->getWorldBoundingBox();
    const int left = static_cast<int>((face.getMinX() + 16) * scale);
    const int right = static_cast<int>((face.getMaxX() - 16) * scale);
    // Points count from the bottom and rows from the top, so the upper edge gives the first row.
    // In a capture 600 rows high at scale 1, a face from 263 to 337 is read from row 271 up to row
    // 329.
    const int top = static_cast<int>(static_cast<float>(shot.getHeight()) - (face.getMaxY() - 8) * scale);
    const int bottom = static_cast<int>(static_cast<float>(shot.getHeight()) - (face.getMinY() + 8) * scale);
    double value = 0, saturation = 0;
    int pixels = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) {
        const Color& pixel = shot.at(x, y);
        const int high = std::max({pixel.r, pixel.g, pixel.b});
        const int low = std::min({pixel.r, pixel.g, pixel.b});
        // Brightness is the highest channel and saturation the spread divided by it: (100, 90, 80)
        // gives 100 and 0.2. Black counts as 0, which avoids a division by zero.
        value += high;
        saturation += high > 0 ? static_cast<double>(high - low) / high : 0;
        ++pixels;
      }
    }
    // Guards the divisions below and catches a face too small for the trimmed margins.
    ASSERT_GT(pixels, 0);
    // A pale face reads as a live button of another colour; a coloured one as a live one of its own.
    EXPECT_LT(value / pixels, 165) << "the face is dimmed";
    EXPECT_LT(saturation / pixels, 0.2) << "the face is grey";
    button->removeFromParent();
  }
}

TEST_F(ButtonTest, AShineStartsAgainAfterItWasStopped) {
  // The flag is matched with its case: "True" does not count as true, so the tips stay hidden.
  HomeBtn* button = show(HomeBtn::create(), {{"effect_show", "true"}, {"tips_show", "True"}});
  EXPECT_FALSE(button->isTipsShown());
  button->showShine(false);
  button->showShine(true);
  EXPECT_TRUE(game_.findEvery<Armature>(button).at(0)->getRenderer()->getAnimation()->isPlaying());
}

TEST_F(ButtonTest, ASoulButtonTellsWhilePressedOrAlways) {
  SoulBtn* button = show(SoulBtn::create(), {{"size", "80,80"}});
  // Text may be set before there is a face to show it in; this call has to pass without one.
  button->setInfo(true, "no box yet");
  lumo::Box* box = lumo::Box::create();
  // The button finds its parts by these names: show_label lies inside box_show, and that box
  // inside the face.
  box->addWidget(lumo::Label::create(), "show_label");
  lumo::Box* face = lumo::Box::create();
  face->addWidget(box, "box_show");
  button->setUpState(face);

  // The second node replaces the first, so one text remains.
  for (const char* text : {"first", "second"}) button->setNode(true, lumo::Label::create(text, 20));
  EXPECT_THAT(texts(button), ElementsAre("second"));
  // With false the text shows during a press and is gone after the release.
  button->setInfo(false, "+40");
  EXPECT_THAT(texts(button), ElementsAre());
  game_.press({500, 300});
  EXPECT_THAT(texts(button), ElementsAre("+40"));
  game_.release();
  EXPECT_THAT(texts(button), ElementsAre());
}

TEST_F(ButtonTest, AGroupSelectsByClickAndSurvivesNewTitlesFromItsCallback) {
  TabMenuGroup* group =
      show(TabMenuGroup::create(), {{"tabtitles", "A,B,C"}, {"tabon", "0"}, {"direction", "horizontal"}});
  // Three tabs of 112 with two spaces of 5 between them make 346.
  EXPECT_EQ(group->getWidth(), 3 * 112 + 2 * 5);
  std::vector<int> clicks;
  group->setCallfunc([&](TabMenuGroup* sender, int index) {
    clicks.push_back(index);
    // Replaces the tabs while the click on one of them is still being handled, so the group must
    // not rely on the old buttons afterwards.
    sender->setTabTitles({"X", "Y"});
  });
  // The tabs end at index 2, so this index has to be ignored.
  group->setRedTips(3, true);

  // This tab is selected already, so the tap reports nothing and the click on the second tab is
  // the first in the list.
  game_.tap(game_.centreOf(*group->getButton(0)));
  game_.tap(group->getButton(1));
  EXPECT_THAT(clicks, ElementsAre(1));
  EXPECT_THAT(texts(group), ElementsAre("X", "Y"));
  EXPECT_EQ(backgroundOf(group->getButton(0)), "art_font_btn/btn_17_b.png");
  EXPECT_EQ(backgroundOf(group->getButton(1)), "art_font_btn/btn_17_a.png");

  group->setDirection(TabMenuGroup::Direction::Vertical);
  group->setButtonWidth(150);
  // Two tabs of 58 with one space of 5 make a height of 121.
  EXPECT_EQ(group->getContentSize(), Size(150, 2 * 58 + 5));
}

TEST_F(ButtonTest, AMenusTopTabTakesTheTouchAndAClosedOneIsOnlyReported) {
  // The tabs span 0..140, 100..240 and 200..340; the lists of flags and colours are too short.
  TabMenu* menu = show(TabMenu::create(), {{"menus", "[A,B,C]"},
                                           {"open", "[1,1]"},
                                           {"labelcolor", "red"},
                                           {"cellsize", "140,56"},
                                           {"offsetsize", "100,0"},
                                           {"upimg", "ui/tab.png"}});
  std::vector<std::pair<int, bool>> clicks;
  menu->setCallfuncClick([&](int index, bool open) { clicks.emplace_back(index, open); });
  // Half of the cell height of 56, so the taps run through the middle of the tabs.
  const auto at = [&](float x) { return menu->convertToWorldSpace({x, 28}); };

  // Here the first two tabs overlap. The selected one lies on top and takes the touch, and tapping
  // it again reports nothing.
  game_.tap(at(120));            // the selected tab
  game_.drag(at(170), at(300));  // from one tab to another
  game_.tap(at(220));
  game_.tap(at(120));  // B lies on top now
  // The list of flags ends before the third tab, which leaves it closed: the click is reported
  // with false and the selection stays at 1.
  game_.tap(at(300));
  // One past the last tab; neither a report nor a new selection may follow.
  menu->onTabClicked(3);
  EXPECT_THAT(clicks, ElementsAre(Pair(1, true), Pair(2, false)));
  EXPECT_EQ(menu->getTabOn(), 1);

  menu->setOpen(2, true);
  // Opening the tab is not enough while the menu is hidden: the same tap selects it only once the
  // menu is visible again.
  menu->setVisible(false);
  game_.tap(at(300));
  EXPECT_EQ(menu->getTabOn(), 1);
  menu->setVisible(true);
  game_.tap(at(300));
  EXPECT_EQ(menu->getTabOn(), 2);
}

}  // namespace
}  // namespace velmora
