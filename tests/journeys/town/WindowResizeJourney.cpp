#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "Classes/app/BundleMgr.h"
#include "Classes/model/dataInfo/story/StoryInfo.h"
#include "Classes/view/common/ViewPanel.h"
#include "Classes/view/common/screen/ShownCover.h"
#include "Classes/view/common/widget/DrawLine.h"
#include "Classes/view/entry/home/HomeMapLayer.h"
#include "Classes/view/entry/home/HomeScene.h"
#include "Classes/view/entry/role/RoleBase.h"
#include "Classes/view/entry/role/RolePlayer.h"
#include "Classes/view/modes/teamwar/TeamwarSelect.h"
#include "Classes/view/tower/TowerFloor.h"
#include "engine/core/Services.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"
#include "lumo/widget/Image.h"
#include "tests/support/Covers.h"
#include "tests/support/Journey.h"

namespace velmora {
namespace {

/// Distances of a widget's box to the design's left, bottom, right and top edges, in design points. A window of
/// another shape than the design shows bands beyond it, which the town's screen leaves to its sky and its ground.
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
    const Rect window({}, engine::director().getWinSize());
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

  // A window of another shape shows room below the design, where the town's ground goes on.
  resize({800, 600});
  settle();
  ASSERT_LT(engine::director().getVisibleRect().getMinY(), 0);
  EXPECT_EQ(test::bareCovers(*map), "") << "the room below the town is left bare";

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
    resize(defaultSize());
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

TEST_F(WindowResizeJourney, TheTownsFolkAndItsSkyStayPutThroughFarWideAndFarTallWindows) {
  enterAs();
  settle();
  const HomeMapLayer* map = dynamic_cast<HomeScene*>(views().getRunningScene())->getMapLayer();
  const auto placesOfTheFolk = [&] {
    std::vector<Rect> places;
    const lumo::Widget* merchant = findText("Merchant Pia");
    EXPECT_NE(merchant, nullptr) << "the merchant's name does not show";
    if (merchant) places.push_back(worldBox(*merchant));
    const Node* own = map->getCharacterLayer()->getOwnRole();
    EXPECT_TRUE(isShown(own)) << "the player's own figure does not show";
    if (own) places.push_back(worldBox(*own));
    return places;
  };
  const std::vector<Rect> before = placesOfTheFolk();
  for (int round = 0; round < 2; ++round) {
    for (const Size window : {Size(3000, 200), Size(200, 3000)}) {
      resize(window);
      step();
    }
  }
  resize(defaultSize());
  settle();
  const std::vector<Rect> after = placesOfTheFolk();
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_NEAR(after[i].getMinX(), before[i].getMinX(), 0.5f) << i;
    EXPECT_NEAR(after[i].getMinY(), before[i].getMinY(), 0.5f) << i;
  }
  // The map's pictures reach the top of the window all along it: no black sky. A tall window shows more sky above
  // the design than the pictures hold, where they go on up by the bands that they draw beyond their edges.
  const auto expectSky = [&](const std::string& when) {
    const Rect window = engine::director().getVisibleRect();
    std::vector<Rect> drawn;
    for (const lumo::Image* picture : findEvery<lumo::Image>(map)) {
      drawn.push_back(worldBox(*picture));
      for (const ShownBands* bands : findEvery<ShownBands>(picture)) {
        for (const Handle<Node>& band : bands->getChildren()) {
          if (band->isVisible()) drawn.push_back(band->getWorldBoundingBox());
        }
      }
    }
    for (float x = window.getMinX() + 1; x < window.getMaxX(); x += 50) {
      const Vec2 top{x, window.getMaxY() - 1};
      EXPECT_TRUE(std::ranges::any_of(drawn, [top](const Rect& box) { return box.containsPoint(top); }))
          << "nothing of the town at the top of the window, at x " << x << " " << when;
    }
  };
  expectSky("back at the launch size");
}

TEST_F(WindowResizeJourney, TheSunStaysAboveATallWindow) {
  enterAs();
  settle();
  const HomeMapLayer* map = dynamic_cast<HomeScene*>(views().getRunningScene())->getMapLayer();
  const Node* sun = map->getSunshine();
  ASSERT_NE(sun, nullptr);
  // Where the burst of its rays stands, above the top of what the window shows.
  const auto aboveTheWindow = [sun] {
    return sun->getParent()->convertToWorldSpace(sun->getPosition()).y - engine::director().getVisibleRect().getMaxY();
  };
  const float opened = aboveTheWindow();
  ASSERT_GT(opened, 0);
  // However much sky a tall window shows above the design, only the rays reach into it, and back at the launch size
  // the sun stands where it stood.
  for (const Size window : {Size(640, 960), Size(333, 777), Size(1301, 517), Size(500, 900), defaultSize()}) {
    resize(window);
    step();
    EXPECT_GT(aboveTheWindow(), 0) << window.width << "x" << window.height;
  }
  EXPECT_NEAR(aboveTheWindow(), opened, 0.5f);
}

/// The heights of the town's pictures and figures, which stand on the map and not on the window.
std::map<const Node*, float> heightsOnTheMap(const Node& map) {
  std::map<const Node*, float> heights;
  std::vector<const Node*> left{&map};
  while (!left.empty()) {
    const Node* node = left.back();
    left.pop_back();
    if (dynamic_cast<const lumo::Image*>(node) || dynamic_cast<const RoleBase*>(node)) {
      heights[node] = test::Stage::worldBox(*node).getMinY();
    }
    for (const Handle<Node>& child : node->getChildren()) left.push_back(child.get());
  }
  return heights;
}

class FarWideTown : public WindowResizeJourney {
 protected:
  FarWideTown() { resize({3000, 200}); }
};

TEST_F(FarWideTown, OpenedInAFarWideWindowTheTownKeepsItsMapOnTheGroundInEveryOther) {
  enterAs();
  settle();
  const HomeMapLayer* map = dynamic_cast<HomeScene*>(views().getRunningScene())->getMapLayer();
  const std::map<const Node*, float> opened = heightsOnTheMap(*map);
  ASSERT_FALSE(opened.empty());
  for (const Size window : {Size(1024, 768), Size(1136, 640), Size(1024, 768)}) {
    resize(window);
    settle();
    for (const auto& [node, height] : heightsOnTheMap(*map)) {
      if (!opened.contains(node)) continue;  // a figure that came meanwhile
      EXPECT_NEAR(height, opened.at(node), 0.5f)
          << typeid(*node).name() << " moved up or down at " << window.width << "x" << window.height;
    }
  }
}

/// A window so wide that the design grows wider than the chapter's picture.
class FarWideChapters : public testing::Test, protected test::Journey {
 protected:
  FarWideChapters() : Journey(Size(1301, 517)) {}
};

TEST_F(FarWideChapters, TheChaptersPictureGoesOnToTheWindowsSides) {
  enterAs();
  views().showScene(SceneType::Story);
  settle();
  const auto* picture = find<lumo::Image>("chapter_bg");
  ASSERT_NE(picture, nullptr);
  const Rect window = engine::director().getVisibleRect();
  ASSERT_GT(window.size.width, worldBox(*picture).size.width + 1) << "the window is no wider than the picture";
  // Drawn over by the picture itself or by the bands that draw it on beyond its edges.
  const auto drawnAt = [this, picture](Vec2 point) {
    if (worldBox(*picture).containsPoint(point)) return true;
    return std::ranges::any_of(findEvery<engine::Sprite>(picture), [point](const engine::Sprite* band) {
      return isShown(band) && worldBox(*band).containsPoint(point);
    });
  };
  for (const float x : {window.getMinX() + 1, window.getMaxX() - 1}) {
    EXPECT_TRUE(drawnAt({x, window.getMidY()})) << "black beside the chapter at x " << x;
  }
}

/// The chapter map laid out at one width and shown at another: its stages stand on the ends of their paths.
class ChapterMapResize : public testing::TestWithParam<Size>, protected test::Journey {
 protected:
  ChapterMapResize() : Journey(GetParam()) {}

  /// Where each stage of the map stands, and where each path between two of them ends, on the screen.
  void stagesAndPaths(std::vector<Vec2>& stages, std::vector<std::pair<Vec2, Vec2>>& paths) {
    stages.clear();
    paths.clear();
    const lumo::Widget* map = find("box_level");
    ASSERT_NE(map, nullptr);
    for (const Handle<Node>& child : map->getChildren()) {
      if (const auto* line = dynamic_cast<const DrawLine*>(child.get())) {
        const float middle = line->getAnchorPoint().y * line->getContentSize().height;
        paths.emplace_back(line->convertToWorldSpace({0, middle}),
                           line->convertToWorldSpace({line->getContentSize().width, middle}));
      } else if (const auto* stage = dynamic_cast<const lumo::Widget*>(child.get());
                 stage && stage->getId().starts_with("level_")) {
        stages.push_back(map->convertToWorldSpace(stage->getPosition()));
      }
    }
  }

  void expectStagesOnTheirPaths(const std::string& when) {
    std::vector<Vec2> stages;
    std::vector<std::pair<Vec2, Vec2>> paths;
    stagesAndPaths(stages, paths);
    ASSERT_FALSE(paths.empty());
    const auto onAStage = [&stages](Vec2 end) {
      return std::ranges::any_of(stages, [end](Vec2 stage) { return stage.distance(end) < 1; });
    };
    for (const auto& [start, end] : paths) {
      EXPECT_TRUE(onAStage(start)) << "a path starts at " << start.x << ", " << start.y << " off any stage " << when;
      EXPECT_TRUE(onAStage(end)) << "a path ends at " << end.x << ", " << end.y << " off any stage " << when;
    }
  }
};

TEST_P(ChapterMapResize, TheSecondChaptersStagesStayOnTheEndsOfTheirPaths) {
  enterAs();
  views().showScene(SceneType::Story);
  settle();
  constexpr uint32_t kSecondChapter = 2;
  for (int page = 0; page < 10 && story().getChapterID() > kSecondChapter; ++page) {
    tap("btn_arrow_l");
    settle();
  }
  ASSERT_EQ(story().getChapterID(), kSecondChapter);
  std::vector<Vec2> stages;
  std::vector<std::pair<Vec2, Vec2>> paths;
  stagesAndPaths(stages, paths);
  expectStagesOnTheirPaths("as it opened");
  const Size launched = GetParam();
  const Size other = launched.width > 1000 ? Size(960, 640) : Size(1136, 640);
  resize(other);
  settle();
  expectStagesOnTheirPaths("in the other width");
  resize(launched);
  settle();
  expectStagesOnTheirPaths("back in its own width");
  std::vector<Vec2> stagesAfter;
  std::vector<std::pair<Vec2, Vec2>> pathsAfter;
  stagesAndPaths(stagesAfter, pathsAfter);
  ASSERT_EQ(stagesAfter.size(), stages.size());
  for (size_t i = 0; i < stages.size(); ++i) EXPECT_LT(stagesAfter[i].distance(stages[i]), 0.5f) << "stage " << i;
}

INSTANTIATE_TEST_SUITE_P(Launched, ChapterMapResize, testing::Values(Size(1136, 640), Size(960, 640)),
                         [](const testing::TestParamInfo<Size>& size) {
                           return std::to_string(static_cast<int>(size.param.width)) + "x" +
                                  std::to_string(static_cast<int>(size.param.height));
                         });

}  // namespace
}  // namespace velmora
