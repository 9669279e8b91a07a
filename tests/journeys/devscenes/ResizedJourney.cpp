// The development scenes opened at the narrowest phone design, in a window that then grows to a tablet's and to a
// wider phone's: what they place from the window's size stands as in a scene opened at the new size.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Services.h"
#include "lumo/widget/Image.h"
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

}  // namespace
}  // namespace velmora
