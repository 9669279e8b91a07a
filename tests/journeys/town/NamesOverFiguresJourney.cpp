// Every map that draws names over walking figures, walked for a while at 960x640: the town, the arena's field and the
// boss hall. In every frame no drawn name comes near another's, lies on the player's own figure, or on a control of
// the screen or its label.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "Classes/app/PanelType.h"
#include "Classes/app/SceneType.h"
#include "Classes/model/dataInfo/pvp/ArenaInfo.h"
#include "Classes/view/arena/ArenaAvatar.h"
#include "Classes/view/arena/ArenaMapLayer.h"
#include "Classes/view/arena/ArenaScene.h"
#include "Classes/view/arena/ArenaUILayer.h"
#include "Classes/view/common/ViewPanel.h"
#include "Classes/view/entry/home/CharacterLayer.h"
#include "Classes/view/entry/home/HomeMapLayer.h"
#include "Classes/view/entry/home/HomeScene.h"
#include "Classes/view/entry/home/HomeUILayer.h"
#include "Classes/view/entry/role/HomeRole.h"
#include "Classes/view/entry/role/RolePlayer.h"
#include "Classes/view/story/activity/ActivityStoryCell.h"
#include "Classes/view/worldboss/WorldBossLayer.h"
#include "Classes/view/worldboss/WorldBossMapLayer.h"
#include "Classes/view/worldboss/WorldBossUILayer.h"
#include "engine/core/Services.h"
#include "lumo/widget/Button.h"
#include "lumo/widget/Label.h"
#include "tests/support/Journey.h"

namespace velmora {
namespace {

/// Midday, when the dragon comes to its hall.
constexpr int64_t kNoon = 12 * 3600;

class NamesOverFiguresJourney : public testing::Test, protected test::Journey {
 protected:
  /// Where a node and what it shows of its children lie in the window.
  static Rect shown(const engine::Node& node) {
    Rect box = node.getWorldBoundingBox();
    for (const engine::Node* child : node.getChildren()) {
      if (child->isVisible()) box = box.unionWith(shown(*child));
    }
    return box;
  }
  /// Every button in sight on the layer, with its label.
  static void controlsOf(const engine::Node& layer, std::vector<Rect>& boxes) {
    for (const engine::Node* child : layer.getChildren()) {
      if (!child->isVisible()) continue;
      if (dynamic_cast<const lumo::Button*>(child)) {
        boxes.push_back(shown(*child));
      } else {
        controlsOf(*child, boxes);
      }
    }
  }

  struct Drawn {
    const HomeRole* figure;
    std::string text;
    Rect box;
  };

  /// Checks one frame of a map: the figures are the children of `plane`, `own` the player's, `hud` the layer of the
  /// screen's controls. Tells how many names were drawn, the own figure's not counted.
  size_t checkFrame(const engine::Node& plane, const HomeRole* own, const engine::Node& hud, const std::string& where) {
    std::vector<Drawn> drawn;
    for (const engine::Node* child : plane.getChildren()) {
      const auto* figure = dynamic_cast<const HomeRole*>(child);
      if (!figure || !figure->isVisible()) continue;
      for (const engine::Node* part : figure->getChildren()) {
        const auto* label = dynamic_cast<const lumo::Label*>(part);
        if (label && label->isVisible() && !label->getString().empty()) {
          drawn.push_back({figure, label->getString(), label->getWorldBoundingBox()});
        }
      }
    }
    std::vector<Rect> controls;
    controlsOf(hud, controls);
    const Rect ownBody = own && own->isVisible() ? own->getWorldBoundingBox() : Rect();
    size_t others = 0;
    for (size_t a = 0; a < drawn.size(); ++a) {
      const Drawn& one = drawn[a];
      // Two points above and below another name, six beside it.
      const Rect room(one.box.getMinX() - 5.98f, one.box.getMinY() - 1.98f, one.box.size.width + 11.96f,
                      one.box.size.height + 3.96f);
      for (size_t b = a + 1; b < drawn.size(); ++b) {
        if (drawn[b].figure == one.figure) continue;  // a name and its figure's rank are one header
        EXPECT_FALSE(room.intersectsRect(drawn[b].box)) << where << ": " << one.text << " and " << drawn[b].text;
      }
      if (one.figure == own) continue;
      ++others;
      EXPECT_FALSE(one.box.intersectsRect(ownBody)) << where << ": " << one.text << " on the own figure";
      for (const Rect& control : controls) {
        EXPECT_FALSE(room.intersectsRect(control)) << where << ": " << one.text << " at a control";
      }
    }
    return others;
  }

  /// Steps the map frame after frame for that long, the own figure walking by taps to stand behind one of the others
  /// in turn, where their names would lie on it. `tapAt` turns a point of the plane into the tap that walks there.
  template <class TapAt>
  void walkAmong(const engine::Node& plane, const HomeRole* own, const engine::Node& hud, int seconds, float top,
                 const std::string& screen, TapAt tapAt) {
    size_t named = 0;
    const engine::Node* scene = views().getRunningScene();
    for (int frame = 0; frame < 60 * seconds; ++frame) {
      if (frame % 120 == 0) {
        // A figure that walked under a tap opened its panel over the map, which another tap could take for more.
        while (views().getTopPanel() && !views().getTopPanel()->isHiding()) {
          views().getTopPanel()->hide();
          settle();
        }
        std::vector<const HomeRole*> others;
        for (const engine::Node* child : plane.getChildren()) {
          const auto* figure = dynamic_cast<const HomeRole*>(child);
          const Rect body = figure ? figure->getWorldBoundingBox() : Rect();
          if (figure && figure != own && figure->isVisible() && body.getMinX() > 0 &&
              body.getMaxX() < engine::director().getWinSize().width)
            others.push_back(figure);
        }
        std::vector<Rect> controls;
        controlsOf(hud, controls);
        const int turn = frame / 120;
        for (size_t tried = 0; tried < others.size(); ++tried) {
          const HomeRole* next = others[(static_cast<size_t>(turn) + tried) % others.size()];
          // Beside it, off its body so that the tap walks rather than visits: a little behind it, or before it.
          const float aside = (next->getBoundingBox().size.width / 2 + 8) * (turn % 2 == 0 ? 1.f : -1.f);
          const Vec2 spot =
              next->getPosition() + Vec2(aside, turn % 4 == 3 ? -10.f : 15 + static_cast<float>(turn % 3) * 15);
          const Vec2 at(spot.x, std::clamp(spot.y, 5.f, top - 5));
          // Not on a control, nor on a figure, which would take the tap.
          const Vec2 inWindow = plane.convertToWorldSpace(at);
          if (std::ranges::any_of(controls, [&inWindow](const Rect& box) { return box.containsPoint(inWindow); }) ||
              std::ranges::any_of(
                  others, [&inWindow](const HomeRole* figure) { return shown(*figure).containsPoint(inWindow); }))
            continue;
          tapAt(at);
          break;
        }
      }
      step();
      ASSERT_EQ(views().getRunningScene(), scene)
          << screen << " frame " << frame << " left for " << static_cast<int>(views().getRuningSceneType()) << ": "
          << describe();
      named += checkFrame(plane, own, hud, screen + " frame " + std::to_string(frame));
      if (HasFailure()) return;
    }
    EXPECT_GT(named, 0u) << screen << ": names were drawn";
    shot("names/" + screen);
  }
};

TEST_F(NamesOverFiguresJourney, OnEveryMapNoNameMeetsAnotherTheOwnFigureOrAControl) {
  clock().setWallTime(engine::Clock::WallTime(std::chrono::seconds(kNoon + 60)));
  resize({960, 640});
  enterAs();
  wait(3);

  // The town.
  {
    auto* town = dynamic_cast<HomeScene*>(views().getRunningScene());
    ASSERT_NE(town, nullptr);
    CharacterLayer& characters = *town->getMapLayer()->getCharacterLayer();
    const engine::Node& plane = *characters.getCharacterNode();
    walkAmong(plane, characters.getOwnRole(), *town->getUILayer(), 60, CharacterLayer::kWalkableTop, "town",
              [this, &plane](Vec2 at) { Stage::tap(plane.convertToWorldSpace(at)); });
    if (HasFailure()) return;
  }

  // The arena's field, by the adventures' first card.
  tap("btn_entrust");
  ASSERT_TRUE(waitForPanel(PanelType::ActivityStory, 10));
  waitForAnswers();
  const auto cards = findEvery<ActivityStoryCell>();
  ASSERT_FALSE(cards.empty());
  tap(cards.front());
  ASSERT_TRUE(waitForScene(SceneType::Arena, 10)) << describe();
  ASSERT_TRUE(waitFor("text_fight_count", 10)) << describe();
  settle();
  {
    auto* arena = dynamic_cast<ArenaScene*>(views().getRunningScene());
    ASSERT_NE(arena, nullptr);
    ArenaAvatar* own = arena->getMapLayer()->getOwnAvatar();
    ASSERT_NE(own, nullptr);
    const engine::Node& plane = *own->getParent();
    // The field takes taps up to this height.
    constexpr float kTapTop = 320;
    walkAmong(plane, own, *arena->getHudLayer(), 60, kTapTop, "arena",
              [this, &plane](Vec2 at) { Stage::tap(plane.convertToWorldSpace(at)); });
    if (HasFailure()) return;
  }
  // Back to the adventures, and by the dragon's card to the boss hall.
  tap("btn_back");
  ASSERT_TRUE(waitForPanel(PanelType::ActivityStory, 10)) << describe();
  waitForAnswers();
  for (int page = 0; page < 3 && !findText("Phoenix feathers"); ++page) {
    tap("btn_arrow_right");
    wait(1);
  }
  tapText("Phoenix feathers");
  ASSERT_TRUE(waitForPanel(PanelType::WorldBossEntry, 10)) << describe();
  tap("btn_fight");
  const auto hall = [this] {
    const auto layers = findEvery<WorldBossLayer>();
    return layers.empty() ? nullptr : layers.front();
  };
  ASSERT_TRUE(waitUntil([&] { return hall() && hall()->getMapLayer()->isBuilt(); }, 10)) << describe();
  waitForAnswers();
  settle();
  {
    WorldBossMapLayer& map = *hall()->getMapLayer();
    const RolePlayer* own = map.getOwnRole();
    ASSERT_NE(own, nullptr);
    const engine::Node& plane = *own->getParent();
    // Short of the line where the fight begins.
    const float line = own->getPositionX() + 300;
    walkAmong(plane, own, *hall()->getUILayer(), 30, 200, "hall", [this, &plane, line](Vec2 at) {
      Stage::tap(plane.convertToWorldSpace({std::min(at.x, line), at.y}));
    });
  }
}

}  // namespace
}  // namespace velmora
