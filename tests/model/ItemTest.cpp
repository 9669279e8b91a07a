/*
 * Feeds item replies, written as protobuf text, to the bag and treasure models and checks the
 * stacks, the power of single pieces and the rules that choose what to wear, inset or spend. The
 * fixture fills the tables the tests share; a test then adds its items, sends replies and reads
 * the models again. Some rules also look at the player's level, VIP level and coins or at opened
 * features, so tests set these before they ask.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Classes/base/util/Format.h"
#include "Classes/model/dataInfo/item/DressInfo.h"
#include "Classes/model/dataInfo/item/EquipInfo.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/dataInfo/item/TreasureInfo.h"
#include "Classes/model/dataInfo/role/OpenFuncInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/vo/AttributeVO.h"
#include "Classes/model/vo/ItemTypeEnum.h"
#include "Classes/model/vo/item/BaseItemVO.h"
#include "Classes/model/vo/item/EquipmentItemVO.h"
#include "Classes/model/vo/item/ItemChangeVO.h"
#include "Classes/model/vo/item/TreasureItemVO.h"
#include "engine/base/Containers.h"
#include "item.pb.h"
#include "tests/model/ModelTest.h"

namespace velmora::item_tests {

using namespace msg::item;
using test::each;
using test::message;
using testing::ElementsAre;
using testing::Pair;

/// 1 and 2 are materials, 51 to 53 gems, 12xx swords and 70 a treasure. Power is attack plus defence.
class ItemTest : public test::ModelTest {
 protected:
  // Attributes 2 and 3 each count one for one towards power. The sword's power starts from the 100
  // in its attributes; the 120 in its attack column appears only in descriptions.
  ItemTest() {
    options(
        "attack=1 defence=1 slotUnlock=[[0],[0],[20]] treasureOpen=[30,45] improveLevelLimit=10 "
        "treasureQualityLimit=5");
    table("Item", {"id=1 type=1 inten_exp=70000 inten_turn=9 spec3=1.5 price=7", "id=2 type=1 inten_exp=5 spec3=2",
                   "id=51 type=5", "id=52 type=5", "id=53 type=5", "id=1203 type=6 price=100", "id=1204 type=6",
                   "id=1301 type=6", "id=70 type=7 inten_exp=10"});
    table("ItemEquipment",
          {"id=1203 sortid=12 quality=3 place=1 attack=120 crit=1250 attributes=[[2,100]] slots=[[1],[1],[2]]",
           "id=1204 place=1 attributes=[[2,200]]", "id=1301 place=1 sex=2 attributes=[[2,900]]"});
    table("ItemTreasure", {"id=70 place=7 attributes=[[3,40]]"});
    table("ItemStrengthen", {"level=4 attribute=50 gamecoin2=100 addcoin=30 addcoin2=50", "level=5 gamecoin2=160"});
    table("ItemImprove", {"level=6 attribute=100 addpoint=3"});
    table("ItemGem", {"id=51 slottype=1 level=1 attributes=[[2,5]]",
                      "id=52 slottype=1 level=2 attributes=[[2,9],[3,1]]", "id=53 slottype=2 level=1"});
    table("ItemWake", {"id=70 level=1 attributes=[[2,100],[3,50]] material=[[1,3]]",
                       "id=70 level=3 attributes=[[2,100],[3,50],[2,300]]"});
    table("Role", {"id=1 sex=1", "id=2 sex=2"});
    table("Vip", {"level=0 holesopen=[1,1,0]", "level=2 holesopen=[1,1,1]"});
  }

  // By default a single item of quality 3. The rest argument takes the equip or trump part of the
  // message.
  static std::string record(uint64_t entityId, uint32_t cid, const std::string& rest = {}, uint32_t count = 1,
                            uint32_t quality = 3) {
    return formatText("base { entityid: %d baseid: %d count: %d place: 1 quality: %d } %s", entityId, cid, count,
                      quality, rest);
  }
  static void add(uint64_t entityId, uint32_t cid, const std::string& rest = {}, uint32_t count = 1,
                  uint32_t quality = 3) {
    bag().parseItemInfo(message<ItemDetailInfo>(record(entityId, cid, rest, count, quality)));
  }
  template <class List>
  static std::vector<uint64_t> idsOf(const List& items) {
    return each(items, &BaseItemVO::getEntityID);
  }
  static auto changesOf(const engine::Vector<ItemChangeVO>& list) {
    return each(list, [](const ItemChangeVO* change) { return std::pair(change->getEntityID(), change->getCount()); });
  }
};

TEST_F(ItemTest, AFullListReplacesTheBag) {
  add(1, 1);
  // Item 1 from before is gone, and 8 is left out because 999 has no table row. Entity 9 comes
  // twice and the later count replaces the first, so material 2 adds up to 1 + 4 = 5.
  bag().processInitMsg(
      message<MessageItemDetailInfos>(formatText("items {%s} items {%s} items {%s} items {%s} items {%s}", record(9, 2),
                                                 record(3, 2), record(7, 1), record(9, 2, {}, 4), record(8, 999))));
  EXPECT_THAT(idsOf(bag().sortImtes()), ElementsAre(7, 3, 9));
  EXPECT_EQ(bag().getItemNum(2), 5U);
}

TEST_F(ItemTest, ABagChangeRecordsGainsAndWhatIsLeft) {
  for (const uint64_t id : {1, 2, 3, 4}) add(id, 1, {}, 5);
  // Gains record the difference, 7 - 5 = 2 for item 1, but the other list records what is left: 3
  // for item 2. An unchanged count, as for item 3, goes there too. Item 4 is deleted first, so its
  // change to 9 does nothing, and the unknown 77 is passed over. That leaves 7 + 3 + 5 = 15.
  bag().processBagChangeMsg(message<MessageBagChangeList>(
      "addlist {" + record(8, 999, {}, 6) +
      "} deletelist: [4, 77] modifylist { entityid: 1 count: 7 } modifylist { entityid: 2 count: 3 } modifylist { "
      "entityid: 3 count: 5 } modifylist { entityid: 4 count: 9 }"));
  EXPECT_THAT(changesOf(bag().increaseList), ElementsAre(Pair(8, 6), Pair(1, 2)));
  EXPECT_THAT(changesOf(bag().decreaseList), ElementsAre(Pair(2, 3), Pair(3, 5)));
  EXPECT_EQ(bag().getItemNum(1), 15U);
}

TEST_F(ItemTest, ForgingRepliesRecomputeThePiece) {
  // Two extras with the same id add up to 70. Of the three gem entries only 51 has a gem row, and
  // it gives 5.
  add(1, 1203, "equip { extras { id: 102 value: 30 } extras { id: 102 value: 40 } gems: [88888, 51, 99999] }");
  // Kept through the whole test, because the replies change this same object and don't put a new
  // one in its place.
  const EquipmentItemVO& sword = *bag().getEquipment(1);
  EXPECT_EQ(sword.getPower(), 100U + 70 + 5);

  // Level 4 lifts the base from 100 to 150. Gem 52 gives 9 + 1 and gem 51 gives 5, together 15.
  bag().processEnhanceMsg(message<MessageEnhanceResponse>("entityid: 1 level: 4 gems: [52, 51, 88888]"));
  EXPECT_EQ(sword.getPower(), 150U + 70 + 15);
  EXPECT_EQ(bag().getItemSellPrice(1), 150);
  // The new list replaces both old extras, so 8 stands in place of 70. In the next reply 4040 has
  // no gem row and adds nothing.
  bag().processExtrasMsg(message<MessageExtrasResponse>("entityid: 1 extras { id: 103 value: 8 }"));
  bag().processUnmountGemMsg(message<MessageUnmountGemResponse>("entityid: 1 gems: [88888, 4040, 88888]"));
  EXPECT_EQ(sword.getPower(), 150U + 8);
  EXPECT_EQ(equipRules().queryUpgradeCid(sword), 1204U);
  // The new piece brings its own base of 200 and loses the 50 of level 4, but the extra worth 8
  // stays.
  bag().processUpgradeMsg(message<MessageUpgradeResponse>("entityid: 1 baseid: 1204 quality: 4 level: 0"));
  EXPECT_EQ(sword.getPower(), 200U + 8);
}

TEST_F(ItemTest, RepliesAboutTheWrongKindOfItemChangeNothing) {
  add(1, 1);
  add(2, 70);
  // A material can't be worn, a treasure isn't enhanced like equipment, and a material isn't a
  // treasure: each reply names an existing item of the wrong kind.
  bag().processDressMsg(message<MessageDressResponse>("entityid: 1 heroid: 1"));
  bag().processEnhanceMsg(message<MessageEnhanceResponse>("entityid: 2 level: 4"));
  treasures().processTrumpUpLevelMsg(message<MessageTrumpUpLevelResponse>("entityid: 1 level: 4"));
  EXPECT_EQ(bag().getItemForEntityID(1)->getPlace(), kPlaceBag);
  EXPECT_EQ(bag().getTreasure(2)->getLevel(), 0U);
  EXPECT_EQ(treasures().getResUpgradeData().newLevel, 0U);
}

TEST_F(ItemTest, ATreasureIsUpgradedAwakenedAndReturned) {
  add(1, 70, "trump { level: 4 }");
  const TreasureItemVO& treasure = *bag().getTreasure(1);
  treasures().processTrumpUpLevelMsg(message<MessageTrumpUpLevelResponse>("entityid: 1 level: 6 point: 11 coin: 300"));
  // Old level, new level and coins of the last upgrade. Level 6 adds 100 percent to the base of
  // 40, hence 80.
  EXPECT_THAT(treasures().getResUpgradeData(), testing::FieldsAre(4, 6, 300));
  EXPECT_EQ(treasure.getPower(), 80U);

  treasures().processTrumpCompoundGemMsg(message<MessageTrumpAwakeResponse>("entityid: 1 level: 3"));
  // The level 3 row lists attribute 2 twice. The later 300 replaces the 100, so the result isn't
  // 400.
  EXPECT_EQ(treasure.getAttributeWake(), AttributeVO::create({{2, 300}, {3, 50}}));
  treasures().sync(message<MessageTrumpAwakeReturnResponse>("entityid: 1 level: 1"));
  // Back at wake level 1 the power is 80 + 100; the row's two entries would come to 150 together.
  EXPECT_EQ(treasure.getPower(), 180U);
  treasures().sync(message<MessageTrumpAwakeReturnResponse>("entityid: 1 level: 0"));
  EXPECT_EQ(treasure.getPower(), 80U);

  // Three of material 1 are needed. Two fall short, and the third counts although it lies in a
  // stack of its own.
  add(2, 1, {}, 2);
  EXPECT_FALSE(dressRules().isEnoughAwakeStuff(70, 1));
  add(3, 1);
  EXPECT_TRUE(dressRules().isEnoughAwakeStuff(70, 1));
  // There is no wake row for level 2, and without one the answer is no.
  EXPECT_FALSE(dressRules().isEnoughAwakeStuff(70, 2));
}

TEST_F(ItemTest, DescriptionsAreFilledFromTheTables) {
  // The crit of 1250 is shown as 12.50, and 1.5 becomes 1.50 while a whole 2 stays bare. A name
  // without a value keeps its marks, as does one that is never closed. A line break ends a name
  // too, so the marks after it can open ##price##.
  const struct {
    uint32_t cid;
    std::string text;
    std::string filled;
  } cases[] = {
      {1203, "+##equipment,attack## and ##equipment,crit##%, ##price##", "+120 and 12.50%, 100"},
      {1, "##spec3## ##nothing## ##price##", "1.50 ##nothing## 7"},
      {2, "##spec3## ##equipment,attack## ##open", "2 ##equipment,attack## ##open"},
      {1, "##\n##price##", "##\n7"},
      {999, "##price##", "##price##"},
  };
  // Taken by copy, since replaceDesc rewrites the text in place and the cases are const.
  for (auto [cid, text, filled] : cases) {
    ItemInfo::replaceDesc(text, cid);
    EXPECT_EQ(text, filled);
  }
}

TEST_F(ItemTest, GemsAreChosenBestFirstForHolesThatOpen) {
  // One level short of the 20 that slotUnlock asks for hole 2, so that hole stays locked even at
  // VIP 2.
  add(1, 1203, "equip { level: 19 gems: [88888, 99999, 99999] }");
  add(11, 51, {}, 5);
  add(12, 52);
  add(13, 53);
  EquipmentItemVO& sword = *bag().getEquipment(1);
  // Maps each hole to the entity id of the gem chosen for it.
  const auto chosen = [&] {
    std::map<uint32_t, uint64_t> ids;
    for (const auto& [hole, gem] : equipRules().autoInsetGem(sword)) ids[hole] = gem->getEntityID();
    return ids;
  };

  player().setVipLv(2);
  // The single gem 52 is the better one and goes to hole 0, so hole 1 gets a 51.
  EXPECT_THAT(chosen(), ElementsAre(Pair(0, 12), Pair(1, 11)));
  EXPECT_EQ(equipRules().getGemId(sword, 2), kGemHoleLocked);
  sword.setLevel(20);
  // A filled hole is left alone, even by the better 52, which now goes to hole 1. Hole 2 is open
  // at level 20 and takes 53, the gem of its own slot type.
  sword.getGems()[0] = 51;
  EXPECT_THAT(chosen(), ElementsAre(Pair(1, 12), Pair(2, 13)));
  EXPECT_EQ(equipRules().getGemId(sword, 2), kGemHoleEmpty);
  // The Vip row for level 0 has a 0 for the third hole, so it closes again despite the sword's
  // level.
  player().setVipLv(0);
  EXPECT_THAT(chosen(), ElementsAre(Pair(1, 12)));
}

TEST_F(ItemTest, OnlyAFreeAndBetterPieceIsOffered) {
  add(1, 1203);
  add(2, 1203, "equip { heroid: 1 }");
  add(3, 1204, "equip { heroid: 2 }");
  add(4, 1301);
  // Pieces worn by others are listed too, the strongest first. Number 4 is missing because it is
  // for sex 2 and hero 1 has sex 1.
  EXPECT_THAT(idsOf(equipRules().getEquipments(1, 1)), ElementsAre(3, 2, 1));
  // The better piece 3 is on hero 2, and the free piece 1 only equals what hero 1 wears.
  EXPECT_FALSE(dressRules().isTop(1, 1));
  EXPECT_EQ(dressRules().getTopEquip(2, 1)->getEntityID(), 4U);

  // Hero 2 changes to piece 4, which frees piece 3 for hero 1.
  bag().processDressMsg(message<MessageDressResponse>("entityid: 4 heroid: 2 undressid: 3"));
  EXPECT_EQ(dressRules().getTopEquip(1, 1)->getEntityID(), 3U);
  EXPECT_EQ(dressRules().getHeroEquipments(2).size(), 6U);
  EXPECT_EQ(dressRules().getHeroEquipments(2).at(1)->getEntityID(), 4U);

  add(5, 70);
  // The first entry of treasureOpen is 30, so the free treasure is offered for place 7 from that
  // level on.
  player().setLv(29);
  EXPECT_FALSE(dressRules().isTop(1, 7));
  player().setLv(30);
  EXPECT_TRUE(dressRules().isTop(1, 7));
}

TEST_F(ItemTest, UpgradeMaterialsLeaveOutWhatIsPickedOrPrecious) {
  add(1, 2, {}, 3);
  add(2, 70, "trump { level: 6 }");
  add(3, 70, {}, 1, 4);
  add(4, 1);
  add(5, 51);
  // Points are held in 16 bits: 70000 - 65536 = 4464.
  EXPECT_EQ(bag().getItemForEntityID(4)->getPoint(), 4464);
  // Each mention of an id picks one unit. Two of the three in stack 1 are taken, so it is still
  // listed; the gem never is.
  EXPECT_THAT(idsOf(treasures().selectTreasureUpgradeMaterials(std::vector<uint64_t>{1, 1})), ElementsAre(4, 2, 1, 3));
  // Auto fill leaves both treasures out and offers only materials. With three picks in the next
  // call stack 1 is used up and drops out as well.
  EXPECT_THAT(idsOf(treasures().selectTreasureUpgradeMaterialsForAutoFill({})), ElementsAre(4, 1));
  EXPECT_THAT(idsOf(treasures().selectTreasureUpgradeMaterialsForAutoFill(std::vector<uint64_t>{1, 1, 1})),
              ElementsAre(4));
  // Of the two treasures only number 2 has quality 3.
  EXPECT_THAT(idsOf(treasures().selectTreasureCombineMaterials(3, {})), ElementsAre(2));
}

TEST_F(ItemTest, TheRedDotNeedsTheFeatureTheLevelAndTheMeans) {
  add(1, 1203, "equip { level: 4 }");
  add(2, 70, "trump { level: 49 }");
  add(3, 70, "trump { level: 50 }");
  player().setLv(60);
  // gamecoin2 is a running total, so the step from level 4 to 5 costs 160 - 100 = 60, just what
  // the player has.
  player().setGameCoin(60);
  EXPECT_FALSE(dressRules().isUpgrade(1) || dressRules().isUpgrade(2));

  features().setViewFuncIsOpen(ViewFunc::EquipEnhance, true);
  features().setViewFuncIsOpen(ViewFunc::TreasureUpgrade, true);
  EXPECT_TRUE(dressRules().isUpgrade(1));
  EXPECT_TRUE(dressRules().isUpgrade(2));
  // The player is at level 60, so it isn't the player's level that stops a treasure at 50.
  EXPECT_FALSE(dressRules().isUpgrade(3));
  player().setGameCoin(59);
  EXPECT_FALSE(dressRules().isUpgrade(1));
  // A treasure has to be below the player's level to rise, and now both are at 49.
  player().setLv(49);
  EXPECT_FALSE(dressRules().isUpgrade(2));
}

}  // namespace velmora::item_tests
