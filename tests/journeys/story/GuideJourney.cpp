// A newcomer led through the first level by the guide, against the stand-in server.
#include <gtest/gtest.h>

#include "Classes/app/ViewMgr.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/view/common/ViewPanel.h"
#include "Classes/view/story/Guides.h"
#include "Classes/view/story/guide/DialogueLayer.h"
#include "Classes/view/story/guide/GuidePlacement.h"
#include "Classes/view/story/guide/NewbieLayer.h"
#include "engine/core/Services.h"
#include "role.pb.h"
#include "tests/support/Journey.h"

namespace velmora {
namespace {

constexpr const char* kNewcomer = "mira";

class GuideJourney : public testing::Test, protected test::Journey {
 protected:
  /// The overlay, while a step is on screen.
  NewbieLayer* step() {
    for (NewbieLayer* layer : findEvery<NewbieLayer>()) {
      if (layer->isActive() && layer->getRow()) return layer;
    }
    return nullptr;
  }

  bool waitForStep(int rowId, Where where = Where::current()) {
    const bool shown = waitUntil([&] { return step() && step()->getRow()->getId() == rowId; }, 10, where);
    if (!shown) ADD_FAILURE_AT(where.file_name(), where.line()) << "step " << rowId << " not shown; " << describe();
    return shown;
  }

  /// The row's own position, which the overlay shows when it is given no widget, lies on the widget as laid out.
  void expectPointsAt(int rowId, std::string_view path, Where where = Where::current()) {
    const NewbieCfg* row = cfgRow<NewbieCfg>(rowId);
    const engine::Node* target = find(path);
    if (!row || !target) {
      ADD_FAILURE_AT(where.file_name(), where.line()) << "no row " << rowId << " or no " << path;
      return;
    }
    const Vec2 point = NewbieLayer::translatePos(*row);
    const engine::Rect bounds = worldBounds(*target);
    if (bounds.containsPoint(point)) return;
    const Size window = engine::director().getWinSize();
    const Vec2 centre{bounds.getMidX(), bounds.getMidY()};
    ADD_FAILURE_AT(where.file_name(), where.line())
        << "row " << rowId << " points at (" << point.x << ", " << point.y << "), off " << path << " at (" << centre.x
        << ", " << centre.y << "); as its kind " << row->getPosition_type() << ": "
        << guide::fromWindow(centre, guide::Origin{row->getPosition_type()}, window).x << ", "
        << guide::fromWindow(centre, guide::Origin{row->getPosition_type()}, window).y;
  }

  static engine::Rect worldBounds(const engine::Node& node) {
    const Vec2 low = node.convertToWorldSpace({0, 0});
    const Vec2 high = node.convertToWorldSpace({node.getContentSize().width, node.getContentSize().height});
    return {low, Size{high.x - low.x, high.y - low.y}};
  }

  /// Taps through every dialogue that shows.
  void readDialogues(float seconds = 3) {
    for (float waited = 0; waited < seconds; waited += 0.5f) {
      if (const auto dialogues = findEvery<DialogueLayer>(); !dialogues.empty() && isShown(dialogues.front())) {
        Stage::tap(windowCentre());
        waited = 0;
      }
      wait(0.5f);
    }
  }

  Vec2 windowCentre() const {
    const Size window = engine::director().getWinSize();
    return {window.width / 2, window.height / 2};
  }
};

TEST_F(GuideJourney, LeadsANewcomerToTheFirstLevelAndOnlyThroughItsHole) {
  server().createNewcomer(kNewcomer);
  enterAs(kNewcomer);
  ASSERT_TRUE(waitForStep(guide::kFirstLevel));
  expectPointsAt(guide::kFirstLevel, "btn_explore");
  shot("story/guide_town");

  // A touch beside the hole reaches nothing beneath.
  Stage::tap(centreOf(*find("btn_role")));
  wait(1);
  EXPECT_FALSE(isOpen(PanelType::Hero));
  EXPECT_TRUE(step());

  tap("btn_explore");
  ASSERT_TRUE(waitForScene(SceneType::Story));
  readDialogues();
  ASSERT_TRUE(waitForStep(guide::kFirstLevel + 1));
  expectPointsAt(guide::kFirstLevel + 1, "level_101");
  shot("story/guide_level");

  // The next touch beside the hole changes nothing either; the level's own opens its panel.
  Stage::tap(centreOf(*find("btn_back")));
  wait(1);
  EXPECT_TRUE(views().getRunningScene() && isShown(find("level_101")));
  tap("level_101/btn_level");
  ASSERT_TRUE(waitForPanel(PanelType::Level));
  ASSERT_TRUE(waitForStep(guide::kFirstLevel + 2));
  expectPointsAt(guide::kFirstLevel + 2, "btn_fight");
  shot("story/guide_fight");
}

TEST_F(GuideJourney, AfterARestartTheGuideResumesAndSeenDialoguesStayAway) {
  server().createNewcomer(kNewcomer);
  enterAs(kNewcomer);
  ASSERT_TRUE(waitForStep(guide::kFirstLevel));
  tap("btn_explore");
  ASSERT_TRUE(waitForScene(SceneType::Story));
  ASSERT_TRUE(waitUntil([this] { return !findEvery<DialogueLayer>().empty(); }, 10)) << "the chapter's dialogue";
  readDialogues();
  ASSERT_TRUE(waitForStep(guide::kFirstLevel + 1));
  waitForAnswers();
  const auto seen = server().player(kNewcomer).guidance().seen_dialogues_size();
  EXPECT_GT(seen, 0);
  quit();

  enterAs(kNewcomer);
  ASSERT_TRUE(waitForStep(guide::kFirstLevel)) << "the guide starts again from the town";
  tap("btn_explore");
  ASSERT_TRUE(waitForScene(SceneType::Story));
  ASSERT_TRUE(waitForStep(guide::kFirstLevel + 1));
  EXPECT_TRUE(findEvery<DialogueLayer>().empty() || !isShown(findEvery<DialogueLayer>().front()));
  EXPECT_EQ(server().player(kNewcomer).guidance().seen_dialogues_size(), seen);
  EXPECT_EQ(server().player(kNewcomer).guidance().guide(), static_cast<uint32_t>(guide::kFirstLevel));
}

}  // namespace
}  // namespace velmora
