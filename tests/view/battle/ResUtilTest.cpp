// The files that a battle loads before it starts.
#include <gmock/gmock.h>

#include "Classes/battle/display/ResUtil.h"
#include "tests/view/battle/BattleFixture.h"

namespace velmora {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::SizeIs;

TEST_F(BattleFixture, TheFileListsSkipWhatHasNoRowAndNameEachFigureOnce) {
  ResUtil::FileList files;
  ResUtil::getBattleEffectFileList(files);
  // Pins the number of effects and the two ends of the list, so an added effect has to be counted
  // here too.
  ASSERT_THAT(files, SizeIs(12));
  EXPECT_THAT(files.front(), EndsWith("battle_effect/avatarframe/data.xml"));
  EXPECT_THAT(files.back(), EndsWith("battle_effect/buffnot/data.xml"));

  files.clear();
  ResUtil::getRoleArmFileList({10001, 987654, 10001, 20002}, EnumRoleType::Hero, files);
  // The repeated 10001 appears once, 987654 has no row and drops out, and the order of the ids is
  // kept.
  EXPECT_THAT(files, ElementsAre("animate/hero/10001/data.xml", "animate/hero/20002/data.xml"));

  files.clear();
  ResUtil::getRoleArmFileList({401001, 987654, 402001}, EnumRoleType::Monster, files);
  // A monster's folder is not its id: 401001 leads to 401.
  EXPECT_THAT(files, ElementsAre("animate/monster/401/data.xml", "animate/monster/402/data.xml"));

  files.clear();
  ResUtil::getRoleArmFileList({}, EnumRoleType::Hero, files);
  ResUtil::getMonsterArmFileList(987654, files);
  EXPECT_THAT(files, SizeIs(0));
  ResUtil::getMonsterArmFileList(kThreeWaves, files);
  // Guards the loop below, which would pass on an empty list without checking anything.
  EXPECT_THAT(files, testing::Not(testing::IsEmpty()));
  for (const std::string& file : files) EXPECT_THAT(file, testing::StartsWith("animate/monster/"));
}

}  // namespace
}  // namespace velmora
