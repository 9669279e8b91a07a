/*
 * Checks jointed figures at three depths: the animation alone, advanced by hand without a node;
 * its poses, compared bit for bit with what the keys give; and armature nodes on a stage, judged
 * by captured pixels. Most tests use one small crane described in JSON, whose mast makes a quarter
 * turn while its jib carries the picture. A recorder collects the animation's events and is
 * emptied when read, so each expectation covers what happened since the one before. The node tests
 * share the armature library and the director, so they put back what they change there.
 */
#include "engine/armature/Armature.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/armature/ArmatureLibrary.h"
#include "engine/core/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RectClip.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/Pixels.h"
#include "tests/support/Folders.h"
#include "tests/support/Stage.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// At speed 1 a second has 60 frames, so Swing lasts one second, and so does Idle with 30 frames at
// half speed. The picture begins at the jib, 100 from the mast, and a 20 wide block at scale 2
// reaches from 100 to 140. Swing's events are listed out of order on purpose: they must fire by
// frame. Idle has no track for the jib, so it shows no picture.
constexpr std::string_view kCrane = R"({
  "name": "crane",
  "pictures": [{"frame": "block", "pivotX": 0, "scale": 2}],
  "bones": [{"name": "mast"}, {"name": "jib", "parent": "mast", "x": 100}],
  "movements": [
    {"name": "Swing", "frames": 60,
     "events": [{"frame": 60, "name": "end"}, {"frame": 0, "name": "go"}, {"frame": 30, "name": "half", "bone": "jib"}],
     "tracks": [{"bone": "mast", "keys": [{"frame": 0}, {"frame": 60, "rotation": -90, "opacity": 0.5}]},
                {"bone": "jib", "keys": [{"frame": 0, "picture": 0}]}]},
    {"name": "Idle", "frames": 30, "speed": 0.5, "loop": true, "blend": 10, "events": [{"frame": 15, "name": "tick"}],
     "tracks": [{"bone": "mast", "keys": [{"frame": 0, "x": 10, "y": 4}, {"frame": 20, "x": 30, "ease": "in"}]}]}
  ]})";

/// Writes down all events of an animation.
class Recorder {
 public:
  // The callbacks hold this recorder's address, so it must stay where it is and outlive any
  // playing of the animation.
  explicit Recorder(ArmatureAnimation& animation) {
    animation.setMovementEventCallback([this](Armature*, MovementEventType type, const std::string& movement) {
      // Indexed by the event type, so the order has to match the values of MovementEventType.
      constexpr const char* kKinds[] = {"start ", "complete ", "loop "};
      note(kKinds[static_cast<int>(type)] + movement);
    });
    animation.setFrameEventCallback([this](Bone*, const std::string& event, int, int) { note(event); });
  }

  // A reaction is used up by the first event of that name; a later one is just written down.
  void on(std::string event, std::function<void()> reaction) { reactions_[std::move(event)] = std::move(reaction); }
  std::vector<std::string> take() { return std::exchange(events_, {}); }

 private:
  void note(const std::string& event) {
    events_.push_back(event);
    // The entry is taken out before it is called, so the reaction can't run twice and stays alive
    // while it runs, even if it pauses, replaces or destroys what is playing.
    if (const auto reaction = reactions_.extract(event)) reaction.mapped()();
  }

  std::vector<std::string> events_;
  std::map<std::string, std::function<void()>> reactions_;
};

// The animation has no armature, so these tests need neither a stage nor pictures.
class Animation : public testing::Test {
 protected:
  BonePose mast() const {
    std::vector<BonePose> poses;
    animation_.samplePoses(poses);
    // Poses come in the order of the bones in the data, and the mast is the first.
    return poses.at(0);
  }

  // The recorder takes a reference to the animation when it is built, so the animation has to be
  // declared first.
  ArmatureAnimation animation_{nullptr, ArmatureData::parse(kCrane, "crane")};
  Recorder events_{animation_};
};

TEST_F(Animation, FiresTheSameEventsAtAnyFrameRate) {
  // From one step that crosses everything at once to steps shorter than a frame.
  for (const int steps : {1, 7, 45, 60, 144}) {
    animation_.play("Swing");
    EXPECT_THAT(events_.take(), IsEmpty()) << "the start comes after play has returned";
    for (int step = 0; step < steps; ++step) {
      // The steps add up to one second, exactly the length of Swing. It must not end before the
      // last step, and despite the rounding of fractions such as 1/7 it must have ended after it.
      ASSERT_TRUE(animation_.isPlaying());
      animation_.advance(1.f / static_cast<float>(steps));
    }
    EXPECT_THAT(events_.take(), ElementsAre("start Swing", "go", "half", "end", "complete Swing")) << steps;
    EXPECT_FALSE(animation_.isPlaying());
  }
}

TEST_F(Animation, LoopsAsTheDataOrTheCallerSay) {
  animation_.play("Idle");
  // 2.6 s are 78 frames of Idle: the tick falls on 15, 45 and 75, and the loop on 30 and 60.
  animation_.advance(2.6f);
  EXPECT_THAT(events_.take(), ElementsAre("start Idle", "tick", "loop Idle", "tick", "loop Idle", "tick"));

  // The 0 overrules the loop in the data, so Idle plays once and completes. The run that was cut
  // off reports no completion.
  animation_.playWithIndex(1, ArmatureAnimation::kFromData, 0);
  animation_.advance(5);
  EXPECT_THAT(events_.take(), ElementsAre("start Idle", "tick", "complete Idle"));
}

TEST_F(Animation, PlaysListsInTurnAndIgnoresUnknownMovements) {
  // The loop applies to the list as a whole: Idle loops by its own data, but here it plays once
  // and makes way for the next.
  animation_.playWithNames({"Idle", "Nothing", "Swing"}, 0, true);
  animation_.play("Nothing");
  // There are just two movements, so index 2 is unknown. This call and the one before it must
  // leave the list playing.
  animation_.playWithIndex(2);
  // One second for each known movement, then 0.1 s into the next round, which is too early for
  // Idle's tick at half a second.
  animation_.advance(2.1f);
  EXPECT_THAT(events_.take(), ElementsAre("start Idle", "tick", "complete Idle", "start Swing", "go", "half", "end",
                                          "complete Swing", "start Idle"));
}

TEST_F(Animation, TweensEasesAndBlendsPoses) {
  animation_.play("Idle");
  animation_.gotoAndPause(10);
  // Frame 10 is half way to the key at 20, and easing in squares that: 10 + 20 * 0.25 = 15. The
  // second key gives no y, so it keeps the 4 of the key before.
  EXPECT_EQ(mast().offset, Vec2(15, 4));
  animation_.advance(1);
  // While paused, time passes without moving the frame.
  EXPECT_EQ(animation_.getCurrentFrame(), 10);

  animation_.play("Swing");
  // A frame past the end stops at the last one, so the mast is at -90 when the next movement takes
  // over.
  animation_.gotoAndPause(500);
  animation_.play("Idle");
  // Five of Idle's frames, half of its blend of 10, so the mast is half way from -90 to Idle's 0.
  animation_.advance(5 / 30.f);
  EXPECT_NEAR(mast().rotation, -45, 0.01) << "half way from the old pose";
}

/// The bits of a pose and of where it puts its bone, so that a difference in the last place shows.
std::vector<uint32_t> bitsOf(const BonePose& pose, const Transform& toParent) {
  const float numbers[] = {pose.offset.x, pose.offset.y, pose.rotation, pose.scale.x, pose.scale.y, pose.opacity,
                           toParent.a,    toParent.b,    toParent.c,    toParent.d,   toParent.tx,  toParent.ty};
  std::vector<uint32_t> bits{static_cast<uint32_t>(pose.picture)};
  // Comparing bits also tells 0 from -0, which == would take as equal.
  for (const float number : numbers) bits.push_back(std::bit_cast<uint32_t>(number));
  return bits;
}

/// Plays each movement of a figure and blends it into the next: the shortcuts of posing (the keys found from the last
/// frame's, the poses that hold between keys, the turns that need no remainder) must not change a bit of the pose
/// that the keys tween to, at frames on by less than a key and by several, a jump back and one past the end, through
/// loops and into a blend.
void expectPosedAsTheKeysTween(const ArmatureData& data) {
  constexpr float kSteps[] = {1 / 60.f, 1 / 23.f, 0.4f, 1 / 60.f, 1.7f, 1 / 144.f};
  // The pointer borrows the caller's figure and deletes nothing, so the figure has to outlive the
  // animations made here.
  const auto shared = std::shared_ptr<const ArmatureData>(&data, [](const ArmatureData*) {});
  for (size_t movement = 0; movement < data.movements.size(); ++movement) {
    ArmatureAnimation animation(nullptr, shared);
    // No blend, and looped whatever the data say, so that a long step doesn't end the playing.
    animation.playWithIndex(static_cast<int>(movement), 0, 1);
    std::vector<BonePose> quick;
    std::vector<BonePose> plain;
    std::vector<Transform> toParent;
    for (int step = 0; step < 80; ++step) {
      // The jump is sampled while paused: this round's advance moves nothing, and playing goes on
      // from there in the next.
      if (step == 50) animation.gotoAndPause(data.movements[movement].frames / 3);
      if (step == 51) animation.resume();
      // The last movement blends into the first, and a figure with a single movement blends into
      // itself.
      if (step == 60) animation.playWithIndex(static_cast<int>((movement + 1) % data.movements.size()), 12, 1);
      animation.advance(kSteps[static_cast<size_t>(step) % std::size(kSteps)]);
      // Both calls sample the same moment. This one also gives the bones' transforms, which are
      // checked against those that the bone data work out from the other call's pose.
      animation.samplePoses(quick, toParent);
      animation.samplePoses(plain);
      ASSERT_EQ(quick.size(), plain.size());
      for (size_t bone = 0; bone < plain.size(); ++bone) {
        ASSERT_EQ(bitsOf(quick[bone], toParent[bone]), bitsOf(plain[bone], data.bones[bone].toParent(plain[bone])))
            << data.name << " " << data.movements[movement].name << " bone " << bone << " at frame "
            << animation.getCurrentFrame();
        // Where the pose puts the bone is the scaling turned and moved, as the whole products give it.
        const BonePose& pose = plain[bone];
        // The scaling acts along the bone's own axes and the turn comes after it. Swapped, an
        // uneven scale would skew a turned bone.
        Transform composed = Transform::rotation(pose.rotation) * Transform::scaling(pose.scale.x, pose.scale.y);
        if (pose.rotation == 0) composed = Transform::scaling(pose.scale.x, pose.scale.y);
        // The pose's offset is added to the bone's place in the figure: with no offset the crane's
        // jib stays at 100.
        composed.tx = data.bones[bone].position.x + pose.offset.x;
        composed.ty = data.bones[bone].position.y + pose.offset.y;
        ASSERT_EQ(toParent[bone], composed) << data.name << " bone " << bone;
      }
    }
  }
}

TEST(ArmaturePose, EveryFigureOfTheGameIsPosedExactlyAsItsKeysTween) {
  size_t figures = 0;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(test::buildFolder() / "assets/zh-cn/animate")) {
    if (entry.path().extension() != ".json") continue;
    std::ostringstream text;
    text << std::ifstream(entry.path()).rdbuf();
    // The path is passed along as the name of the text, so that a complaint about it says which
    // file it was.
    const std::shared_ptr<const ArmatureData> data = ArmatureData::parse(text.str(), entry.path().string());
    ASSERT_NE(data, nullptr) << entry.path();
    ++figures;
    // A fatal failure in there ends just that call, so the remaining figures are still checked.
    expectPosedAsTheKeysTween(*data);
  }
  // Guards against a folder without figures, in which nothing would have been compared.
  EXPECT_GT(figures, 20u);
}

// Near a million neighbouring floats lie 0.0625 apart, so bone e shows whether rounding in large
// angles comes out the same both ways.
TEST(ArmaturePose, BlendsTurnsOfAnySizeExactly) {
  // Spinning bones melt into still ones that face every way, so that the turns between them run from well under half
  // a turn to several turns, either way.
  const std::shared_ptr<const ArmatureData> data = ArmatureData::parse(R"({
    "name": "turner",
    "bones": [{"name": "a"}, {"name": "b", "parent": "a"}, {"name": "c"}, {"name": "d"}, {"name": "e"}],
    "movements": [
      {"name": "Spin", "frames": 40,
       "tracks": [{"bone": "a", "keys": [{"frame": 0}, {"frame": 40, "rotation": 720}]},
                  {"bone": "b", "keys": [{"frame": 0, "rotation": 180}, {"frame": 40, "rotation": -900}]},
                  {"bone": "c", "keys": [{"frame": 0, "rotation": -180}, {"frame": 40, "rotation": 180}]},
                  {"bone": "d", "keys": [{"frame": 0, "rotation": 90}, {"frame": 40, "rotation": 450}]},
                  {"bone": "e", "keys": [{"frame": 0, "rotation": 1e6}, {"frame": 40, "rotation": -1e6}]}]},
      {"name": "Face", "frames": 30,
       "tracks": [{"bone": "a", "keys": [{"frame": 0, "rotation": -540}, {"frame": 30, "rotation": -530}]},
                  {"bone": "b", "keys": [{"frame": 0, "rotation": -190}, {"frame": 30, "rotation": -180}]},
                  {"bone": "c", "keys": [{"frame": 0, "rotation": 0}, {"frame": 30, "rotation": 180}]},
                  {"bone": "d", "keys": [{"frame": 0, "rotation": 180.5}, {"frame": 30, "rotation": 190}]},
                  {"bone": "e", "keys": [{"frame": 0, "rotation": 400}, {"frame": 30, "rotation": -400}]}]}
    ]})",
                                                                       "turner");
  ASSERT_NE(data, nullptr);
  // Both movements are played there and blend into each other, Spin into Face and Face back into
  // Spin.
  expectPosedAsTheKeysTween(*data);
}

TEST_F(Animation, ACallbackThatTakesOverEndsTheStep) {
  events_.on("half", [&] { animation_.pause(); });
  events_.on("end", [&] { animation_.play("Idle"); });
  events_.on("tick", [&] { animation_.stop(); });
  animation_.play("Swing");
  // Nine seconds would cross the whole movement, but the pause at frame 30 ends the step and the
  // rest of its time is dropped.
  animation_.advance(9);
  EXPECT_THAT(events_.take(), ElementsAre("start Swing", "go", "half"));
  animation_.resume();
  // Playing goes on to the end event, whose reaction starts Idle. Swing therefore never reports
  // its completion, and Idle's start waits for the next step.
  animation_.advance(9);
  EXPECT_THAT(events_.take(), ElementsAre("end"));
  animation_.advance(9);
  // The tick stopped the animation in the step before, so this one must add nothing.
  animation_.advance(9);
  EXPECT_THAT(events_.take(), ElementsAre("start Idle", "tick"));
}

TEST(ArmatureFile, DamageIsLoggedAndGivesNothing) {
  // Each pair breaks one rule: a comma left out, a bone that is its own parent, a length of zero
  // or in words, a speed of zero, a picture or an ease that doesn't exist, an event or key past
  // the last frame, and a track without keys. An event on the last frame itself is allowed, as the
  // undamaged crane has one.
  const std::pair<std::string, std::string> damages[] = {
      {R"("name": "crane",)", R"("name": "crane")"}, {R"("parent": "mast")", R"("parent": "jib")"},
      {R"("frames": 60)", R"("frames": 0)"},         {R"("frames": 60)", R"("frames": "long")"},
      {R"("speed": 0.5)", R"("speed": 0)"},          {R"("picture": 0)", R"("picture": 1)"},
      {R"({"frame": 15, )", R"({"frame": 31, )"},    {R"([{"frame": 0}, )", R"([{"frame": 61}, )"},
      {R"([{"frame": 0, "picture": 0}])", "[]"},     {R"("ease": "in")", R"("ease": "sideways")"},
  };
  for (const auto& [sound, damaged] : damages) {
    // A new capture for each damage, so a line logged for an earlier one can't count.
    const test::LogCapture log;
    std::string json(kCrane);
    // The first text must occur in the crane's JSON word for word, or replace() throws. Editing
    // that JSON may mean editing these pairs.
    json.replace(json.find(sound), sound.size(), damaged);
    EXPECT_EQ(ArmatureData::parse(json, "crane.json"), nullptr) << damaged;
    EXPECT_TRUE(log.contains("crane.json"));
  }
}

class ArmatureNode : public testing::Test {
 protected:
  // The block is cached before any crane is made, because a crane takes its pictures from the
  // cache at that time.
  ArmatureNode() {
    cacheBlock("block.png", Color::kWhite);
    library_.addFile(file_);
  }
  // Puts a plain 20 by 10 picture into the frame cache under the name that the crane asks for,
  // whatever the file is called.
  void cacheBlock(const std::string& file, Color color) {
    const std::string picture = stage_.home() / file;
    Bitmap(20, 10, color).savePng(picture);
    const ValueMap frames{{"block", Value(ValueMap{{"frame", Value("{{0,0},{20,10}}")}})}};
    Director& director = Director::getInstance();
    director.getSpriteFrameCache().addFrames({{"frames", Value(frames)}}, director.getTextureCache().load(picture));
  }
  // The library outlives the test, so a file left in it would still be registered for the next
  // one.
  ~ArmatureNode() override { library_.clear(); }

  // The scene holds the crane, and the pointer returned is good only as long as the crane stays
  // there. With the crane at (200, 200), its picture starts out between x 300 and 340.
  Armature* addCrane(const std::string& name = "crane") {
    Armature* crane = Armature::create(name);
    crane->setPosition(200, 200);
    stage_.scene().addChild(crane);
    crane->getAnimation()->play("Swing");
    return crane;
  }

  Color colorAt(int x, int y) {
    const Bitmap frame = stage_.capture();
    // Scene heights count from the bottom and bitmap rows from the top: height 205 of 400 is row
    // 194.
    return frame.at(x, frame.getHeight() - 1 - y);
  }

  test::Stage stage_{{400, 400}};
  ArmatureLibrary& library_ = ArmatureLibrary::getInstance();
  // Written into the stage's folder, so it has to be declared after the stage.
  std::string file_ = stage_.home().write("crane.json", kCrane);
};

TEST_F(ArmatureNode, DrawsBonesThroughTheirParentsEvenAfterAnUnload) {
  Armature* crane = addCrane();
  crane->setColor(Color::kRed);
  // The crane must keep its data and its picture by itself once the library and the frame cache
  // have let go of them.
  library_.removeFile(file_);
  Director::getInstance().getSpriteFrameCache().clear();
  EXPECT_EQ(colorAt(335, 205), Color::kRed);
  // The picture hangs by its left edge, so nothing is drawn to the left of x 300.
  EXPECT_EQ(colorAt(295, 200), Color::kBlack);

  stage_.wait(1.1f);
  EXPECT_EQ(colorAt(335, 205), Color::kBlack);
  // The quarter turn has lifted the jib above the mast. The mast's opacity of 0.5 carries over to
  // the jib, which leaves half of 255 over black.
  EXPECT_NEAR(colorAt(205, 335).r, 127, 2);
}

TEST_F(ArmatureNode, ShowsThePicturesCachedWhenItWasMadeBesideOnesMadeLater) {
  addCrane();
  Director::getInstance().getSpriteFrameCache().clear();
  // Another colour under the same frame name, so what a crane shows depends on when it was made.
  cacheBlock("blue.png", Color::kBlue);
  addCrane()->setPosition(200, 100);
  EXPECT_EQ(colorAt(335, 205), Color::kWhite);
  EXPECT_EQ(colorAt(335, 105), Color::kBlue);
}

TEST_F(ArmatureNode, PlayingSideBySideEachShowsOnlyItsOwnPose) {
  // The swinging crane shows its jib; the idle one, whose movement leaves the jib out, shows none, whichever is drawn
  // first. Time stands still meanwhile, but both still play.
  Director::getInstance().setTimeScale(0);
  Armature* swinging = addCrane();
  Armature* idle = addCrane();
  idle->setPosition(200, 100);
  idle->getAnimation()->play("Idle");
  // Equal heights draw in the order of adding; the others put the swinging crane last and then
  // first.
  for (const int z : {0, 1, -1}) {
    swinging->setLocalZOrder(z);
    stage_.step();
    EXPECT_EQ(colorAt(335, 205), Color::kWhite) << z;
    // Idle moves the mast by (10, 4), so its jib's picture would cover this point if a pose leaked
    // over from the other crane.
    EXPECT_EQ(colorAt(335, 104), Color::kBlack) << z;
  }
  EXPECT_TRUE(swinging->getAnimation()->isPlaying() && idle->getAnimation()->isPlaying());
  // The director is shared, so its clock is set going again for the tests that follow.
  Director::getInstance().setTimeScale(1);
}

TEST_F(ArmatureNode, FoundWhollyInSightItLeavesOutWhatANarrowerSightLoses) {
  // Time stands still: the crane plays where it stands, its jib out to the right, found wholly in sight frame after
  // frame until the sight narrows to leave the jib out.
  Director::getInstance().setTimeScale(0);
  auto* clip = RectClip::create(Rect(0, 0, 400, 400));
  stage_.scene().addChild(clip);
  Armature* crane = Armature::create("crane");
  crane->setPosition(200, 200);
  clip->addChild(crane);
  crane->getAnimation()->play("Swing");
  stage_.step(3);
  const Renderer& renderer = Director::getInstance().getRenderer();
  // The number itself doesn't matter, only how it changes below.
  const size_t whole = renderer.getQuadCount();
  EXPECT_EQ(colorAt(335, 205), Color::kWhite);
  // The sight now ends at x 250 and the picture begins at 300, so exactly its one quad drops out.
  clip->setClippingRegion(Rect(0, 0, 250, 400));
  stage_.step();
  EXPECT_EQ(renderer.getQuadCount(), whole - 1);
  clip->setClippingRegion(Rect(0, 0, 400, 400));
  stage_.step();
  EXPECT_EQ(renderer.getQuadCount(), whole);
  Director::getInstance().setTimeScale(1);
}

TEST_F(ArmatureNode, ShowsAtOnceWhenItComesIntoSightFromFarOff) {
  // Far out of sight it is not posed; brought back, turned or not, it shows the pose of a twin that never left.
  Armature* twin = addCrane();
  Armature* crane = addCrane();
  for (const float turn : {1.f, -1.f}) {
    crane->setPosition(-3000, 200);
    stage_.step(3);
    twin->setScaleX(turn);
    crane->setScaleX(turn);
    // The two stand 200 apart in height, so a point near the twin matches the one 200 above it
    // near the crane.
    twin->setPosition(200, 90);
    crane->setPosition(200, 290);
    const Bitmap frame = stage_.capture();
    size_t shown = 0;
    for (int y = 0; y < 110; ++y) {
      for (int x = 0; x < 400; ++x) {
        const Color seen = test::pixelAt(frame, {static_cast<float>(x), static_cast<float>(y + 200)});
        EXPECT_EQ(seen, test::pixelAt(frame, {static_cast<float>(x), static_cast<float>(y)})) << x << ", " << y;
        shown += seen != Color::kBlack ? 1 : 0;
      }
    }
    // Two black areas would match as well, so enough of the figure must have been seen.
    EXPECT_GT(shown, 100u) << turn;
  }
}

/// A node that counts the times that it is drawn afresh, and draws nothing of its own.
struct Counted : Node {
  using DrawnFromSettings = Counted;
  void draw(Renderer&, const Transform&) override { ++drawn; }
  int drawn = 0;
};

TEST_F(ArmatureNode, CostsOnlyItselfAmongWhatIsKept) {
  // A card that holds the crane beside a picture: while the crane swings, the card and the picture are kept.
  auto* card = make<Counted>();
  stage_.scene().addChild(card);
  auto* beside = make<Counted>();
  card->addChild(beside);
  Sprite* picture = Sprite::createWithTexture(Texture::create(Bitmap(20, 20, Color::kGreen)));
  picture->setPosition(50, 50);
  beside->addChild(picture);
  Armature* crane = Armature::create("crane");
  crane->setPosition(200, 200);
  card->addChild(crane);
  crane->getAnimation()->play("Swing");

  EXPECT_EQ(colorAt(335, 205), Color::kWhite);
  // A few frames let the card and the picture be kept, and the counts start from zero after that.
  stage_.step(3);
  card->drawn = beside->drawn = 0;
  stage_.wait(0.9f);
  EXPECT_EQ(card->drawn, 0) << "the card around the crane";
  EXPECT_EQ(beside->drawn, 0) << "what lies beside it";
  // Together with the wait before, this passes the end of the one second movement.
  stage_.wait(0.2f);
  EXPECT_EQ(colorAt(335, 205), Color::kBlack) << "the crane has swung";
  EXPECT_NEAR(colorAt(205, 335).r, 127, 2);
  // What is kept must still be on screen, not merely left undrawn.
  EXPECT_EQ(colorAt(50, 50), Color::kGreen);

  // At the end of its movement the crane stands still, and is kept with the card.
  stage_.step(3);
  card->drawn = beside->drawn = 0;
  stage_.step(5);
  EXPECT_EQ(card->drawn, 0) << "the card around the crane that stands still";
  EXPECT_EQ(beside->drawn, 0);
  EXPECT_NEAR(colorAt(205, 335).r, 127, 2);
}

TEST_F(ArmatureNode, StandingStillShowsEveryChangeOfItsPose) {
  // Each change comes after the crane stood still long enough to be drawn from what was kept of it.
  Armature* crane = addCrane();
  // Enough frames at rest for the crane to be drawn from what was kept, so that a change made
  // afterwards has to replace that.
  const auto settle = [&] { stage_.step(4); };
  stage_.wait(1.1f);
  settle();
  EXPECT_NEAR(colorAt(205, 335).r, 127, 2) << "at the end of its movement";
  EXPECT_EQ(colorAt(335, 205), Color::kBlack);

  // The movement has ended, yet a jump to a frame must still show that frame's pose.
  crane->getAnimation()->gotoAndPause(0);
  EXPECT_EQ(colorAt(335, 205), Color::kWhite) << "shown at its first frame";
  EXPECT_EQ(colorAt(205, 335), Color::kBlack);
  settle();
  crane->setColor(Color::kRed);
  EXPECT_EQ(colorAt(335, 205), Color::kRed) << "tinted";
  settle();
  crane->setPosition(200, 100);
  EXPECT_EQ(colorAt(335, 105), Color::kRed) << "moved";
  EXPECT_EQ(colorAt(335, 205), Color::kBlack);

  // Goes on from frame 0, where the jump left it paused.
  crane->getAnimation()->resume();
  stage_.wait(0.5f);
  crane->getAnimation()->pause();
  const Bitmap halfway = stage_.capture();
  // About half way the jib points up at a slant and has left this point.
  EXPECT_EQ(test::pixelAt(halfway, {335, 105}), Color::kBlack) << "it played on from where it was paused";
  settle();
  const Bitmap later = stage_.capture();
  // Every pixel is compared, so even a small drift while paused would show.
  EXPECT_TRUE(std::equal(later.begin(), later.end(), halfway.begin(), halfway.end())) << "and stays paused there";

  crane->getAnimation()->play("Swing");
  EXPECT_EQ(colorAt(335, 105), Color::kRed) << "played afresh";
  stage_.wait(1.1f);
  // The crane now stands 100 lower than before, so its raised jib is found at 235 and not at 335.
  EXPECT_NEAR(colorAt(205, 235).r, 127, 2) << "to its end";
}

TEST_F(ArmatureNode, MayBeDestroyedByItsOwnCallback) {
  // A weak handle watches the crane without keeping it, so removal from the scene really destroys
  // it.
  const WeakHandle<Armature> crane = addCrane();
  Recorder events(*crane->getAnimation());
  events.on("half", [&] { crane->removeFromParent(); });
  stage_.step();
  // Time runs a hundredfold, so that the event half way is reached within two steps. The crane is
  // then destroyed inside its own update, and no later event may follow.
  Director::getInstance().setTimeScale(100);
  stage_.step(2);
  EXPECT_THAT(events.take(), ElementsAre("start Swing", "go", "half"));
  EXPECT_EQ(crane.get(), nullptr);
}

TEST_F(ArmatureNode, IsEmptyForAnUnknownName) {
  stage_.expectMissing("hoist");
  EXPECT_FALSE(library_.addFile("hoist.json"));
  // An unknown name still gives a node with an animation, on which playing has no effect.
  EXPECT_FALSE(addCrane("hoist")->getAnimation()->isPlaying());
  // An empty armature has to get through a frame of updating and drawing too.
  stage_.step();
  EXPECT_TRUE(stage_.log().contains("armature: hoist"));
}

TEST_F(ArmatureNode, FilesRegisterOnceAndShareNames) {
  const auto first = library_.find("crane");
  // A second file that describes a figure of the same name.
  const std::string other = stage_.home().write("other.json", kCrane);
  EXPECT_TRUE(library_.addFile(file_));
  // Adding a file again succeeds but reads nothing new: the data are the same object.
  EXPECT_EQ(library_.find("crane"), first);
  library_.addFile(other);
  // Of two files with the same name for a figure, the one added later is found.
  EXPECT_NE(library_.find("crane"), first);
  library_.removeFile(other);
  // Removing a file that is already gone must not take away the first file's figure, which is
  // found again.
  library_.removeFile(other);
  EXPECT_EQ(library_.find("crane"), first);
  // The file was added twice, but one removal is enough, since it was registered once.
  library_.removeFile(file_);
  EXPECT_EQ(library_.find("crane"), nullptr);
}

TEST_F(ArmatureNode, AFileReadAgainIsParsedAgainOnlyWhenItHasChanged) {
  const auto first = ArmatureLibrary::readFile(file_);
  library_.removeFile(file_);
  // The data are still held here, so reading the unchanged file gives back the same object
  // although the library has let go of it.
  EXPECT_EQ(ArmatureLibrary::readFile(file_), first);

  std::string changed(kCrane);
  // Both pieces are eight characters long, so the file keeps its size and the change can't be told
  // from its length.
  changed.replace(changed.find(R"("x": 100)"), 8, R"("x": 120)");
  stage_.home().write("crane.json", changed);
  const auto second = ArmatureLibrary::readFile(file_);
  ASSERT_NE(second, nullptr);
  // The older data stay untouched for those who hold them; the changed file gives a new object.
  EXPECT_NE(second, first);
  EXPECT_EQ(second->bones.at(1).position.x, 120);
}

}  // namespace
}  // namespace engine
