/*
 * Builds one layout that holds the game's own elements, fills in what the layout's text cannot
 * express and takes a picture of the result. The layout file is first copied into the test's home
 * folder, which joins the search paths, so that it loads by name like any other. Each listed
 * element is asserted by its id before the filling begins, because the filling uses what it finds
 * without a check.
 */
#include "Classes/view/common/Layout.h"
#include "Classes/view/common/widget/WidgetCreator.h"
#include "Classes/view/common/widget/button/ArtFontBtn.h"
#include "Classes/view/common/widget/button/ItemIconBtn.h"
#include "Classes/view/common/widget/button/SoulBtn.h"
#include "Classes/view/common/widget/icon/AvatarIcon.h"
#include "Classes/view/common/widget/icon/ItemIcon.h"
#include "Classes/view/common/widget/label/AttrLabel.h"
#include "Classes/view/common/widget/label/ResLabel.h"
#include "Classes/view/common/widget/label/TimeLabel.h"
#include "engine/platform/Files.h"
#include "lumo/widget/GridView.h"
#include "tests/view/widget/WidgetTest.h"

namespace velmora {
namespace {

// Gives the grid four cells with the items 1001 to 1004. Both callbacks have to be set before
// load, which builds the cells from them.
void fillWithIcons(lumo::GridView& grid) {
  grid.cellCountCallfunc = [](lumo::GridView*) { return 4u; };
  grid.cellAtIndexCallfunc = [](lumo::GridView*, lumo::GridCell*, unsigned index) {
    ItemIcon* icon = ItemIcon::create();
    icon->setSize(IconSize::Small);
    icon->setCid(1001 + static_cast<int>(index));
    lumo::GridCell* cell = lumo::GridCell::create();
    cell->addChild(icon);
    return cell;
  };
  grid.load();
}

/// What only code can set.
void fillIn(const Layout& layout) {
  layout.find<ArtFontBtn>("artfontbtn")->setRedTips(true);
  layout.find<ResLabel>("reslabel")->setRes(CommonResourceType::Property, 2);
  // 3725 seconds are 1 hour, 2 minutes and 5 seconds, so hours, minutes and seconds each have
  // something to show.
  layout.find<TimeLabel>("timelabel")->setTimeRange(test::Stage::kStartTime + 3725, 0);
  // The number counts hundredths of a percent: 1234 reads 12.34% at the end of the test.
  layout.find<AttrLabel>("attrlabel")->setNumber(1234, false);
  layout.find<SoulBtn>("soulbtn")->setInfo(true, "Attack +40");
  layout.find<AvatarIcon>("avataricon")->setLevel(42);
  layout.find<AvatarIcon>("avataricon")->setStars(5);
  layout.find<ItemIconBtn>("itemiconbtn")->setCID(1002);
  layout.find<ItemIconBtn>("chosen")->setCID(1003);
  layout.find<ItemIconBtn>("chosen")->showArrow(true);

  auto* treasure = layout.find<ItemIcon>("treasure");
  treasure->setShowLevel(true);
  treasure->setLevel(7);
  treasure->setShowStar(true);
  treasure->setStar(3);
  for (const char* id : {"gridviewex", "gridviewex2"}) fillWithIcons(*layout.find<lumo::GridView>(id));
}

TEST_F(WidgetTest, ALayoutShowsEveryGameElement) {
  engine::Files& files = engine::Files::getInstance();
  game_.home().write("lxml/gallery.xml",
                     files.read((test::sourceFolder() / "tests/view/widget/gallery.xml").string()).value());
  std::vector<std::string> paths = files.getSearchPaths();
  // Added last, so the folders that were there before are searched first.
  paths.push_back(game_.home().path());
  files.setSearchPaths(paths);

  const Layout layout("gallery.xml");
  ASSERT_TRUE(layout.getRoot());
  game_.scene().addChild(layout.getRoot(), 100);
  for (const char* element : {"itemicon",   "propicon",    "avataricon", "imgbtn",         "homebtn",  "artfontbtn",
                              "arrowmove",  "richlabel",   "timelabel",  "tabmenugroup",   "drawline", "soulbtn",
                              "gridviewex", "gridviewex2", "tabmenu",    "avatariconrole", "resicon",  "itemiconbtn",
                              "reslabel",   "armature",    "itemlabel",  "herolabel",      "attrlabel"}) {
    ASSERT_TRUE(layout.find(element)) << element;
  }
  // The creator does not accept a name with a prefix, although itemicon itself is among the
  // elements above.
  EXPECT_EQ(WidgetCreator().createWidget("t:itemicon"), nullptr);

  fillIn(layout);
  // Gives the elements some frames to settle before the picture is taken.
  game_.wait(0.4f);
  game_.shot("widgets");
  EXPECT_EQ(game_.text("itemlabel"), "Scholar's Draught");
  EXPECT_EQ(game_.text("attrlabel"), "12.34%");
}

}  // namespace
}  // namespace velmora
