/*
 * Tests how armature sets are loaded, shared, counted and freed, using real files in the test's
 * home folder. writeSet() writes a set and returns the path by which the loader and the cache know
 * it; isInEngine() and textureOf() then ask the engine, by the set's name, what has arrived.
 * Asynchronous loads need frames to complete, so tests call finishLoading() before they look at
 * the result. Holds are counted per path: a load takes one, an unload gives one back, and a set
 * without holds stays among the kept ones until it is pushed out or releaseKept() runs.
 */
#include <latch>
#include <thread>

#include "Classes/app/armature/ArmatureCache.h"
#include "Classes/app/armature/ArmatureLoader.h"
#include "Classes/app/armature/ArmatureUtil.h"
#include "Classes/app/util/CommonUtil.h"
#include "Classes/base/util/Format.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureLibrary.h"
#include "engine/core/Director.h"
#include "engine/platform/Files.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "tests/app/AppFixture.h"

namespace {

using namespace velmora;
using test::Lines;

class Armatures : public test::AppFixture {
 protected:
  Armatures() {
    // Waiting for the workers before a frame makes the number of frames that a load takes
    // independent of thread timing. existing() is asked first so that the hook does not create a
    // loader through getInstance() after a test has destroyed it.
    stage_.beforeEachFrame([] {
      if (ArmatureLoader::existing()) loader().waitForWorkers();
    });
    stage_.atEnd([] { engine::ArmatureLibrary::getInstance().clear(); });
  }

  static ArmatureLoader& loader() { return *ArmatureLoader::getInstance(); }
  static ArmatureCache& cache() { return *ArmatureCache::getInstance(); }

  /// Writes a set whose armature and only sprite frame have that name, and returns its configuration path.
  std::string writeSet(const std::string& name, const char* format = "rgba8888") {
    const auto write = [&](const char* file, const std::string& content) {
      return stage_.home().write(name + "/" + file, content);
    };
    write("sheet.png", *engine::Files::getInstance().read("image/comm/btn_close_a.png"));
    // The frame's key is the set's name, which lets the helpers below find the frame without
    // knowing its sheet.
    write("sheet.plist", formatText(R"(<plist><dict><key>frames</key><dict><key>%s</key>
      <dict><key>frame</key><string>{{0,0},{8,8}}</string></dict></dict></dict></plist>)",
                                    name));
    write("bones.json", formatText(R"({"name": "%s", "pictures": [], "bones": [{"name": "root"}], "movements": [
      {"name": "Idle", "frames": 30, "loop": true},
      {"name": "Attack", "frames": 60, "speed": 2, "events": [
        {"frame": 9, "name": "atk"}, {"frame": 18, "name": "atk2"}, {"frame": 30, "name": "hit"}]}]})",
                                   name));
    return write("data.xml", formatText(R"(<set><id>%s</id><format>%s</format><dataFile>bones.json</dataFile>
      <plist type="list"><i>sheet.plist</i></plist><png type="list"><i>sheet.png</i></png></set>)",
                                        name, format));
  }

  /// What the set's one frame is drawn from: its sheet, or the page that it shares with others.
  engine::Texture* textureOf(const std::string& name) {
    const engine::SpriteFrame* frame = engine::Director::getInstance().getSpriteFrameCache().find(name);
    return frame ? frame->getTexture() : nullptr;
  }

  // Also checks that the engine is consistent: the armature, its frame and the frame's texture
  // must be present together or absent together, so every call is a test in itself.
  bool isInEngine(const std::string& name) {
    const bool hasFrame = engine::Director::getInstance().getSpriteFrameCache().find(name);
    EXPECT_EQ(ArmatureUtil::isLoad(name), hasFrame);
    EXPECT_EQ(textureOf(name) != nullptr, hasFrame);
    return hasFrame;
  }

  void finishLoading() {
    stage_.waitUntil([] { return !loader().isBusy(); });
  }
};

TEST_F(Armatures, TheLastHolderLeavesASetAmongTheRecentlyReleasedUntilTheyAreFreed) {
  // The spaces and capitals are deliberate: the format must still be recognised as Rgba4444, and
  // decoding with it must leave the default format at Rgba8888.
  const std::string wolf = writeSet("wolf", " RGBA4444 ");
  loader().load(wolf);
  const engine::Texture* decoded = textureOf("wolf");
  EXPECT_EQ(decoded->getPixelFormat(), engine::PixelFormat::Rgba4444);
  EXPECT_EQ(engine::Texture::getDefaultPixelFormat(), engine::PixelFormat::Rgba8888);

  loader().loadAsync(
      wolf, 1, [](float) { ADD_FAILURE() << "a task without an owner reported"; }, nullptr);
  finishLoading();
  // Two holds exist, one from load() and one from the task without an owner, so it takes two calls
  // to reach 0 and move the set to the kept ones.
  loader().unload(wolf);
  loader().unload(wolf);
  EXPECT_TRUE(isInEngine("wolf"));
  EXPECT_EQ(loader().getKeptCount(), 1u);

  // Taken again, it is the same picture, and no longer among the released.
  loader().load(wolf);
  // The same texture pointer shows that the set was taken back from the kept ones and not decoded
  // again.
  EXPECT_EQ(textureOf("wolf"), decoded);
  EXPECT_EQ(loader().getKeptCount(), 0u);
  loader().unload(wolf);

  // The oldest of the released leaves first; a memory warning or a logout frees them all.
  Lines others;
  // With wolf released first, kKeptSets further sets make one too many, so wolf has to go while
  // set0, the next oldest, just fits.
  for (size_t set = 0; set < ArmatureLoader::kKeptSets; ++set) others.push_back(writeSet("set" + std::to_string(set)));
  for (const std::string& other : others) loader().load(other);
  for (const std::string& other : others) loader().unload(other);
  EXPECT_FALSE(isInEngine("wolf"));
  EXPECT_TRUE(isInEngine("set0"));
  EXPECT_EQ(loader().getKeptCount(), ArmatureLoader::kKeptSets);
  loader().releaseKept();
  EXPECT_FALSE(isInEngine("set0"));
  EXPECT_EQ(loader().getKeptCount(), 0u);
  EXPECT_TRUE(cache().getPlistDataWithPlistFile(stage_.home() / "wolf/sheet.plist"));
}

TEST_F(Armatures, SmallSheetsLoadedEitherWayShareOneTextureAndLeaveNoneInTheCache) {
  const std::string fox = writeSet("fox");
  const std::string owl = writeSet("owl");
  loader().load(fox);
  loader().loadAsync(owl, 1, nullptr, nullptr);
  finishLoading();
  ASSERT_TRUE(isInEngine("fox") && isInEngine("owl"));
  EXPECT_EQ(textureOf("fox"), textureOf("owl"));
  // On a shared page the two frames must lie in different places, or both sets would draw the same
  // picture.
  EXPECT_NE(engine::Director::getInstance().getSpriteFrameCache().find("fox")->getQuad().corners[0].texCoord,
            engine::Director::getInstance().getSpriteFrameCache().find("owl")->getQuad().corners[0].texCoord);
  EXPECT_FALSE(engine::Director::getInstance().getTextureCache().find(stage_.home() / "fox/sheet.png"));
  loader().unload(fox);
  loader().unload(owl);
  loader().releaseKept();
  EXPECT_FALSE(isInEngine("fox") || isInEngine("owl"));
}

TEST_F(Armatures, ProgressRisesToExactlyOne) {
  const std::string broken = stage_.home().write("broken.xml", "<set><id>broken</id></set>");
  // A broken set in the middle, a broken set alone and an empty list must each end with a single
  // report of 1, so that a caller waiting for the end is not left hanging. The callback writes to
  // a vector local to the round, which is why finishLoading() has to come before the round ends.
  for (const Lines& paths : {Lines{writeSet("a"), broken, writeSet("b"), writeSet("c")}, Lines{broken}, Lines{}}) {
    std::vector<float> reports;
    loader().loadAsync(
        paths, 3, [&](float progress) { reports.push_back(progress); }, this);
    finishLoading();
    EXPECT_TRUE(std::ranges::is_sorted(reports));
    EXPECT_EQ(std::ranges::count(reports, 1.0f), 1);
  }
  EXPECT_TRUE(isInEngine("a") && isInEngine("b") && isInEngine("c"));
}

TEST_F(Armatures, AppearOnlyInTheMainThreadsOwnStep) {
  loader().loadAsync(writeSet("wolf"), 1, nullptr, nullptr);
  // The workers are done here but no frame has run, so anything registered by now could only have
  // come from a worker thread.
  loader().waitForWorkers();
  EXPECT_FALSE(ArmatureUtil::isLoad("wolf")) << "a worker has registered the set";
  finishLoading();
  EXPECT_TRUE(isInEngine("wolf"));
}

TEST_F(Armatures, AnOwnerThatLeavesReleasesOnlyWhatItTook) {
  const std::string shared = writeSet("shared");
  const std::string queued = writeSet("queued");
  const std::string own = writeSet("own");
  const auto never = [](float) { ADD_FAILURE() << "an owner that left was called"; };
  loader().load(shared);
  // The holds at this point: shared has one from load() and one from this task, own has only the
  // task's. When the owner leaves, the task's are given back, which must leave own at 0 and shared
  // at 1.
  loader().loadAsync(Lines{shared, own}, 1, never, this);
  loader().loadAsync(queued, 1, never, this);
  loader().removeCallfuncForTarget(this);
  finishLoading();
  EXPECT_EQ(loader().getHoldCount(own), 0);
  loader().releaseKept();
  EXPECT_FALSE(isInEngine("own"));
  // The second task had not had its turn when its owner left, so its file must not have entered
  // the cache.
  EXPECT_FALSE(cache().getArmData(queued));

  // Here the owner leaves from inside its last report, when the set has already been handed over.
  // The count goes from 1 to 2 with the task and back to 1 with unload(); if leaving also gave
  // back the finished task's hold, it would end at 0.
  const auto leaveAtTheEnd = [&](float progress) {
    if (progress < 1) return;
    loader().removeCallfuncForTarget(this);
    loader().unload(shared);
  };
  loader().loadAsync(shared, 1, leaveAtTheEnd, this);
  finishLoading();
  EXPECT_EQ(loader().getHoldCount(shared), 1);
  EXPECT_TRUE(isInEngine("shared"));
}

TEST_F(Armatures, TheLoaderCanEndAtAnyPointOfATask) {
  // Each round ends the loader after a different number of frames, from 0 to 7, to meet a task in
  // its different stages. The next round's loader() creates a new one.
  for (int frames = 0; frames < 8; ++frames) {
    loader().loadAsync(Lines{writeSet("a"), writeSet("b")}, 2, nullptr, nullptr);
    stage_.step(frames);
    ArmatureLoader::destroy();
    ArmatureCache::destroy();
    // Frames after the end give anything still scheduled for the destroyed loader a chance to show
    // itself.
    stage_.step(2);
  }
}

TEST_F(Armatures, TheCacheCallsBackUnlockedWithTheOneEntry) {
  const std::string wolf = writeSet("wolf");
  std::vector<const ArmData*> answers;
  // The callback loads from the cache again, which would deadlock if the cache held a plain mutex
  // while calling back. It also assigns the whole list, so it has to run before the second
  // callback; otherwise it would wipe that answer and the wait for 3 would not end.
  cache().loadAsync(wolf, [&](ArmData* data) { answers = {data, cache().load(wolf)}; });
  cache().loadAsync(stage_.home().write("list.xml", "<a type='list'/>"),
                    [&](ArmData* data) { answers.push_back(data); });
  const ArmData* entry = cache().load(wolf);
  stage_.await([&] {
    stage_.step();
    return answers.size() == 3;
  });
  EXPECT_THAT(answers, testing::ElementsAre(entry, entry, nullptr));
}

TEST_F(Armatures, ReadersThatMeetShareTheFirstEntry) {
  const std::string wolf = writeSet("wolf");
  constexpr size_t kReaders = 4;
  for (int round = 0; round < 20; ++round) {
    // Without the removal, only the first round would read the file; later ones would find the
    // entry ready.
    cache().removeData(wolf);
    // The latch lets the four readers go at the same moment, so that they reach the missing entry
    // together. Each writes its own element of answers, which needs no lock.
    std::latch start(kReaders);
    std::vector<const ArmData*> answers(kReaders);
    std::vector<std::jthread> readers;
    readers.reserve(answers.size());
    for (const ArmData*& answer : answers) {
      readers.emplace_back([&] {
        start.arrive_and_wait();
        answer = cache().load(wolf).get();  // the cache keeps it
      });
    }
    // Destroying the threads joins them, so the answers are complete before they are compared.
    readers.clear();
    EXPECT_THAT(answers, testing::Each(cache().getArmData(wolf).get())) << round;
  }
}

TEST_F(Armatures, AnswerQuestionsAboutTheirMovements) {
  loader().loadData(writeSet("wolf"));
  EXPECT_EQ(textureOf("wolf"), nullptr);
  EXPECT_EQ(*ArmatureUtil::getMovementIdList("wolf"), (Lines{"Idle", "Attack"}));
  // At 60 frames a second, Attack's 60 frames at speed 2 last 60 / 60 / 2 = 0.5 seconds, and its
  // event at frame 30 comes at 30 / 60 / 2 = 0.25.
  EXPECT_FLOAT_EQ(ArmatureUtil::getMovementDuration("wolf", "Attack"), 0.5f);
  EXPECT_FLOAT_EQ(ArmatureUtil::getEvtDuration("wolf", "Attack", "hit"), 0.25f);
  EXPECT_EQ(ArmatureUtil::getMovementEvtList("wolf", "Attack"), (Lines{"atk", "atk2", "hit"}));
  EXPECT_EQ(ArmatureUtil::getMovementEvtCnt("bear", "Attack"), 0);

  const auto attackTimes = [](const char* movement) {
    std::vector<float> times;
    ArmatureUtil::getAtkEvtDurationList("wolf", movement, times);
    return times;
  };
  using testing::FloatEq;
  // These times use another rate than getEvtDuration(): frame 9 gives 9 / 45 / 2 = 0.1, frame 18
  // gives 0.2, and the hit event is not listed.
  EXPECT_THAT(attackTimes("Attack"), testing::ElementsAre(FloatEq(0.1f), FloatEq(0.2f)));  // at 45 frames a second
  // Idle has no events, so its full length is the single answer: 30 / 60 = 0.5.
  EXPECT_THAT(attackTimes("Idle"), testing::ElementsAre(FloatEq(0.5f)));
  EXPECT_THAT(attackTimes("Fly"), testing::IsEmpty());
}

TEST_F(Armatures, PauseWithTheirTree) {
  loader().load(writeSet("wolf"));
  Node* tree = views().getRunningScene();
  engine::Armature* wolf = engine::Armature::create("wolf");
  tree->addChild(wolf);
  wolf->getAnimation()->play("Idle");

  CommonUtil::foreachPause(tree);
  EXPECT_TRUE(tree->isPaused() && wolf->getAnimation()->isPaused());
  // For an armature the pause goes to its animation and not to the node itself, so code that asks
  // the node sees no pause.
  EXPECT_FALSE(wolf->isPaused());
  CommonUtil::foreachResume(tree);
  EXPECT_FALSE(tree->isPaused() || wolf->getAnimation()->isPaused());
}

}  // namespace
