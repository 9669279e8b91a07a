#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/app/BundleMgr.h"
#include "Classes/view/entry/home/HomeMapLayer.h"
#include "Classes/view/entry/home/HomeScene.h"
#include "Classes/view/modes/teamwar/TeamwarSelect.h"
#include "Classes/view/tower/TowerFloor.h"
#include "engine/core/Services.h"
#include "engine/scene/ColorLayer.h"
#include "lumo/widget/Image.h"
#include "tests/support/Journey.h"

namespace velmora {
namespace {

/// Distances of a widget's box to the window's left, bottom, right and top edges, in design points.
struct Edges {
  float left = 0;
  float bottom = 0;
  float right = 0;
  float top = 0;
};

/// Which two edges a widget keeps its distance to.
enum class Corner { TopLeft, TopRight, BottomLeft, BottomRight };

class WindowResizeJourney : public testing::Test, protected test::Journey {
 protected:
  Edges edgesOf(std::string_view id) {
    const lumo::Widget* widget = find(id);
    EXPECT_NE(widget, nullptr) << id << " does not show";
    if (!widget) return {};
    const Rect box = worldBox(*widget);
    const Rect window = engine::director().getVisibleRect();
    return {box.getMinX() - window.getMinX(), box.getMinY() - window.getMinY(), window.getMaxX() - box.getMaxX(),
            window.getMaxY() - box.getMaxY()};
  }

  /// The window shows the design whole and nothing else, as one opened at this size does.
  static void expectDesignFills(Size window) {
    EXPECT_EQ(engine::director().getWinSize(), designSizeFor(window)) << window.width << "x" << window.height;
    EXPECT_EQ(engine::director().getVisibleRect().size, engine::director().getWinSize())
        << "a band beyond the design at " << window.width << "x" << window.height;
  }

  void expectSameCorner(std::string_view id, Corner corner, const Edges& was, Size window) {
    const Edges now = edgesOf(id);
    const bool left = corner == Corner::TopLeft || corner == Corner::BottomLeft;
    const bool top = corner == Corner::TopLeft || corner == Corner::TopRight;
    const std::string where = std::string(id) + " at " + std::to_string(static_cast<int>(window.width)) + "x" +
                              std::to_string(static_cast<int>(window.height));
    EXPECT_NEAR(left ? now.left : now.right, left ? was.left : was.right, 1) << where;
    EXPECT_NEAR(top ? now.top : now.bottom, top ? was.top : was.bottom, 1) << where;
  }
};

TEST_F(WindowResizeJourney, TheTownItsPopupsAndItsFullScreensFollowAResizedWindowToItsEdges) {
  enterAs();
  struct Anchored {
    const char* id;
    Corner corner;
  };
  const Anchored hud[] = {{"box_summary", Corner::TopLeft},
                          {"btn_chat", Corner::BottomLeft},
                          {"btn_explore", Corner::BottomRight},
                          {"box_cash", Corner::TopRight},
                          {"btn_friend", Corner::TopRight}};
  std::vector<Edges> atLaunch;
  for (const Anchored& anchored : hud) atLaunch.push_back(edgesOf(anchored.id));
  const HomeMapLayer* map = dynamic_cast<HomeScene*>(views().getRunningScene())->getMapLayer();
  const float mapWidth = map->getScrollRange() + engine::director().getWinSize().width;

  for (const Size window : {Size(960, 640), Size(1024, 768), Size(1136, 640)}) {
    resize(window);
    settle();
    expectDesignFills(window);
    for (size_t i = 0; i < std::size(hud); ++i) expectSameCorner(hud[i].id, hud[i].corner, atLaunch[i], window);
    EXPECT_FLOAT_EQ(map->getScrollRange() + engine::director().getWinSize().width, mapWidth)
        << "the town scrolls to its ends at " << window.width << "x" << window.height;
  }

  // A window of another shape shows room below the design, where the town's ground goes on as its reflection.
  resize({800, 600});
  settle();
  ASSERT_LT(engine::director().getVisibleRect().getMinY(), 0);
  const auto pictures = findEvery<lumo::Image>(map);
  EXPECT_TRUE(std::ranges::any_of(pictures, [](const lumo::Image* picture) { return picture->getScaleY() < 0; }))
      << "no reflection fills the room below the town";

  // A popup open across a resize stays in the middle and answers touches where it is drawn.
  resize({1136, 640});
  tap("btn_chat");
  ASSERT_TRUE(waitForPanel(PanelType::Chat));
  settle();
  resize({960, 640});
  settle();
  const ViewPanel* chat = views().getPanel(PanelType::Chat);
  ASSERT_NE(chat, nullptr);
  const Rect box = worldBox(*chat);
  EXPECT_NEAR(box.getMidX(), 480, 1);
  EXPECT_NEAR(box.getMidY(), 320, 1);
  tap("btn_close");
  ASSERT_TRUE(waitUntil([this] { return !isOpen(PanelType::Chat); }, 1));

  // A popup shrunk to fit a narrow window grows back in a wide one.
  resize({1136, 640});
  open(PanelType::SignIn);
  settle();
  const ViewPanel* signIn = views().getPanel(PanelType::SignIn);
  ASSERT_NE(signIn, nullptr);
  const float fullWidth = worldBox(*signIn).size.width;
  resize({800, 600});
  settle();
  const Rect shrunk = worldBox(*signIn);
  const Rect shown = engine::director().getVisibleRect();
  EXPECT_LT(shrunk.size.width, fullWidth);
  EXPECT_GE(shrunk.getMinX(), shown.getMinX());
  EXPECT_LE(shrunk.getMaxX(), shown.getMaxX());
  resize({1136, 640});
  settle();
  EXPECT_FLOAT_EQ(worldBox(*signIn).size.width, fullWidth);
  tap("btn_close");
  ASSERT_TRUE(waitUntil([this] { return !isOpen(PanelType::SignIn); }, 1));

  // A screen that covers the window keeps its back button in the corner and its title in the middle.
  resize({1136, 640});
  open(PanelType::Bag);
  settle();
  const Edges back = edgesOf("btn_back");
  resize({1024, 768});
  settle();
  expectDesignFills({1024, 768});
  expectSameCorner("btn_back", Corner::TopLeft, back, {1024, 768});
  tap("btn_back");
  ASSERT_TRUE(waitUntil([this] { return !isOpen(PanelType::Bag); }, 1));
  // The picture is taken once: an offscreen window keeps the size it was made with.
  shot("window/resized_town");
}

TEST_F(WindowResizeJourney, TheTowersFloorsAndTheTeamBattlesFoesStayInsideAResizedWindow) {
  enterAs();
  open(PanelType::Tower);
  settle();
  resize({960, 640});
  settle();
  const Rect window = engine::director().getVisibleRect();
  const auto floors = findEvery<TowerFloor>();
  ASSERT_FALSE(floors.empty());
  for (const TowerFloor* floor : floors) {
    const Rect box = worldBox(*floor);
    EXPECT_NEAR(box.getMinX(), window.getMinX(), 1) << "a floor is a row as wide as the window";
    EXPECT_NEAR(box.getMaxX(), window.getMaxX(), 1);
  }
  tap("btn_back");
  ASSERT_TRUE(waitUntil([this] { return !isOpen(PanelType::Tower); }, 1));

  resize({1136, 640});
  open(PanelType::Teamwar);
  settle();
  ASSERT_TRUE(waitUntil([this] { return !findEvery<TeamwarSelectCell>().empty(); }, 2));
  resize({960, 640});
  settle();
  for (const TeamwarSelectCell* foe : findEvery<TeamwarSelectCell>()) {
    const Rect box = worldBox(*foe);
    EXPECT_GE(box.getMinX(), window.getMinX() + 16) << "a foe's card keeps a margin at the left";
    EXPECT_LE(box.getMaxX(), window.getMaxX() - 16) << "and at the right";
  }
}

TEST_F(WindowResizeJourney, AWindowWithNoWidthOrHeightLeavesTheScreensAsTheyWere) {
  enterAs();
  settle();
  const Size launched = engine::director().getWinSize();
  for (const Size folded : {Size(1136, 0), Size(0, 640), Size(0, 0)}) {
    resize(folded);
    step();
    EXPECT_EQ(engine::director().getWinSize(), launched) << "at " << folded.width << "x" << folded.height;
    resize({1136, 640});
    settle();
    // Every tap lands where it is drawn.
    tap("btn_chat");
    ASSERT_TRUE(waitForPanel(PanelType::Chat)) << "after " << folded.width << "x" << folded.height;
    tap("btn_close");
    ASSERT_TRUE(waitUntil([this] { return !isOpen(PanelType::Chat); }, 1));
  }
}

TEST_F(WindowResizeJourney, AWindowThatShowsMoreAroundTheSameDesignIsDimmedToItsEdges) {
  enterAs();
  open(PanelType::SignIn);
  settle();
  // Both have the narrowest design; the second shows more above and below it.
  for (const Size window : {Size(800, 600), Size(900, 700)}) {
    resize(window);
    settle();
    const Rect shown = engine::director().getVisibleRect();
    const Rect dimmed = worldBox(*ViewPanel::getMask());
    EXPECT_TRUE(dimmed.containsPoint({shown.getMinX() + 1, shown.getMinY() + 1}) &&
                dimmed.containsPoint({shown.getMaxX() - 1, shown.getMaxY() - 1}))
        << "the dimming under the popup leaves bands of a " << window.width << "x" << window.height << " window";
  }
}

}  // namespace
}  // namespace velmora
