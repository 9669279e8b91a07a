// The development scenes opened at the narrowest phone design, in a window that then grows to a tablet's and to a
// wider phone's: what they place from the window's size stands as in a scene opened at the new size.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Classes/view/devscenes/UITest.h"
#include "engine/core/Director.h"
#include "engine/core/Services.h"
#include "engine/scene/Sprite.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/Label.h"
#include "tests/journeys/devscenes/DevSceneJourney.h"

namespace velmora {
namespace {

constexpr Size kOpenedAt{960, 640};
constexpr Size kGrownTo[] = {{1024, 768}, {1136, 640}};

class ResizedJourney : public DevSceneJourney {
 protected:
  ResizedJourney() : DevSceneJourney(kOpenedAt) {}

  /// Opens the scene at the narrow size, and lets the window grow.
  ViewScene* openAndGrow(const char* name, Size window) {
    resize(kOpenedAt);
    step();
    ViewScene* scene = openScene(name);
    resize(window);
    step();
    return scene;
  }

  static std::string sizeName(Size size) {
    return std::to_string(static_cast<int>(size.width)) + "x" + std::to_string(static_cast<int>(size.height));
  }

  /// The label, a direct child of the scene, whose text starts so.
  static const lumo::Label* ownLabel(const Node& scene, const std::string& start = "") {
    for (const Handle<Node>& child : scene.getChildren()) {
      const auto* label = dynamic_cast<const lumo::Label*>(child.get());
      if (label && label->getString().starts_with(start)) return label;
    }
    return nullptr;
  }
};

// A backdrop that its layout stretches over the window is as large as the window, and not grown again on top.
TEST_F(ResizedJourney, ALayoutsBackdropCoversTheGrownWindowExactly) {
  for (const Size window : kGrownTo) {
    for (const char* name : {"LabelTextTest", "TestScene", "BattleDisplayTest", "DialogueTest"}) {
      ViewScene* scene = openAndGrow(name, window);
      ASSERT_TRUE(scene) << name;
      const auto* backdrop = dynamic_cast<const lumo::Image*>(scene->getChildren().at(0)->getChildren().at(0).get());
      ASSERT_TRUE(backdrop) << name;
      const Rect box = worldBox(*backdrop);
      const Size now = engine::director().getWinSize();
      const bool exact = std::abs(box.getMinX()) < 0.5f && std::abs(box.getMinY()) < 0.5f &&
                         std::abs(box.getMaxX() - now.width) < 0.5f && std::abs(box.getMaxY() - now.height) < 0.5f;
      EXPECT_TRUE(exact) << name << " grown to " << sizeName(window) << " has its backdrop from " << box.getMinX()
                         << ", " << box.getMinY() << " to " << box.getMaxX() << ", " << box.getMaxY();
    }
  }
}

// The lines of text stand on their points whatever their length, and the rulers run the new edges.
TEST_F(ResizedJourney, NotesAndRulersStandWhereTheyOpenInTheGrownWindow) {
  for (const Size window : kGrownTo) {
    const ViewScene* grid = openAndGrow("GridViewTest", window);
    ASSERT_TRUE(grid);
    const lumo::Label* timed = ownLabel(*grid, "Read and parsed");
    ASSERT_TRUE(timed);
    EXPECT_EQ(timed->getPosition(), Vec2(40, 80)) << "a line nearly as long as the window, in " << sizeName(window)
                                                  << ", at " << timed->getPositionX() << ", " << timed->getPositionY();

    const ViewScene* dialogue = openAndGrow("DialogueTest", window);
    ASSERT_TRUE(dialogue);
    const lumo::Label* number = ownLabel(*dialogue);
    ASSERT_TRUE(number);
    EXPECT_EQ(number->getPosition(), Vec2(400, 400)) << "a number of any length, in " << sizeName(window) << ", at "
                                                     << number->getPositionX() << ", " << number->getPositionY();

    auto* viewer = dynamic_cast<UITest*>(openAndGrow("UITest", window));
    ASSERT_TRUE(viewer);
    const Size now = engine::director().getWinSize();
    const auto marks = findEvery<engine::Sprite>(viewer->getGuides());
    EXPECT_EQ(marks.size(), static_cast<size_t>((now.width - 1) / 10) + static_cast<size_t>((now.height - 1) / 10));
    for (const engine::Sprite* mark : marks) {
      const Vec2 at = mark->getPosition();
      if (mark->getRotation() == 0) {
        EXPECT_TRUE((at.y == 0 || at.y == -15) && std::fmod(at.x, 10) == 0 && at.x < now.width)
            << "a mark of the bottom ruler at " << at.x << ", " << at.y << " in " << sizeName(window);
      } else {
        EXPECT_TRUE(at.x == now.width || at.x == now.width + 15)
            << "a mark of the right ruler at " << at.x << ", " << at.y << " in " << sizeName(window);
      }
    }
  }
}

}  // namespace
}  // namespace velmora
