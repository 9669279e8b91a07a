#include "engine/armature/MovementReach.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureLibrary.h"
#include "engine/core/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RectClip.h"
#include "tests/support/Stage.h"

namespace engine {
namespace {

/// A block that flies in from far to the left, one that wanders about far off, and one whose picture wheels round. In
/// the parade a bare body carries an arm far out to its right, one block stays far behind, and another drifts out to
/// the arm and back.
constexpr std::string_view kFlyer = R"({
  "name": "flyer",
  "pictures": [{"frame": "block", "pivotX": 0, "scale": 2}],
  "bones": [{"name": "body"}, {"name": "arm", "parent": "body"}, {"name": "rear"}, {"name": "drift"}],
  "movements": [
    {"name": "FlyIn", "frames": 60,
     "tracks": [{"bone": "body", "keys": [{"frame": 0, "x": -600, "picture": 0}, {"frame": 60, "x": 0, "picture": 0}]}]},
    {"name": "FarOff", "frames": 60, "loop": true,
     "tracks": [{"bone": "body", "keys": [{"frame": 0, "x": -600, "picture": 0}, {"frame": 30, "x": -500, "picture": 0},
                                          {"frame": 60, "x": -600, "picture": 0}]}]},
    {"name": "Wheel", "frames": 40, "loop": true,
     "tracks": [{"bone": "body", "keys": [{"frame": 0}]},
                {"bone": "arm", "keys": [{"frame": 0, "x": 100, "picture": 0}, {"frame": 40, "x": 100, "rotation": 360, "picture": 0}]}]},
    {"name": "Parade", "frames": 60, "loop": true,
     "tracks": [{"bone": "body", "keys": [{"frame": 0, "x": -300}, {"frame": 60, "x": -280}]},
                {"bone": "arm", "keys": [{"frame": 0, "x": 360, "picture": 0}]},
                {"bone": "rear", "keys": [{"frame": 0, "x": -150, "picture": 0}]},
                {"bone": "drift", "keys": [{"frame": 0, "x": -200, "picture": 0}, {"frame": 30, "x": 60, "picture": 0},
                                           {"frame": 60, "x": -200, "picture": 0}]}]}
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

TEST_F(FlyerNode, PartlyInSightShowsAllThatAPoseOfEveryBoneShows) {
  // Only the right half of the window shows it: the arm always, the block behind never, the drifting one at times.
  auto* clip = RectClip::create(Rect(0, 0, 200, 400));
  clip->setPosition(200, 0);
  stage_.scene().addChild(clip);
  Armature* flyer = Armature::create("flyer");
  flyer->setPosition(0, 200);
  clip->addChild(flyer);
  flyer->getAnimation()->play("Parade");
  const auto lit = [](const Bitmap& frame) {
    return std::ranges::count_if(frame, [](Color c) { return c != Color::kBlack; });
  };
  size_t most = 0;
  size_t least = SIZE_MAX;
  for (int moment = 0; moment < 9; ++moment) {
    stage_.wait(0.13f);
    const Bitmap playing = stage_.capture();
    // Standing still at the same frame, it poses every bone.
    flyer->getAnimation()->pause();
    const Bitmap still = stage_.capture();
    flyer->getAnimation()->resume();
    EXPECT_TRUE(std::ranges::equal(playing, still)) << "at frame " << flyer->getAnimation()->getCurrentFrame();
    most = std::max<size_t>(most, lit(still));
    least = std::min<size_t>(least, lit(still));
  }
  EXPECT_GT(least, 0u) << "the arm shows";
  EXPECT_GT(most, least) << "the drifting block comes into sight";

  // The sight widens round it while it plays where it stands: the block behind comes into it at once.
  clip->setClippingRegion(Rect(-200, 0, 400, 400));
  stage_.step();
  const Bitmap widened = stage_.capture();
  flyer->getAnimation()->pause();
  EXPECT_TRUE(std::ranges::equal(widened, stage_.capture()));
  EXPECT_GT(lit(widened), most);
}

TEST(MovementReach, HoldsEveryPoseOfTheMovementAndLittleMore) {
  const std::shared_ptr<const ArmatureData> data = ArmatureData::parse(kFlyer, "flyer");
  ASSERT_NE(data, nullptr);
  // The block, 40 by 20 with its left edge and middle on the bone.
  const MovementReach::Extents extents{Rect(0, -10, 40, 20)};
  // A bone's own reach holds only its own picture; one without a picture reaches nowhere.
  struct Case {
    const char* movement;
    int bone;
    std::optional<Rect> within;
  };
  const Case cases[] = {
      {"FlyIn", -1, Rect(-600, -10, 640, 20)},
      {"FarOff", -1, Rect(-600, -10, 140, 20)},
      // Round the arm, out to the far corners of the block.
      {"Wheel", -1, Rect(58.77f, -41.23f, 82.46f, 82.46f)},
      {"Wheel", 0, std::nullopt},
      {"Wheel", 1, Rect(58.77f, -41.23f, 82.46f, 82.46f)},
      {"Parade", -1, Rect(-200, -10, 320, 20)},
      {"Parade", 1, Rect(60, -10, 60, 20)},
      {"Parade", 2, Rect(-150, -10, 40, 20)},
      {"Parade", 3, Rect(-200, -10, 300, 20)},
  };
  for (const Case& each : cases) {
    const MovementData& movement = *data->findMovement(each.movement);
    std::vector<std::optional<Rect>> byBone;
    const std::optional<Rect> whole =
        MovementReach::measure(*data, movement, extents, 0, static_cast<float>(movement.frames), 1, &byBone);
    ASSERT_EQ(byBone.size(), data->bones.size());
    const std::optional<Rect>& found = each.bone < 0 ? whole : byBone[static_cast<size_t>(each.bone)];
    const std::string what = std::string(each.movement) + " bone " + std::to_string(each.bone);
    ASSERT_EQ(found.has_value(), each.within.has_value()) << what;
    if (!found) continue;
    EXPECT_LE(found->getMinX(), each.within->getMinX()) << what;
    EXPECT_LE(found->getMinY(), each.within->getMinY()) << what;
    EXPECT_GE(found->getMaxX(), each.within->getMaxX()) << what;
    EXPECT_GE(found->getMaxY(), each.within->getMaxY()) << what;
    EXPECT_LT(found->size.width, each.within->size.width + 16) << what;
    EXPECT_LT(found->size.height, each.within->size.height + 16) << what;
  }
}

}  // namespace
}  // namespace engine
