// The small checks: name glyphs, armatures of every zone, the dialogue button, the emoji pattern, rich text from a
// file and the effect loop.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>

#include "Classes/app/armature/ArmatureLoader.h"
#include "Classes/battle/display/ResUtil.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/CfgZip.h"
#include "Classes/config/records/SystemRecords.h"
#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/common/widget/rich/RichLabel.h"
#include "Classes/view/devscenes/LabelTextTest.h"
#include "Classes/view/devscenes/MechanismTests.h"
#include "Classes/view/devscenes/ViewerScenes.h"
#include "engine/base/Object.h"
#include "engine/platform/Files.h"
#include "lumo/widget/Label.h"
#include "lumo/widget/ListView.h"
#include "tests/journeys/devscenes/DevSceneJourney.h"
#include "tests/support/Folders.h"
#include "tests/support/ZipFixture.h"

namespace velmora {
namespace {

/// A surname with a character that the label font lacks. The shipped tables have none.
constexpr const char* kUndrawable = "Ash\xF0\x93\x80\x80";

// Every test here starts the game itself, as its first step, because they do not share one way of
// starting: the name columns need launch(), the others launchBare().
class MechanismJourney : public DevSceneJourney {
 protected:
  // Empty so that the launchBare() of the base does not run ahead of a test's own launch. A new
  // test that opens a scene without launching first has no game under it.
  void SetUp() override {}
};

TEST_F(MechanismJourney, TheNameColumnsRunToTheirEndsAndStopOnAnUndrawableName) {
  launch();
  // The shipped tables, with one more surname.
  std::map<std::string, std::string> entries;
  // All the entries are read, not just the names, since the archive written below must again hold
  // every table that parse() reads.
  CfgZip::readCfgZipData(test::assetFolder() / "zh-cn/config/cfg.zip", &entries);
  std::string& names = entries.at("Name.xml");
  // Second in the column, so that the column stops on it and goes on after it.
  const size_t second = names.find("<row", names.find("<row") + 1);
  // The inner search finds the first row and the outer one starts a character later. With no row
  // at all, npos + 1 wraps to 0 and the result is still npos, so this check covers both cases
  // before insert(), which would throw on npos.
  ASSERT_NE(second, std::string::npos);
  names.insert(second, std::string("<row id=\"9999\" surname=\"") + kUndrawable + "\"/>");
  const test::TempFolder folder;
  // The stream is a temporary, closed at the end of this statement, so the archive is complete on
  // disk before parse() opens it. The folder has to outlive that call.
  std::ofstream(folder / "cfg.zip", std::ios::binary) << test::makeZip({entries.begin(), entries.end()}, true);
  CfgMgr::getInstance()->parse(folder / "cfg.zip");
  views().showScene(engine::make<ViewScene>());
  step();

  auto* scene = openDevScene<LabelTextTest>("LabelTextTest");
  ASSERT_TRUE(scene);
  for (int column = 0; column < LabelTextTest::kColumns; ++column) {
    for (int i = 0; i < 6; ++i) tap("btn_speed_up_" + std::to_string(column));
    EXPECT_FLOAT_EQ(scene->getColumn(column).interval, 0) << "never below a name every frame";
    tap("btn_start_" + std::to_string(column));
  }
  wait(2);
  // A position counts the rows already taken, so a column that has run out stands at its sheet's
  // size.
  EXPECT_EQ(scene->getColumn(1).position, LabelTextTest::getSheetSize(1));
  EXPECT_EQ(scene->getColumn(2).position, LabelTextTest::getSheetSize(2));
  // The surnames stop on the undrawable one, and show it whole below a red X.
  const LabelTextTest::Column& surnames = scene->getColumn(0);
  EXPECT_TRUE(surnames.paused);
  // One shipped surname and then the inserted row: the undrawable name is itself counted when the
  // column pauses.
  EXPECT_EQ(surnames.position, 2u);
  EXPECT_TRUE(showsText(kUndrawable));
  EXPECT_TRUE(showsText("X"));
  tap("btn_resume_0");
  wait(1);
  EXPECT_EQ(surnames.position, LabelTextTest::getSheetSize(0)) << "on to the end";
  shot("devscenes/label_text");

  tap("btn_start_1");
  // The column stood at its full size, so a small position shows that start rewinds.
  EXPECT_LE(scene->getColumn(1).position, 1u) << "started again from the first row";
  for (int i = 0; i < 120; ++i) tap("btn_speed_down_1");
  EXPECT_FLOAT_EQ(scene->getColumn(1).interval, 10);
}

TEST_F(MechanismJourney, TheArmaturesOfEveryZoneComeAndGo) {
  launchBare();
  auto* scene = openDevScene<AnimTest>("AnimTest");
  ASSERT_TRUE(scene);
  EXPECT_GT(scene->getZonesWalked(), 0u);
  EXPECT_GT(scene->getFilesLoaded(), scene->getZonesWalked());
  // Every hero that the scene fights has a figure of its own to load.
  std::set<std::string> figures;
  for (const uint32_t heroId : AnimTest::kHeroes) {
    const std::string file = ResUtil::getRoleArmFile(heroId, EnumRoleType::Hero);
    EXPECT_FALSE(file.empty()) << heroId;
    figures.insert(file);
  }
  // The set drops duplicates, so two heroes with the same file would leave it one short of the
  // list.
  EXPECT_EQ(figures.size(), AnimTest::kHeroes.size());
  ResUtil::FileList effects;
  ResUtil::getBattleEffectFileList(effects);
  // A count left above zero would mean that something still holds an effect after the walk.
  for (const std::string& file : effects) EXPECT_EQ(ArmatureLoader::getInstance()->getHoldCount(file), 0) << file;
  shot("devscenes/anim_test");
}

TEST_F(MechanismJourney, TheDialogueRegexAndRichTextScenesShowWhatTheyTest) {
  launchBare();
  // Without its file the label is empty, and the screen says where the file goes.
  ASSERT_TRUE(openDevScene<RichLabelTest>("RichLabelTest"));
  // This must run before the file is written further down, as both showings look at the same path.
  EXPECT_TRUE(showsText("There is no file to show"));
  EXPECT_TRUE(showsText(engine::Files::getInstance().getWritablePath() + RichLabelTest::kFile));

  ASSERT_TRUE(openDevScene<RegexTest>("RegexTest"));
  EXPECT_TRUE(showsText("match 1: [emoji:454]"));
  EXPECT_TRUE(showsText("match 2: [emoji:4]"));
  shot("devscenes/regex_test");

  const std::string markUp = "A <font color='#ffd86b'>golden</font> word";
  // Written and closed within the statement, so the scene opened next reads the whole text.
  std::ofstream(engine::Files::getInstance().getWritablePath() + RichLabelTest::kFile, std::ios::binary) << markUp;
  auto* rich = openDevScene<RichLabelTest>("RichLabelTest");
  ASSERT_TRUE(rich);
  EXPECT_EQ(rich->getLabel()->getText(), markUp);
  EXPECT_FALSE(showsText("There is no file to show"));
  shot("devscenes/rich_label_test");

  ASSERT_TRUE(openDevScene<DialogueTest>("DialogueTest"));
  // Gives the first label made only of digits, or an empty string. Empty labels are skipped
  // explicitly, because find_first_not_of returns npos for them too and they would pass as
  // numbers.
  const auto number = [this] {
    for (const lumo::Label* label : findEvery<lumo::Label>()) {
      const std::string& text = label->getString();
      if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos) return text;
    }
    return std::string();
  };
  std::vector<std::string> numbers;
  for (int i = 0; i < 3; ++i) {
    numbers.push_back(number());
    step();
  }
  EXPECT_FALSE(numbers[0].empty());
  // One repeat is allowed: 7, 7, 3 passes, and only three equal samples fail.
  EXPECT_TRUE(numbers[0] != numbers[1] || numbers[1] != numbers[2]) << "a new number every frame";
  shot("devscenes/dialogue_test");
  tap("btn");
  EXPECT_TRUE(waitUntil([] { return views().getRuningSceneType() != SceneType::DialogueTest; }, 10));
}

TEST_F(MechanismJourney, TheEffectLoopRunsItsThreeHundredWithAFlatObjectCount) {
  launchBare();
  auto* scene = openDevScene<TestScene>("TestScene");
  ASSERT_TRUE(scene);
  EXPECT_EQ(text("label_num"), "0/300");
  tap("btn_click");
  EXPECT_EQ(text("label_num"), "1/300");
  EXPECT_FALSE(find("btn_click")->isEnabled());
  wait(0.1f);
  EXPECT_TRUE(findEvery<Armature>(find("box_arm")).empty()) << "any movement event clears the box, its start too";
  wait(TestScene::kEvery * 10);
  shot("devscenes/test_scene");
  // Counted after ten intervals, so that what the first effects load is already in the baseline.
  const size_t early = engine::Object::getLiveCount();
  wait(TestScene::kEvery * 280);
  const size_t late = engine::Object::getLiveCount();
  // The slack is a fiftieth: from 5000 objects it allows 100 more, while one object kept per
  // effect would add about 280.
  EXPECT_LE(late, early + early / 50) << "the effects are let go as they end";
  // The waits of 10, 280 and 10 intervals make 300, enough for the 299 effects that follow the one
  // shown on the tap.
  wait(TestScene::kEvery * 10);
  EXPECT_EQ(text("label_num"), "300/300");
  EXPECT_TRUE(find("btn_click")->isEnabled());
  tap("btn_click");
  EXPECT_EQ(text("label_num"), "1/300") << "a new run counts from the start";
}

}  // namespace
}  // namespace velmora
