/*
 * Drives the hero and soul models with server replies written as protobuf text and checks what
 * they report afterwards: order, attack, battle points, skills, evolving and red dots. The fixture
 * loads four roles and a list of three owned heroes; the tests add the rows, items and features
 * they need and read the shared models back. Attack is recomputed by a reply or an explicit update
 * call, so tables and items have to be in place before it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "Classes/base/Lang.h"
#include "Classes/base/NotifyMgr.h"
#include "Classes/base/util/Format.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/model/dataInfo/hero/SoulInfo.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/dataInfo/role/OpenFuncInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/vo/AttributeVO.h"
#include "Classes/model/vo/hero/HeroQualityEnum.h"
#include "Classes/model/vo/hero/HeroVO.h"
#include "Classes/model/vo/role/RoleDetailVO.h"
#include "engine/base/Value.h"
#include "hero.pb.h"
#include "item.pb.h"
#include "role.pb.h"
#include "tests/model/ModelTest.h"

namespace velmora::hero_tests {

using namespace msg::hero;
using test::each;
using test::message;
using testing::ElementsAre;
using testing::Pair;
using Heroes = velmora::HeroInfo;

/// Every hero has 1000 attack and 10 more a level and quality; power is attack less 300.
class HeroTest : public test::ModelTest {
 protected:
  // Tables and leader come before the hero list, because the first test reads powers straight
  // after that reply. Role 4 stays unowned for the tests of new and missing heroes. Level 2 starts
  // at 101 experience, which makes hero 3 a level 2 hero.
  HeroTest() {
    options("attack=1 starparameter2=1 stepparameter1=1");
    for (const char* id : {"1", "2", "3", "4"}) {
      table("Role", {formatText("id=%s open=1 attribute=1 atkadd=10 leaderskill=[1,2,9] spelllist=[11] debris_id=8%s "
                                "debris_num=10 stuffid=1",
                                id, id)});
      table("Item", {formatText("id=8%s type=3", id)});
    }
    table("Attribute", {"id=1 attack=1000"});
    table("RoleLeaderskill", {"id=1 type=2 value=5 stars=1", "id=2 type=2 value=50 stars=2"});
    table("ExpLv", {"lv=1 exp_total_partner=0 exp_partner=101", "lv=2 exp_total_partner=101 exp_partner=101",
                    "lv=3 exp_total_partner=202 exp_partner=1"});
    table("Soul", {"id=1 section=1 place=1 attribute=[2,7]", "id=2 section=1 place=2",
                   "id=3 section=2 place=1 material=9 attribute=[3,4]", "id=4 section=2 place=2"});
    account().setLeader(1);
    // Formation slot 1 holds 0, an empty place, so the battle list has only slots 0 and 2. Hero 1
    // sits in the last slot, yet leads the order as the account's leader.
    heroes().processHeroList(message<MessageHeroListResponse>(
        "formation: [2, 0, 1] group { heroid: 3 exp: 101 star: 1 quality: 1 } group { heroid: 2 star: 1 quality: 1 } "
        "group { heroid: 1 star: 1 quality: 1 skills { id: 11 level: 0 } }"));
  }

  // Only for an owned hero: the pointer found is used without a check.
  static uint32_t attackOf(uint32_t heroId) { return heroes().findHeroByID(heroId)->totalAttribute.getAttack(); }
  static std::vector<uint32_t> order() { return each(heroes().getHeroList(), &HeroVO::getHeroId); }
  // The entity id equals the table id, so giving an item again sets a new count for its stack and
  // doesn't start a second one.
  static void give(uint32_t cid, uint32_t count, const std::string& rest = {}) {
    bag().parseItemInfo(message<msg::item::ItemDetailInfo>(
        formatText("base { entityid: %d baseid: %d count: %d } %s", cid, cid, count, rest)));
  }
};

TEST_F(HeroTest, TheFormationLeadsTheListAndMakesTheBattlePoint) {
  EXPECT_THAT(order(), ElementsAre(1, 2, 3));
  EXPECT_THAT(heroes().getBattleHeroList(), ElementsAre(Pair(0, 2), Pair(2, 1)));
  // Each of the two has 1000 + 10, and 5 from the leader's one-star skill: 1015 - 300 = 715.
  EXPECT_EQ(player().getBattlePoint(), 2 * 715U);

  // A reference, so that the later checks see the counter move.
  const int& changes = count(kEventPowerChange);
  heroes().processSetFormation(message<MessageSetFormationResponse>());
  EXPECT_EQ(changes, 0);
  // Hero 3 is at level 2, so its attack is 1025 and its power 725. The whole reply raises one
  // event.
  heroes().processSetLeader(message<MessageSetLeaderResponse>("leaderid: 3 formation: [2, 3]"));
  EXPECT_THAT(order(), ElementsAre(3, 2, 1));
  EXPECT_EQ(player().getBattlePoint(), 715U + 725);
  EXPECT_EQ(changes, 1);

  // Role 4 has no hero and is passed over; hero 3, which isn't in the list, follows the listed
  // ones.
  heroes().sortHerosList({cfgRow<RoleCfg>(1), cfgRow<RoleCfg>(4), cfgRow<RoleCfg>(2)});
  EXPECT_THAT(each(heroes().getSortedHeroList(), &HeroVO::getHeroId), ElementsAre(1, 2, 3));
}

TEST_F(HeroTest, OnlyTheFormationGetsTheLeaderAndSoulBonuses) {
  table("Item", {"id=60 type=6"});
  table("ItemEquipment", {"id=60 attributes=[[2,200]]"});
  // Worth 200 attack from its row and 1 from its extra. Its wearer, hero 3, stands outside the
  // formation, so neither the leader's 5 nor the soul's 7 is added there.
  give(60, 1, "equip { heroid: 3 extras { id: 102 value: 1 } }");
  souls().processMsg(message<msg::role::MessageGetSoulInfoResponse>("soul: 1"));
  heroes().updateAllHeroAttrs();
  EXPECT_EQ(attackOf(2), 1010U + 5 + 7);
  EXPECT_EQ(attackOf(3), 1020U + 201);

  // The second star adds the skill worth 50 to the one worth 5, and hero 2 gains it though the
  // reply names only hero 1.
  heroes().processHeroUpgrade(message<MessageHeroUpgradeResponse>("heroid: 1 star: 2"));
  EXPECT_EQ(attackOf(2), 1010U + 55 + 7);

  // Hero 4 isn't owned, so no leader skill applies and only the soul's 7 stays.
  account().setLeader(4);
  heroes().updateHeroAttrs(2);
  EXPECT_EQ(attackOf(2), 1010U + 7);
}

TEST_F(HeroTest, APreviewLeavesTheOwnedHeroAlone) {
  HeroVO preview;
  heroes().changeHero(*heroes().findHeroByID(1), preview, HeroQualityEnum::Green, 0);
  EXPECT_EQ(preview.getPower(), 725U);
  EXPECT_EQ(preview.getStars(), 1U);
  // Compares addresses: the preview must not hold the owned hero's own skill object.
  EXPECT_NE(preview.findSkillByID(11), heroes().getHeroSkillByID(1, 11));
  EXPECT_EQ(player().getBattlePoint(), 2 * 715U);
}

TEST_F(HeroTest, NewHeroesAreQueuedAndFragmentsAddNone) {
  EXPECT_TRUE(heroes().processNewHero(message<MessageNewHeroNotify>("fraghero: 2")).isNull());
  EXPECT_EQ(NotifyMgr::getInstance()->getNotify(NotifyMgr::Type::NewHero).value,
            engine::Value(engine::ValueVector{2, true}));
  EXPECT_EQ(heroes().processNewHero(message<MessageNewHeroNotify>("hero { heroid: 4 exp: 202 quality: 1 }")).asInt(),
            4);
  // Hero 4 comes in at level 3, behind the formation but ahead of hero 3 at level 2.
  EXPECT_THAT(order(), ElementsAre(1, 2, 4, 3));
  EXPECT_EQ(attackOf(4), 1030U);

  heroes().processHeroEvolve(message<MessageHeroEvolveResponse>("heroid: 99 quality: 2"));
  EXPECT_EQ(heroes().findHeroByID(99), nullptr);
}

TEST_F(HeroTest, ASkillSaysAllThatItLacks) {
  table("SkillUpgrade", {"id=1 order=1 level=0 need_level=2 consume=80"});
  // Gathers the keys whose value is true; coinNum holds a number and is passed over.
  const auto flags = [](uint32_t skillId) {
    std::vector<std::string> raised;
    for (const auto& [key, value] : heroes().querySkillUpgradedInfo(1, skillId)) {
      if (value == engine::Value(true)) raised.push_back(key);
    }
    return raised;
  };
  EXPECT_THAT(flags(12), ElementsAre("skillNotExist"));
  EXPECT_THAT(flags(11), ElementsAre("coinNotEnough", "skillHeroLvNotEnough", "skillPointNotEnough"));
  EXPECT_EQ(heroes().querySkillUpgradedInfo(1, 11).at("coinNum").asInt(), 80);

  // This brings hero 1 to level 2, the row's need_level, and the coins below match its price of 80
  // exactly.
  heroes().changeHeroExpOutSide(1, 101);
  player().setGameCoin(80);
  player().setSkillPoint(2);
  EXPECT_THAT(flags(11), ElementsAre("status"));

  heroes().processSkillUpLevel(message<MessageSkillUpLevelResponse>("heroid: 1 skillid: 11 level: 1"));
  ASSERT_NE(heroes().findHeroByID(1)->findSkillByID(11), nullptr);
  EXPECT_EQ(heroes().findHeroByID(1)->findSkillByID(11)->getLevel(), 1U);
  EXPECT_EQ(player().getSkillPoint(), 1U);
  // No upgrade row starts from level 1, so the skill counts as full.
  EXPECT_THAT(flags(11), ElementsAre("skillIsFull"));
}

TEST_F(HeroTest, EvolvingNeedsMaterialsAndThenTheLevel) {
  // Two of item 81 are needed. The entry [82] has no count and asks for nothing: hero 3 can evolve
  // below without holding any.
  table("RoleStuff", {"num=1 qualitylv1=[[81,2],[82]]"});
  table("RoleQuality", {"qualitylevel=1 rolelevel=2", "qualitylevel=15"});
  std::string reason;
  EXPECT_FALSE(heroes().canEvolve(3, reason));
  EXPECT_EQ(reason, Lang::get("view", "hero", "tips", "evolveNotEnough"));
  give(81, 2);
  EXPECT_FALSE(heroes().canEvolve(1, reason));
  EXPECT_THAT(reason, testing::HasSubstr("level 2 to"));
  EXPECT_TRUE(heroes().canEvolve(3));

  // Cleared of the text from hero 1, so that the empty reason below shows a refusal without one.
  reason.clear();
  heroes().findHeroByID(3)->setQuality(HeroQualityEnum::Orange4);
  EXPECT_FALSE(heroes().canEvolve(3, reason));
  EXPECT_EQ(reason, "");
}

TEST_F(HeroTest, RedDotsNeedTheFeatureExceptForCompounding) {
  table("RoleStar", {"starlevel=1 roledebris=20", "starlevel=5 roledebris=1"});
  // Enough for hero 1's next star, but the list still shows no dot while HeroStar is closed. Hero
  // 4 is compounded from 10 fragments and has 9; the tenth lights the dot with the feature still
  // closed.
  give(81, 20);
  give(84, 9);
  EXPECT_TRUE(heroes().canUpgraded(1));
  EXPECT_FALSE(heroes().getAllHeroTips());
  give(84, 10);
  EXPECT_TRUE(heroes().getAllHeroTips());

  features().setViewFuncIsOpen(ViewFunc::HeroStar, true);
  EXPECT_TRUE(heroes().getHeroTips(1));
  // The row for 5 stars asks for 1 fragment and 20 are held, so it isn't a shortage that puts the
  // dot out.
  heroes().findHeroByID(1)->setStars(5);
  EXPECT_FALSE(heroes().getHeroTips(1));
}

TEST_F(HeroTest, ExperienceIsCappedByTheRolesLevel) {
  player().setLv(2);
  EXPECT_THAT(Heroes::getLevelInfoByExp(100), testing::FieldsAre(1, 100, false));
  // 151 - 101 leaves 50 within level 2. At 202 level 3 would begin, but the player's level 2 holds
  // the hero at 100, one point short, and marks it as full.
  EXPECT_THAT(Heroes::getLevelInfoByExp(151), testing::FieldsAre(2, 50, false));
  EXPECT_THAT(Heroes::getLevelInfoByExp(201), testing::FieldsAre(2, 100, true));
  EXPECT_THAT(Heroes::getLevelInfoByExp(202), testing::FieldsAre(2, 100, true));
}

TEST_F(HeroTest, TheForceMenuSkipsMalformedEntries) {
  // The second name for 2 is dropped, as are an id that isn't a number and an entry without a
  // name. Force 3 fails twice, since its only role isn't open either.
  options("forceList=[[0,All],[2,North],[2,Again],[x,None],[3]]");
  table("Role", {"id=5 open=1 force=2", "id=6 open=0 force=3"});
  heroes().updateForceList();
  EXPECT_THAT(heroes().getForceNames(), ElementsAre(Pair(0, "All"), Pair(2, "North")));
  EXPECT_THAT(heroes().getForceIds(), ElementsAre(0, 2));
}

TEST_F(HeroTest, SoulsAdvanceSectionBySection) {
  const auto nextAfter = [](uint32_t soul) {
    souls().processMsg(message<msg::role::MessageActivateSoulResponse>(formatText("soul: %d", soul)));
    return std::tuple(souls().getSelectSoul(), souls().getSelectPlace(), souls().getSelectID());
  };
  features().setViewFuncIsOpen(ViewFunc::Soul, true);
  EXPECT_EQ(nextAfter(0), std::tuple(1, 1, 1));
  EXPECT_EQ(nextAfter(2), std::tuple(2, 1, 3));
  EXPECT_EQ(souls().getAttributeAdd(), AttributeVO::create({{3, 4}}));
  EXPECT_FALSE(souls().canActivited());
  // Soul 3 asks for 9 in its material column. The feature is already open, so the stars alone made
  // the difference.
  player().setLevelStars(9);
  EXPECT_TRUE(souls().canActivited());
  // After the last soul the section stays and place and id become 0. The reply names only soul 4,
  // yet the total holds the attributes of souls 1 and 3 before it.
  EXPECT_EQ(nextAfter(4), std::tuple(2, 0, 0));
  EXPECT_FALSE(souls().canActivited());
  EXPECT_EQ(souls().getAttributeTotal(), AttributeVO::create({{2, 7}, {3, 4}}));
}

}  // namespace velmora::hero_tests
