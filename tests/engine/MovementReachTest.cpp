#include "engine/armature/MovementReach.h"

#include <gtest/gtest.h>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureLibrary.h"
#include "engine/core/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "tests/support/Stage.h"

namespace engine {
namespace {

/// A block that flies in from far to the left, one that wanders about far off, and one whose picture wheels round.
constexpr std::string_view kFlyer = R"({
  "name": "flyer",
  "pictures": [{"frame": "block", "pivotX": 0, "scale": 2}],
  "bones": [{"name": "body"}, {"name": "arm", "parent": "body"}],
  "movements": [
    {"name": "FlyIn", "frames": 60,
     "tracks": [{"bone": "body", "keys": [{"frame": 0, "x": -600, "picture": 0}, {"frame": 60, "x": 0, "picture": 0}]}]},
    {"name": "FarOff", "frames": 60, "loop": true,
     "tracks": [{"bone": "body", "keys": [{"frame": 0, "x": -600, "picture": 0}, {"frame": 30, "x": -500, "picture": 0},
                                          {"frame": 60, "x": -600, "picture": 0}]}]},
    {"name": "Wheel", "frames": 40, "loop": true,
     "tracks": [{"bone": "body", "keys": [{"frame": 0}]},
                {"bone": "arm", "keys": [{"frame": 0, "x": 100, "picture": 0}, {"frame": 40, "x": 100, "rotation": 360, "picture": 0}]}]}
  ]})";

class FlyerNode : public testing::Test {
 protected:
  FlyerNode() {
    const std::string picture = stage_.home() / "block.png";
    Bitmap(20, 10, Color::kWhite).savePng(picture);
    const ValueMap frames{{"block", Value(ValueMap{{"frame", Value("{{0,0},{20,10}}")}})}};
    Director& director = Director::getInstance();
    director.getSpriteFrameCache().addFrames({{"frames", Value(frames)}}, director.getTextureCache().load(picture));
    library_.addFile(file_);
  }
  ~FlyerNode() override { library_.clear(); }

  size_t shown() {
    const Bitmap frame = stage_.capture();
    size_t count = 0;
    for (int y = 0; y < frame.getHeight(); ++y) {
      for (int x = 0; x < frame.getWidth(); ++x) count += frame.at(x, y) != Color::kBlack ? 1 : 0;
    }
    return count;
  }

  test::Stage stage_{{400, 400}};
  ArmatureLibrary& library_ = ArmatureLibrary::getInstance();
  std::string file_ = stage_.home().write("flyer.json", kFlyer);
};

TEST_F(FlyerNode, ShowsWhatItsMovementBringsIntoSightAndNothingElse) {
  // Each starts out of sight, so that its first pose shows nothing; then time runs on.
  struct Case {
    const char* movements[2];
    int blendFrames;
    float seconds;
    bool shows;
  };
  const Case cases[] = {
      {{"FlyIn"}, 0, 1.1f, true},
      {{"FarOff"}, 0, 1.1f, false},
      // Blending away from where it shows, it still shows at first.
      {{"FlyIn", "FarOff"}, 30, 1 / 60.f, true},
      {{"FlyIn", "FarOff"}, 30, 1.1f, false},
  };
  for (const Case& each : cases) {
    Armature* flyer = Armature::create("flyer");
    flyer->setPosition(200, 200);
    stage_.scene().addChild(flyer);
    flyer->getAnimation()->play(each.movements[0]);
    EXPECT_EQ(shown(), 0u) << each.movements[0];
    if (each.movements[1]) {
      stage_.wait(1.1f);
      EXPECT_GT(shown(), 0u);
      flyer->getAnimation()->play(each.movements[1], each.blendFrames);
    }
    stage_.wait(each.seconds);
    EXPECT_EQ(shown() > 0, each.shows) << each.movements[0] << " " << (each.movements[1] ? each.movements[1] : "")
                                       << " after " << each.seconds;
    flyer->removeFromParent();
  }
}

TEST(MovementReach, HoldsEveryPoseOfTheMovementAndLittleMore) {
  const std::shared_ptr<const ArmatureData> data = ArmatureData::parse(kFlyer, "flyer");
  ASSERT_NE(data, nullptr);
  // The block, 40 by 20 with its left edge and middle on the bone.
  const MovementReach::Extents extents{Rect(0, -10, 40, 20)};
  struct Case {
    const char* movement;
    Rect within;
  };
  const Case cases[] = {
      {"FlyIn", Rect(-600, -10, 640, 20)},
      {"FarOff", Rect(-600, -10, 140, 20)},
      // Round the arm, out to the far corners of the block.
      {"Wheel", Rect(58.77f, -41.23f, 82.46f, 82.46f)},
  };
  for (const Case& each : cases) {
    const std::optional<Rect> found =
        MovementReach::measure(*data, *data->findMovement(each.movement), extents, 0,
                               static_cast<float>(data->findMovement(each.movement)->frames), 1);
    ASSERT_TRUE(found) << each.movement;
    EXPECT_LE(found->getMinX(), each.within.getMinX()) << each.movement;
    EXPECT_LE(found->getMinY(), each.within.getMinY()) << each.movement;
    EXPECT_GE(found->getMaxX(), each.within.getMaxX()) << each.movement;
    EXPECT_GE(found->getMaxY(), each.within.getMaxY()) << each.movement;
    EXPECT_LT(found->size.width, each.within.size.width + 16) << each.movement;
    EXPECT_LT(found->size.height, each.within.size.height + 16) << each.movement;
  }
}

}  // namespace
}  // namespace engine
