#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "Classes/app/ViewMgr.h"
#include "Classes/view/common/ViewScene.h"
#include "tests/support/Game.h"

namespace velmora {

/// The development scenes need no server: the game starts with its tables and opens each scene by name.
class DevSceneJourney : public testing::Test, protected test::Game {
 protected:
  explicit DevSceneJourney(engine::Size pixels = defaultSize()) : Game(pixels) {}
  void SetUp() override { launchBare(); }

  template <class Scene>
  Scene* openDevScene(std::string_view name, Where where = Where::current()) {
    auto* scene = dynamic_cast<Scene*>(openScene(name, where));
    EXPECT_TRUE(scene) << name;
    return scene;
  }

  /// Types into a field in place of what it holds.
  void fill(std::string_view field, std::string_view text, Where where = Where::current()) {
    // A field claims every touch, to close its keyboard on a tap elsewhere, so it is touched as a node.
    tap(find(field), where);
    eraseTyped(64);
    type(text, where);
    closeKeyboard();
  }
};

}  // namespace velmora
