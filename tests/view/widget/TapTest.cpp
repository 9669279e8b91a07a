// One tap is one control's: whatever holds a control leaves a tap on it to the control.

#include <functional>
#include <string>
#include <vector>

#include "Classes/view/common/Layout.h"
#include "Classes/view/common/widget/icon/AvatarIcon.h"
#include "Classes/view/common/widget/icon/AvatarIconRole.h"
#include "Classes/view/common/widget/icon/ItemIcon.h"
#include "Classes/view/common/widget/icon/PropIcon.h"
#include "Classes/view/common/widget/tab/TabMenu.h"
#include "engine/core/Services.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "lumo/node/GridCell.h"
#include "lumo/widget/Box.h"
#include "lumo/widget/Button.h"
#include "lumo/widget/GridView.h"
#include "lumo/widget/ListView.h"
#include "lumo/widget/TextField.h"
#include "tests/view/widget/WidgetTest.h"

namespace velmora {
namespace {

using TapTest = WidgetTest;
using engine::Vec2;

constexpr float kRowWidth = 1000;
constexpr float kRowHeight = 100;
constexpr float kPitch = 75;

/// A control on a row, how it shows that it heard a tap, and where to tap it.
struct Control {
  enum class Shows { Click, Card, Keyboard, Nothing };
  std::string kind;
  engine::Node* node = nullptr;
  Shows shows = Shows::Click;
  std::function<Vec2()> spot;
};

// Every kind of control that may stand on a grid's cell or on a tappable row takes a tap on it alone: neither the cell
// nor the row hears it, and a swallowing row keeps it from what lies behind. A tap beside them, or on an icon that does
// nothing with touches, is the cell's or the row's; a drag that starts on a control still scrolls the grid.
TEST_F(TapTest, EachControlOnACellOrARowTakesItsTapAlone) {
  int clicks = 0;  // of the controls
  const auto count = [&clicks] { ++clicks; };
  // Each kind of control, side by side on the holder, a bare icon last, and room beside them.
  const auto addControls = [&](lumo::Widget& holder) {
    std::vector<Control> controls;
    float x = 10;
    const auto place = [&](std::string kind, engine::Node* node, Control::Shows shows = Control::Shows::Click,
                           std::function<Vec2()> spot = nullptr) {
      if (auto* widget = dynamic_cast<lumo::Widget*>(node)) {
        holder.addWidget(widget);
        widget->setX(x);
        widget->setY(20);
      } else {
        node->setPosition(x, 20);
        holder.addChild(node);
      }
      x += kPitch;
      if (!spot) spot = [node] { return test::Stage::centreOf(*node); };
      controls.push_back({std::move(kind), node, shows, std::move(spot)});
    };

    lumo::Button* button = lumo::Button::create();
    button->setWidth(60);
    button->setHeight(60);
    bindClick(button, count);
    place("button", button);
    AvatarIconRole* player = AvatarIconRole::create();
    player->setScale(0.5f);
    bindClick(player, count);
    place("player's head", player);

    ItemIcon* withCallback = ItemIcon::create();
    withCallback->setSize(IconSize::Small);
    withCallback->setCid(kTea);
    withCallback->setCallfunc([&clicks](ItemIcon*) { ++clicks; });
    place("item icon with a callback", withCallback);
    ItemIcon* withCard = ItemIcon::create();
    withCard->setSize(IconSize::Small);
    withCard->setCid(kDraught);
    withCard->setShowDetail(true);
    withCard->setTipsType(TipsType::Floating);
    place("item icon with its card", withCard, Control::Shows::Card);

    PropIcon* property = PropIcon::create(IconSize::Small);
    property->setPropType(static_cast<PropertyTypeEnum>(2));
    property->setTouchEnabled(true);
    property->callfunc = [&clicks](PropIcon*) { ++clicks; };
    place("property icon", property);
    AvatarIcon* hero = AvatarIcon::create(IconSize::Small);
    hero->setCid(kAren);
    bindClick(hero, count);
    place("hero's head", hero);

    lumo::TextField* field = lumo::TextField::create();
    field->setWidth(60);
    field->setHeight(40);
    place("text field", field, Control::Shows::Keyboard);

    TabMenu* tabs = TabMenu::create();
    tabs->parse({"menus", "open", "cellsize", "offsetsize", "upimg"},
                {"[A,B]", "[1,1]", "30,40", "30,0", "ui/tab.png"});
    tabs->setCallfuncClick([&clicks](int, bool) { ++clicks; });
    place("tabs", tabs, Control::Shows::Click, [tabs] { return test::Stage::centreOf(*tabs->getTab(1)); });

    lumo::Box* box = lumo::Box::create();
    box->setContentSize({60, 60});
    bindClick(box, count);
    place("box with a callback", box);

    engine::Node* own = engine::Node::create();
    own->setContentSize({60, 60});
    auto* listener = engine::TouchListener::create();
    listener->onBegan = [own](engine::Touch* touch, engine::Event*) {
      return engine::Rect({}, own->getContentSize()).containsPoint(own->convertToNodeSpace(touch->getLocation()));
    };
    listener->onEnded = [&clicks](engine::Touch*, engine::Event*) { ++clicks; };
    engine::eventDispatcher().addListener(listener, own);
    place("node with a listener of its own", own);

    ItemIcon* bare = ItemIcon::create();
    bare->setSize(IconSize::Small);
    bare->setCid(kTea);
    place("bare item icon", bare, Control::Shows::Nothing);
    return controls;
  };

  // The holders: a grid's cell, a tappable row of a list, and a swallowing row over a tappable box.
  int cellClicks = 0, listRowClicks = 0, rowClicks = 0, behindClicks = 0;
  lumo::Box* face = nullptr;
  std::vector<Control> onCell;
  lumo::GridView* grid = show(lumo::GridView::create(), {{"cellsize", "1000,100"}, {"column", "1"}, {"row", "1"}});
  grid->setPosition(50, 500);
  grid->cellCountCallfunc = [](lumo::GridView*) { return 3U; };
  grid->cellAtIndexCallfunc = [&](lumo::GridView*, lumo::GridCell* reusable, unsigned) -> lumo::GridCell* {
    if (reusable) return reusable;
    lumo::GridCell* cell = lumo::GridCell::create();
    cell->setContentSize({kRowWidth, kRowHeight});
    lumo::Box* box = lumo::Box::create();
    box->setContentSize({kRowWidth, kRowHeight});
    box->ignoreAnchorPointForPosition(true);
    cell->addChild(box);
    if (!face) {
      face = box;
      onCell = addControls(*box);
    }
    return cell;
  };
  grid->cellTouchCallfunc = [&](lumo::GridView*, lumo::GridCell*, unsigned index, lumo::TouchType type) {
    cellClicks += index == 0 && type == lumo::TouchType::Click;
  };
  grid->load();

  lumo::ListView* list = show(lumo::ListView::create());
  list->setContentSize({kRowWidth, kRowHeight});
  list->setPosition(50, 330);
  lumo::Box* listRow = lumo::Box::create();
  listRow->setContentSize({kRowWidth, kRowHeight});
  list->addWidget(listRow);
  bindClick(listRow, [&] { ++listRowClicks; });
  const std::vector<Control> onListRow = addControls(*listRow);

  lumo::Box* behind = show(lumo::Box::create());
  behind->setContentSize({kRowWidth, kRowHeight});
  behind->setPosition(50, 160);
  bindClick(behind, [&] { ++behindClicks; });
  lumo::Box* row = show(lumo::Box::create());
  row->setContentSize({kRowWidth, kRowHeight});
  row->setPosition(50, 160);
  bindClick(row, [&] { ++rowClicks; });
  row->setSwallowTouch(true);
  const std::vector<Control> onRow = addControls(*row);
  game_.step();

  ASSERT_NE(face, nullptr);
  const struct {
    const char* name;
    lumo::Widget* holder;
    const std::vector<Control>& controls;
    int& clicks;
  } holders[] = {{"cell", face, onCell, cellClicks},
                 {"list's row", listRow, onListRow, listRowClicks},
                 {"swallowing row", row, onRow, rowClicks}};
  for (const auto& [name, holder, controls, holderClicks] : holders) {
    ASSERT_EQ(controls.size(), 11U) << name;
    for (const Control& control : controls) {
      SCOPED_TRACE(control.kind + " on the " + name);
      const int before = holderClicks;
      clicks = 0;
      game_.press(control.spot());
      const bool card = game_.shows("detail_name");
      game_.release();
      EXPECT_EQ(card, control.shows == Control::Shows::Card) << "the card shows while its icon is held";
      if (control.shows == Control::Shows::Keyboard) {
        EXPECT_TRUE(dynamic_cast<lumo::TextField&>(*control.node).isAttached());
        game_.closeKeyboard();
      }
      EXPECT_EQ(clicks, control.shows == Control::Shows::Click ? 1 : 0) << "the control hears its tap, once";
      EXPECT_EQ(holderClicks - before, control.shows == Control::Shows::Nothing ? 1 : 0)
          << "the holder hears a tap on it only where the control takes none";
    }
    const int before = holderClicks;
    game_.tap(holder->convertToWorldSpace({kRowWidth - 40, kRowHeight / 2}));
    EXPECT_EQ(holderClicks, before + 1) << "a tap beside the controls is the " << name << "'s";
  }
  EXPECT_EQ(behindClicks, 0) << "a touch got through the swallowing row";

  // A drag that starts on a control scrolls the grid, and is nobody's tap.
  const float top = grid->getContainer()->getPositionY();
  const int before = cellClicks;
  clicks = 0;
  const Vec2 from = onCell.front().spot();  // the button
  game_.drag(from, from + Vec2(0, 80));
  game_.wait(1);
  EXPECT_NE(grid->getContainer()->getPositionY(), top);
  EXPECT_EQ(cellClicks, before);
  EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace velmora
