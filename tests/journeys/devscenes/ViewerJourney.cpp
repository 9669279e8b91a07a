// The layout tools: the inventory's load check, the ruled viewer and the two plain viewers, by touches and typing.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Classes/view/devscenes/LayoutInventory.h"
#include "Classes/view/devscenes/MechanismTests.h"
#include "Classes/view/devscenes/UITest.h"
#include "Classes/view/devscenes/ViewerScenes.h"
#include "engine/core/Director.h"
#include "engine/core/Services.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatch.h"
#include "lumo/widget/Label.h"
#include "lumo/widget/RepeatImage.h"
#include "tests/journeys/devscenes/DevSceneJourney.h"
#include "tests/support/Folders.h"

namespace velmora {
namespace {

using ViewerJourney = DevSceneJourney;

/// A name that leads from the layout folder to that file, as a developer might type it.
std::string climbTo(const std::string& file) {
  const std::string known = engine::Files::getInstance().resolve("lxml/task/task_prize.xml");
  const std::filesystem::path layouts = std::filesystem::absolute(known).parent_path().parent_path();
  return std::filesystem::relative(std::filesystem::absolute(file), layouts).string();
}

TEST_F(ViewerJourney, TheInventoryLogsEveryLayoutAndEachThatExistsParses) {
  log().clear();
  auto* scene = openDevScene<GridViewTest>("GridViewTest");
  ASSERT_TRUE(scene);
  std::vector<std::string> paths;
  std::string clockLine;
  for (const std::string& line : log().lines(engine::LogLevel::Info)) {
    if (line.starts_with("lxml/")) paths.push_back(line);
    if (line.starts_with("load lxml: ")) clockLine = line;
  }
  ASSERT_EQ(paths.size(), kInventorySize);
  EXPECT_EQ(paths.front(), "lxml/account/account_gift.xml");
  EXPECT_EQ(paths.back(), "lxml/world_boss/bossUI.xml");
  EXPECT_FALSE(clockLine.empty());
  // The screen, which has only a picture, tells where the work went.
  EXPECT_TRUE(showsText("Read and parsed 239 layouts"));
  EXPECT_TRUE(showsText("--verbose"));
  // What is not there belongs to features still to come, which the inventory test names one by one.
  for (const std::string& name : scene->getPass().unreadable) {
    EXPECT_FALSE(name.starts_with("test") || name == "ui.xml" || name == "labeltext.xml") << name;
    expectMissing("lxml/" + name);
  }
  shot("devscenes/inventory");

  // A second showing reads every file again.
  openDevScene<RegexTest>("RegexTest");
  openDevScene<GridViewTest>("GridViewTest");
  size_t lines = 0;
  for (const std::string& line : log().lines(engine::LogLevel::Info)) lines += line.starts_with("lxml/");
  EXPECT_EQ(lines, 2 * kInventorySize);
}

TEST_F(ViewerJourney, TheRuledViewerShowsATypedLayoutAndRemembersIt) {
  auto* viewer = openDevScene<UITest>("UITest");
  ASSERT_TRUE(viewer);
  // A mark every ten points along both edges, and a number every fifty: at each multiple short of the edge, which a
  // design of a wide window may put a fraction of a point beyond a multiple.
  const Size window = engine::director().getWinSize();
  const auto within = [](float length, float step) { return static_cast<size_t>(std::ceil(length / step)) - 1; };
  const auto marks = findEvery<engine::Sprite>(viewer->getGuides());
  EXPECT_EQ(marks.size(), within(window.width, 10) + within(window.height, 10));
  size_t numbers = 0;
  for (const lumo::Label* number : findEvery<lumo::Label>(viewer->getGuides())) {
    EXPECT_EQ(std::stoi(number->getString()) % 50, 0) << number->getString();
    ++numbers;
  }
  EXPECT_EQ(numbers, within(window.width, 50) + within(window.height, 50));
  EXPECT_TRUE(shows("url"));

  // The name typed is opened wherever it leads; what does not read as a layout says so, and is not remembered.
  const test::TempFolder folder;
  const std::string climb = climbTo(folder.write("half.xml", "<t:box size=\"10,10\">"));
  fill("url", climb);
  tap("btn");
  EXPECT_EQ(text("label_error"), climb + " does not parse as a layout");
  EXPECT_TRUE(viewer->getLayoutNode()->getChildren().empty());
  EXPECT_EQ(engine::Settings::getInstance().getString(UITest::kCachedFile), "");
  fill("url", "bag/../task/task_prize.xml");
  tap("btn");
  EXPECT_EQ(viewer->getLayoutNode()->getChildren().size(), 1u) << "a climb that comes back to a layout shows it";

  fill("url", "task/task_prize.xml");
  tap("btn");
  EXPECT_EQ(viewer->getLayoutNode()->getChildren().size(), 1u);
  EXPECT_EQ(text("label_error"), "");
  EXPECT_EQ(engine::Settings::getInstance().getString(UITest::kCachedFile), "task/task_prize.xml");
  tap("btn");
  EXPECT_EQ(viewer->getLayoutNode()->getChildren().size(), 1u) << "shown once, not twice";
  shot("devscenes/ui_test");

  // The rulers hide and come back.
  tap("btnEyeB");
  EXPECT_FALSE(isShown(viewer->getGuides()));
  tap("btnEyeA");
  EXPECT_TRUE(isShown(viewer->getGuides()));

  // The panel drags, and slides away once however quickly it is asked twice.
  lumo::Widget* panel = viewer->getPanel();
  const Vec2 before = panel->getPosition();
  drag(panel->convertToWorldSpace({200, 30}), panel->convertToWorldSpace({200, -20}));
  EXPECT_FLOAT_EQ(panel->getPosition().y, before.y - 50);
  const float x = panel->getPosition().x;
  tap("btnHide");
  tap(find("btnHide"));
  wait(0.5f);
  EXPECT_FLOAT_EQ(panel->getPosition().x, x - UITest::kSlide);
  EXPECT_FALSE(shows("btnHide"));
  tap("btnShow");
  wait(0.5f);
  EXPECT_FLOAT_EQ(panel->getPosition().x, x);

  // A name of no layout empties the view and is not remembered.
  expectMissing("lxml/no/such.xml");
  fill("url", "no/such.xml");
  tap("btn");
  EXPECT_TRUE(viewer->getLayoutNode()->getChildren().empty());
  EXPECT_EQ(engine::Settings::getInstance().getString(UITest::kCachedFile), "task/task_prize.xml");

  quit();
  launchBare();
  openDevScene<UITest>("UITest");
  EXPECT_EQ(text("url"), "task/task_prize.xml");
}

TEST_F(ViewerJourney, ThePlainViewersShowATypedLayoutAndSayWhatTheyCannotRead) {
  auto* viewer = openDevScene<TreasureTest>("TreasureTest");
  ASSERT_TRUE(viewer);
  fill("url", "task/task_prize.xml");
  tap("btn");
  EXPECT_EQ(viewer->getContainer()->getChildren().size(), 1u);
  tap("btn");
  EXPECT_EQ(viewer->getContainer()->getChildren().size(), 1u);
  shot("devscenes/treasure_test");
  // A name that gives nothing takes the last layout away too.
  expectMissing("lxml/missing.xml");
  fill("url", "missing.xml");
  tap("btn");
  EXPECT_TRUE(viewer->getContainer()->getChildren().empty());
  EXPECT_EQ(text("label_error"), "no layout missing.xml");
  const test::TempFolder folder;
  const std::string climb = climbTo(folder.write("plain.xml", "not a layout"));
  fill("url", climb);
  tap("btn");
  EXPECT_TRUE(viewer->getContainer()->getChildren().empty());
  EXPECT_EQ(text("label_error"), climb + " does not parse as a layout");

  auto* star = openDevScene<HotpotTest>("HotpotTest");
  ASSERT_TRUE(star);
  EXPECT_EQ(findEvery<lumo::RepeatImage>().size(), 1u);
  star->handBtn(nullptr);
  shot("devscenes/hotpot_test");
}

}  // namespace
}  // namespace velmora
