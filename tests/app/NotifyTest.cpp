/*
 * Tests NotifyMgr from both its sides: the queue of notices that open panels when played, and the
 * marks that put a dot on a feature. Marks come from local pushes or from the server's list, which
 * serverLists feeds in as a message without a connection. For the arena and the activities the
 * server's mark gives way to the model once that is loaded, and the gacha's dot is worked out from
 * its table row and the server's reply.
 */
#include "Classes/app/util/CommonUtil.h"
#include "Classes/base/NotifyMgr.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/model/dataInfo/modes/ActivityInfo.h"
#include "Classes/model/dataInfo/pvp/ArenaInfo.h"
#include "Classes/model/dataInfo/shop/GachaInfo.h"
#include "activity.pb.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "role.pb.h"
#include "tests/app/AppFixture.h"

namespace {

using namespace velmora;
using Type = NotifyMgr::Type;

class Notify : public test::AppFixture {
 protected:
  static NotifyMgr& notify() { return *NotifyMgr::getInstance(); }

  static void serverLists(std::initializer_list<uint32_t> ids) {
    msg::role::MessageSendNotifyList list;
    list.mutable_notifylist()->Add(ids.begin(), ids.end());
    notify().proProtocolNotifyList(list);
  }
};

// Of two level-ups pushed during the pause only the later, 2 to 3, is kept. Resuming opens nothing
// by itself; a panel appears only with playNotify, which takes one notice and leaves the new hero
// queued. An opened feature never enters the queue but becomes a mark at once.
TEST_F(Notify, APausedQueueKeepsTheLatestLevelUp) {
  notify().pauseNotify();
  notify().pushNotify({Type::LevelUp, ValueVector{1, 2}});
  notify().pushNotify({Type::LevelUp, ValueVector{2, 3}});
  notify().resumeNotify();
  notify().pushNotify({Type::NewHero, ValueVector{101, 0}});
  notify().pushNotify({Type::OpenFunc, ValueVector{ViewFunc::Arena}});
  EXPECT_EQ(views().getTopPanel(), nullptr);
  EXPECT_TRUE(notify().isNewOpenfunc(ViewFunc::Arena));
  EXPECT_FALSE(notify().hasNotify(Type::OpenFunc));

  notify().playNotify();
  const auto* panel = views().getPanel<test::SpyPanel>(PanelType::AccountUpgrade);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->argument, Value(ValueVector{2, 3}));
  EXPECT_FALSE(notify().hasNotify(Type::LevelUp));
  EXPECT_EQ(notify().getNotify(Type::NewHero).value, Value(ValueVector{101, 0}));
}

TEST_F(Notify, CountersCountAndAnnounce) {
  int announcements = 0;
  engine::Director::getInstance().getEventDispatcher().addCustomListener(NotifyMgr::NOTIFY_NEW_KEY,
                                                                         [&](auto*) { ++announcements; });
  // Taking from a counter that is already empty must not announce a change.
  notify().removeNew(ViewFunc::Mail);
  EXPECT_EQ(announcements, 0);
  for (int i = 0; i < 3; ++i) notify().pushNew(ViewFunc::Mail);
  notify().removeNew(ViewFunc::Mail);
  EXPECT_TRUE(notify().isNew(ViewFunc::Mail));

  // Three pushes and one removal left the mail's counter at 2. The list sets it to 1, so a single
  // removal clears it; had the list added to it, 2 would remain.
  serverLists({24, 1500});
  notify().removeNew(ViewFunc::Mail);
  EXPECT_FALSE(notify().isNew(ViewFunc::Mail)) << "the server's list sets a feature's counter to 1";
  EXPECT_TRUE(notify().isNewOperation(1500));

  notify().clearNew(1500);
  // An id such as 1500 is kept as an operation, apart from the feature counters, so listing it
  // again does not make isNew true.
  serverLists({1500});
  EXPECT_FALSE(notify().isNew(1500));
  EXPECT_EQ(announcements, 5);
}

TEST_F(Notify, TheServersMarkAnswersUntilTheModelIsLoaded) {
  serverLists({13});
  EXPECT_TRUE(notify().isNewArena());
  EXPECT_FALSE(notify().isNewTower());
  arena().setInited(true);
  EXPECT_EQ(notify().isNewArena(), arena().canPlayArena());
}

// The columns are the seconds until the next free draw and the draws already used. Type 0 has no
// free draws, type 1 stops at freenum (4 of 5 used shows a dot, 5 of 5 does not), and type 2 has
// no such limit. A draw due this very second counts, one due in a second does not.
TEST_F(Notify, GachaShowsADotForAFreeDraw) {
  const struct {
    const char* row;
    int dueIn;
    uint32_t used;
    bool dot;
  } cases[] = {
      {"<r id='1' freetype='0'/>", 0, 0, false},
      {"<r id='1' freetype='1' freenum='5'/>", 0, 4, true},
      {"<r id='1' freetype='1' freenum='5'/>", 0, 5, false},
      {"<r id='1' freetype='1' freenum='5'/>", 1, 0, false},
      {"<r id='1' freetype='2'/>", 0, 9, true},
      {"<r id='1' freetype='2'/>", 1, 0, false},
      {"", 0, 0, false},
  };
  for (const auto& [row, dueIn, used, dot] : cases) {
    // Dropping the tables first leaves only this case's row; the last case then has a reply for a
    // draw that no row describes.
    CfgMgr::destroy();
    addRows("Gacha", row);
    msg::role::MessageRoleGachaInfoResponse reply;
    auto* info = reply.add_list();
    info->set_id(1);
    info->set_timestamp(test::Stage::kStartTime + dueIn);
    info->set_times(used);
    gacha().processMsg(reply);
    EXPECT_EQ(notify().isNewCanGacha(), dot) << row << " " << dueIn << " " << used;
  }
}

TEST_F(Notify, AnActivityShowsADotWhileItIsOpenAndHasEntriesLeft) {
  // The clock stands at noon on a Wednesday.
  addRows("Activity", R"(
    <r id='1001' sort='1' belong_to='1' num_into='2' time_limit_day='[3]' time_limit_hour='12:00:00' time_limit_last='60'/>
    <r id='1002' sort='2' belong_to='1' num_into='2' time_limit_day='[3]' time_limit_hour='12:00:00' time_limit_last='60'/>
    <r id='1003' sort='3' belong_to='3' num_into='2' time_limit_day='[2,4]' time_limit_hour='12:00:00' time_limit_last='60'/>)");
  serverLists({1003});
  EXPECT_TRUE(notify().isNewActivityWithSort(3));

  msg::activity::MessageGetActivityListResponse reply;
  // The number before the bar is the entries used, out of num_into: 1 of 2 leaves one, 2 of 2
  // none. Activity 1003 has entries left but is open on days 2 and 4 only, and once the model is
  // synced the server's mark for it no longer counts. Id 9 is in no row.
  for (const auto& [id, entered] : {std::pair{1001, "1|0"}, {1002, "2|0"}, {1003, "0"}}) {
    auto* activity = reply.add_list();
    activity->set_id(id);
    activity->set_info(entered);
  }
  activities().sync(reply);
  EXPECT_TRUE(notify().isNewActivity(1001) && notify().isNewActivityWithSort(1));
  EXPECT_FALSE(notify().isNewActivity(1002) || notify().isNewActivityWithSort(2));
  EXPECT_FALSE(notify().isNewActivity(1003) || notify().isNewActivity(9));

  // The window is 60 minutes from noon, so this lands exactly on its closing second, which is
  // already too late for the dot.
  stage_.clock().advance(3600);
  EXPECT_FALSE(notify().isNewActivity(1001));
  EXPECT_EQ(CommonUtil::getActivityId(1), 1001u) << "here the closing second still counts";
  EXPECT_EQ(CommonUtil::getActivityId(3), 0u);
}

}  // namespace
