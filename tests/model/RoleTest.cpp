/*
 * Feeds server messages, written as protobuf text, into the account, player, bag, feature and
 * scene models and checks the state and the notifications that come out. The messages of a test
 * build on one another: entering as a role sets the clock, the experience and the balances, and
 * later changes are measured against them. The accessors such as account() and player() reach
 * models that outlive a single call, so the order of messages matters. Several tests are about
 * lifetime: what a change of role resets, what a logout destroys, and what stays as it was.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "Classes/base/Lang.h"
#include "Classes/base/NotifyMgr.h"
#include "Classes/model/dataInfo/DataMgr.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/dataInfo/minigame/HotPotInfo.h"
#include "Classes/model/dataInfo/role/OpenFuncInfo.h"
#include "Classes/model/dataInfo/role/RoleInfo.h"
#include "Classes/model/dataInfo/role/SceneInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/vo/VOLists.h"
#include "Classes/model/vo/item/ItemChangeVO.h"
#include "Classes/model/vo/role/RoleBaseVO.h"
#include "Classes/model/vo/role/RoleDetailVO.h"
#include "Classes/model/vo/role/ServerVO.h"
#include "engine/base/Value.h"
#include "role.pb.h"
#include "scene.pb.h"
#include "tests/model/ModelTest.h"

namespace velmora::role_tests {

using namespace msg::role;
using test::each;
using test::message;
using testing::ElementsAre;
using DoneType = RoleDetailVO::DoneType;

// The rows written here are what the expected levels, limits and VIP grades below are worked out
// from.
class RoleTest : public test::ModelTest {
 protected:
  RoleTest() {
    // A level takes 100 experience and adds 1 to the strength limit. A total of 50 is therefore
    // level 1 at 50 percent, and 210 is level 3 with a limit of 1 + 1 + 1 = 3.
    table("ExpLv", {"lv=1 exp_total=0 exp=100 jc_limit=1", "lv=2 exp_total=100 exp=100 jc_limit=1",
                    "lv=3 exp_total=200 exp=100 jc_limit=1"});
    // VIP 1 begins at 50 paid in. At VIP 0 strength can be bought three times a day.
    table("Vip", {"level=0 inputmoney=0 physicalbuytimes=3", "level=1 inputmoney=50"});
  }

  // The server time in the message becomes the model clock. An experience of 50 lies inside level
  // 1, so an entry by itself crosses no level bound, and the 500 coins are the balance that later
  // changes are compared with.
  static void enter(uint64_t roleId) {
    account().parseRoleDetail(message<MessageRoleDetailInfo>(
        "leader: 7 zone { servertime: 2000000000 } role { roleid: " + std::to_string(roleId) +
        " exp: 50 gamecoin: 500 money: 9 }"));
  }

  static void addServer(int sid, int status, bool closed = false) {
    ServerVO& server = appendNew(account().getServerList());
    server.setSid(sid);
    server.setStatus(status);
    server.setClosed(closed);
  }
};

TEST_F(RoleTest, OnlyALevelGainedInPlayIsAnnounced) {
  // The counter is bound by reference so that it keeps following the event: the same name reads 0
  // after the login and 1 after the change. A copy would stay at its first value.
  const int& upgrades = count(kEventAccountUpgrade);
  enter(1);
  EXPECT_EQ(now(), 2000000000U);
  EXPECT_EQ(player().getLv(), 1U);
  EXPECT_EQ(player().getPercent(), 50U);
  EXPECT_EQ(upgrades, 0);

  // Hero id 0 stands for the role itself, so 210 raises the player's level, while the entry for
  // hero 7 is handed back in the result. Its total does not fit 32 bits, which is why it is
  // expected as a string.
  const auto result = account().parseRoleExpChange(message<MessageRoleExpChange>(
      "changelist { heroid: 0 totalexp: 210 } changelist { heroid: 7 totalexp: 5000000000 }"));
  // Two levels gained in one message make one event, and the notification carries the old and the
  // new level, 1 and 3.
  EXPECT_EQ(upgrades, 1);
  EXPECT_EQ(player().getStrengthLimit(), 3U);
  EXPECT_EQ(NotifyMgr::getInstance()->getNotify(NotifyMgr::Type::LevelUp).value,
            engine::Value(engine::ValueVector{1, 3}));
  EXPECT_THAT(result.at("heroExp").asValueVector(),
              ElementsAre(engine::ValueMap{{"heroID", 7}, {"totalExp", "5000000000"}}));
}

TEST_F(RoleTest, ALevelUpRemembersTheStrengthThatCameWithItsExperience) {
  enter(1);
  // Sends the strength before the experience, because the level-up looks back at the strength
  // change that preceded it. An empty strength leaves that message out.
  const auto gainLevel = [](uint32_t exp, const std::string& strength) {
    if (!strength.empty()) {
      account().parseRolePropChange(message<MessageRolePropChange>("changelist { prop: 5 value: " + strength + " }"));
    }
    account().parseRoleExpChange(
        message<MessageRoleExpChange>("changelist { heroid: 0 totalexp: " + std::to_string(exp) + " }"));
    return account().getLevelUpStrength();
  };
  // Sets the strength to start from. The next change, to 44, then brings 44 - 40 = 4, which is
  // what the level-up remembers. The following level comes without a strength change and must give
  // 0, not the 4 of the level before.
  account().parseRolePropChange(message<MessageRolePropChange>("changelist { prop: 5 value: 40 }"));
  EXPECT_EQ(gainLevel(120, "44"), 4u) << "the purchase before the experience is not counted";
  EXPECT_EQ(gainLevel(220, ""), 0u) << "at or above the limit, a level brings none";
}

TEST_F(RoleTest, PropertyChangesAreAppliedAndSomeRecorded) {
  enter(1);
  account().parseRolePropChange(
      message<MessageRolePropChange>("changelist { prop: 1 value: 450 } changelist { prop: 4 value: 9 } changelist { "
                                     "prop: 8 value: 12 } changelist { prop: 6 value: 50 }"));
  EXPECT_EQ(player().getGameCoin(), 450U);
  EXPECT_EQ(player().getLevelStars(), 12U);
  EXPECT_EQ(player().getVipLv(), 1U);
  // All four changes arrive in one message, but the bag lists just kinds 1 and 6.
  EXPECT_THAT(each(bag().roleChangeList, &ItemChangeVO::getEntityID), ElementsAre(1, 6));
  // The entry holds the difference, 450 - 500 = -50, not the new balance. The cast makes the
  // comparison a signed one.
  EXPECT_EQ(static_cast<int>(bag().roleChangeList[0]->getCount()), -50);
}

TEST_F(RoleTest, UnknownPropertiesAndCountersAreSkipped) {
  enter(1);
  // Field 1, the kind, holds a number that the schema does not have.
  const std::string unknownKind = "\x08\x63";
  MessageRolePropChange change;
  // The partial parse accepts an entry even if required fields are missing, as the bytes set a
  // single field.
  change.add_changelist()->ParsePartialFromString(unknownKind);
  account().parseRolePropChange(change);
  // The coins from the entry are still there, so the unknown kind was not taken for another
  // property. The counter below likewise adds no entry to the list.
  EXPECT_EQ(player().getGameCoin(), 500U);

  MessageDailyDoTimesResponse counters;
  counters.add_times()->ParsePartialFromString(unknownKind);
  player().parse(counters);
  EXPECT_TRUE(player().getDoneTimesList().empty());
}

// What counts as another role is the pair of server and role id. A role list that lacks the
// current role, or is empty, also ends the old state.
TEST_F(RoleTest, AnotherRoleStartsTheModelsAfresh) {
  addServer(1, 0);
  account().getLoginVO()->setUserId("ann");
  // Kept to show at the end that the model is reset in place, so a reference taken earlier still
  // refers to the live object.
  const HotPotInfo* address = &hotPot();
  // Marks two separate models with the same number, runs the login, and tells whether the mark is
  // still there. The server is selected again at the start because one of the cases below leaves
  // server 2 selected.
  const auto survives = [](const std::function<void()>& login) {
    account().setSelectedServer(1);
    enter(1);
    hotPot().setTimes(2);
    player().updateTimesFunc(DoneType::BuyStrength, 0, 2);
    login();
    // Both models must agree, whether kept or reset. One of them alone starting afresh would fail
    // here.
    EXPECT_EQ(player().getTimes(DoneType::BuyStrength), hotPot().getTimes());
    return hotPot().getTimes() == 2;
  };
  const auto list = [](const std::string& text) { account().parseRoleList(message<MessageRoleList>(text)); };

  EXPECT_TRUE(survives([&] {
    list("rolelist { roleid: 1 }");
    enter(1);
  }));
  EXPECT_FALSE(survives([&] { enter(2); }));
  EXPECT_FALSE(survives([&] { list("rolelist { roleid: 2 }"); }));
  // The role id is the same, but on another server it belongs to a different role.
  EXPECT_FALSE(survives([&] {
    account().setSelectedServer(2);
    enter(1);
  }));
  EXPECT_FALSE(survives([&] { list("entertoken: 't'"); }));

  // The reset drops the role and its list, but the new token, the user id and the server list
  // stay, since they belong to the account and not to a role.
  EXPECT_FALSE(account().hasRoleCurrent());
  EXPECT_TRUE(account().getRoleList().empty());
  EXPECT_EQ(account().getEntertoken(), "t");
  EXPECT_EQ(account().getLoginVO()->getUserId(), "ann");
  EXPECT_EQ(account().getServerList().size(), 1U);
  EXPECT_TRUE(features().getViewFuncIsOpen(ViewFunc::OPActivity));
  EXPECT_EQ(&hotPot(), address);
}

TEST_F(RoleTest, ALogoutLeavesNoModelBehind) {
  DataMgr* const manager = DataMgr::getInstance();
  EXPECT_EQ(DataMgr::getInstance(), manager);
  enter(1);
  features().proProtocolOpenFuncInfo(message<MessageGetOpenSystemResponse>("systemid: [12]"));
  account().getLoginVO()->setUserId("ann");

  // The second call comes with no manager created in between and must do no harm. The pointer
  // taken above dangles from here on, and the accessors below work on a new instance.
  DataMgr::destroy();
  DataMgr::destroy();
  EXPECT_FALSE(account().hasRoleCurrent());
  // Unlike a change of role, a logout also clears the user id.
  EXPECT_EQ(account().getLoginVO()->getUserId(), "");
  EXPECT_FALSE(features().getViewFuncIsOpen(ViewFunc::Shop));
  EXPECT_TRUE(features().getViewFuncIsOpen(ViewFunc::OPActivity));
  EXPECT_NE(DataMgr::getInstance()->getOPActivityInfo(), nullptr);
}

TEST_F(RoleTest, TheFirstSkillPointSpentStartsTheRegeneration) {
  options("skillpointlimit=10 skillpointprice=[10,20]");
  account().parseBuySkillPoint(message<MessageBuySkillPointResponse>("times: 5"));
  // Five purchases are past the end of the two-step price list, so the last step, 20, applies.
  EXPECT_EQ(account().buySkillPoint().price, 20);

  account().useSkillPoint();
  // Taken before time passes: the second point, spent after pass(30), must not restart the
  // regeneration that the first one began.
  const uint64_t started = now();
  pass(30);
  account().useSkillPoint();
  EXPECT_EQ(player().getSkillPoint(), 8U);
  EXPECT_EQ(account().getRecoverTime(), started);

  // At zero, spending is ignored. The unsigned count would otherwise wrap round to a huge number.
  player().setSkillPoint(0);
  account().useSkillPoint();
  EXPECT_EQ(player().getSkillPoint(), 0U);
}

TEST_F(RoleTest, StrengthPurchasesEndAtTheVipLimitUntilTheNextDay) {
  options("StrengthNum=120 StrengthPrice=[50,60,70,80]");
  player().updateTimes(message<MessageBuyStrengthResponse>("times: 3"));
  // The price list still has a fourth step, 80, so the refusal below comes from the VIP limit of
  // three and not from the end of the list.
  EXPECT_EQ(account().buyStrenght().price, 80);
  std::string tip;
  EXPECT_FALSE(account().doBuyStrenght(tip));
  EXPECT_EQ(tip, Lang::get("view", "buy", "tips", "buy_times_used"));
  // The new day sets the purchases back to none, and the price returns to the first step.
  account().onCrossDay();
  EXPECT_EQ(account().buyStrenght().price, 50);
}

TEST_F(RoleTest, OnlyAUsableServerIsChosenAndTheChoiceIsRemembered) {
  // None of these three may be chosen: two for their status, the third for being closed although
  // its status is 1. With no candidate the choice reports false.
  addServer(1, 4);
  addServer(2, 5);
  addServer(3, 1, true);
  EXPECT_FALSE(account().autoSetSelectedServer());
  addServer(4, 2);
  EXPECT_TRUE(account().autoSetSelectedServer());
  account().cacheSelectedServer();
  // Selecting another server afterwards must not change the cached one, which was stored at the
  // time of the call.
  account().setSelectedServer(1);
  EXPECT_EQ(account().getCachedServer()->getSid(), 4);
}

TEST_F(RoleTest, ASummaryIsRefreshedInPlaceAndGoesStale) {
  otherRoles().sync(
      message<MessageGetRoleInfoResponse>("role { roleid: 5 herogroup { heroid: 1 } herogroup { heroid: 2 } }"));
  // The pointer is held across the second message on purpose. The summary has to be updated in the
  // same object, with heroes 1 and 3 replacing 1 and 2 rather than joining them.
  const RoleBaseVO* summary = otherRoles().getRoleBaseVO(5);
  otherRoles().sync(
      message<MessageGetRoleInfoResponse>("role { roleid: 5 herogroup { heroid: 1 } herogroup { heroid: 3 } }"));
  EXPECT_THAT(each(summary->getHeroList(), &RoleBaseHeroVO::getHeroId), ElementsAre(1, 3));
  // The limit is inclusive: at 5 the summary still counts as fresh, at 6 it has to be pulled
  // again.
  pass(5);
  EXPECT_FALSE(otherRoles().isNeedPullData(5));
  pass(1);
  EXPECT_TRUE(otherRoles().isNeedPullData(5));
}

TEST_F(RoleTest, NewFeaturesOpenForGoodAndAreAnnouncedTogether) {
  features().proProtocolOpenFuncNotify(message<MessageNotifyOpenSystem>("systemid: [12, 13]"));
  // Closing an opened feature has no effect.
  features().setViewFuncIsOpen(ViewFunc::Shop, false);
  EXPECT_TRUE(features().getViewFuncIsOpen(ViewFunc::Shop));
  EXPECT_FALSE(features().getViewFuncIsOpen(ViewFunc::Gacha));
  EXPECT_EQ(NotifyMgr::getInstance()->getNotify(NotifyMgr::Type::OpenFunc).value,
            engine::Value(engine::ValueVector{12, 13}));
}

TEST_F(RoleTest, TheSceneFollowsItsPlayers) {
  SceneInfo& town = sharedScene();
  town.sync(message<msg::scene::MessageEnterScene>("resource: 3"));
  // Role 1 is listed twice, and the first entry wins.
  town.sync(message<msg::scene::MessageUnitList>(
      "list { roleid: 1 rolename: 'first' } list { roleid: 1 rolename: 'again' }"));
  // No direction is given here, which is kept as -1. The next message gives 0 outright, so a field
  // left out must be told apart from a zero.
  town.sync(message<msg::scene::MessageMoveInScene>("roleid: 1 pos_x: 30 pos_y: 40"));
  town.sync(message<msg::scene::MessageMoveInScene>("roleid: 2 direction: 0"));
  EXPECT_EQ(town.getPlayerData(1)->name, "first");
  EXPECT_EQ(town.getPlayerData(1)->position, engine::Vec2(30, 40));
  EXPECT_EQ(town.getMoveData(1)->direction, -1);
  EXPECT_EQ(town.getMoveData(2)->direction, 0);
  // A move for a role that is not in the scene is recorded, but creates no player.
  EXPECT_EQ(town.getPlayerData(2), nullptr);

  // Entering the next scene remembers the one just left and clears its players.
  town.sync(message<msg::scene::MessageEnterScene>("resource: 7"));
  EXPECT_EQ(town.getPrevSceneResId(), 3U);
  EXPECT_TRUE(town.getPlayerList().empty());
}

}  // namespace velmora::role_tests
