// The veteran's save with every list grown beyond what one frame carries, as an older server or a damaged row may leave
// it: the game's own start-up reaches the town with every feature of the save open.
#include <gtest/gtest.h>

#include "Classes/app/ViewMgr.h"
#include "Classes/model/dataInfo/role/OpenFuncInfo.h"
#include "tests/support/Journey.h"
#include "tests/support/SavedLists.h"

namespace velmora {
namespace {

class SavedListsGrown : public testing::Test, protected test::Journey {};

TEST_F(SavedListsGrown, TheStartUpEndsInTheTownWithTheFeaturesOpen) {
  server().createRole(kVeteran);
  server().edit(kVeteran, [](test::SavedPlayer& saved) { test::growEveryList(saved); });
  enterAs();
  settle();
  EXPECT_EQ(views().getRuningSceneType(), SceneType::Home);
  for (const ViewFunc feature : {ViewFunc::Arena, ViewFunc::Escort, ViewFunc::Tower, ViewFunc::Friends})
    EXPECT_TRUE(features().getViewFuncIsOpen(feature)) << static_cast<int>(feature);
  EXPECT_TRUE(server().isRunning());
}

}  // namespace
}  // namespace velmora
