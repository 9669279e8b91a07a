/*
 * Checks the block of numbered attributes: adding and reading values, scaling, clamping, turning
 * percentages into amounts, and summing power. Blocks are built from id and value pairs or from an
 * item's table rows, and most results are compared as whole blocks, so a stray leftover value
 * fails the test too.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "Classes/model/vo/AttributeVO.h"
#include "tests/model/Tables.h"

namespace velmora::attribute_tests {

using AttributeTest = test::TablesTest;
using enum AttributeEnum;

TEST_F(AttributeTest, AccumulatesByIdAndIgnoresUnknownIds) {
  AttributeVO block = AttributeVO::create({{0, 9}, {1, 3}, {2, 10}, {27, 4}, {28, 9}});
  // setValue adds to what is there: 3 - 5 = -2, and 10 + 10 = 20 for the attack below. Ids 0 and
  // 28 lie outside 1 to 27 and are dropped.
  block.setValue(MaxHP, -5);
  block.setValue(Attack, 10);

  AttributeVO::Dict valid;
  block.getValidDict(valid);
  EXPECT_EQ(valid, (AttributeVO::Dict{{1, -2}, {2, 20}, {27, 4}}));
  EXPECT_EQ(block.getOtherResistance(), 4);

  // getDict fills in all 27 ids but keeps entries the caller already has, so 7 stays although the
  // block holds 20.
  AttributeVO::Dict all = {{2, 7}};
  block.getDict(all);
  EXPECT_EQ(all.size(), 27U);
  EXPECT_EQ(all[2], 7);
}

TEST_F(AttributeTest, ScalesTowardZeroAndKeepsLargeHitPoints) {
  AttributeVO block = AttributeVO::create({{2, 7}, {3, -7}});
  block.setMaxHP(int64_t{1} << 40);
  // 3.5 becomes 3 and -3.5 becomes -3. The hit points need more than 32 bits and must not be cut
  // on the way.
  block *= 0.5F;
  EXPECT_EQ(block.getMaxHP(), int64_t{1} << 39);
  EXPECT_EQ(block.getAttack(), 3);
  EXPECT_EQ(block.getDefence(), -3);
}

TEST_F(AttributeTest, EnsureClampsEachAttributeIntoItsOwnRange) {
  const struct {
    AttributeEnum id;
    int value;
    int clamped;
  } cases[] = {
      {HitChance, 200, 1000},        {CritChance, 0, 1000}, {CounterChance, 9500, 9000},     {CounterChance, 0, 1000},
      {CritMultiple, 20000, 15000},  {DodgeChance, -3, 0},  {OtherResistance, 10001, 10000}, {Attack, -50000, -50000},
      {ReducesDamage, 50000, 50000}, {RawSP, 50000, 50000}};
  for (const auto& [id, value, clamped] : cases) {
    // A fresh block for each case, since values add up and an earlier one would shift the result.
    AttributeVO block;
    block.addData(id, value);
    block.ensure();
    EXPECT_EQ(block.getValue(id), clamped) << static_cast<int>(id);
  }
}

TEST_F(AttributeTest, SettleTurnsPercentagesIntoAmountsOfTheBase) {
  AttributeVO block = AttributeVO::create({{1, 5}, {11, 12000}, {12, 2500}, {13, -100}});
  // 10000 stands for the whole base and is the most that counts, so 12000 adds 1000 to the 5. A
  // quarter of 99 is cut to 24, and -100 on 50 leaves nothing. The percentages are gone
  // afterwards.
  block.settle(AttributeVO::create({{1, 1000}, {2, 99}, {3, 50}}));
  EXPECT_EQ(block, AttributeVO::create({{1, 1005}, {2, 24}}));
}

TEST_F(AttributeTest, PowerIsSummedInSinglePrecisionAndLeavesOutResistances) {
  options("hp=1 attack=2.5 defence=1 sp=3");
  // 101 * 2.5 = 252.5 is cut to 252; ids 11 and 20 add nothing.
  EXPECT_EQ(AttributeVO::create({{2, 101}, {11, 5000}, {20, 5000}}).calPower(), 252);
  EXPECT_EQ(AttributeVO::create({{19, 2}}).calPower(), 6);
  // 2^24 + 1 is no float.
  EXPECT_EQ(AttributeVO::create({{1, 16777216}, {3, 1}}).calPower(), 16777216);
}

TEST_F(AttributeTest, AnItemsBlockGrowsWithItsOwnLevelTable) {
  table("Item", {"id=1 type=6", "id=2 type=7", "id=3 type=5"});
  table("ItemEquipment", {"id=1 attributes=[[2,200],[3]]"});
  table("ItemTreasure", {"id=2 attributes=[[1,200]]"});
  table("ItemStrengthen", {"level=4 attribute=25"});
  table("ItemImprove", {"level=4 attribute=50"});
  // Level 4 adds 25 percent to equipment, 200 to 250, and 50 percent to a treasure, 200 to 300. A
  // level without a row leaves the base value, the entry [3] without a value is skipped, and an
  // item of another type or without a row gives an empty block.
  EXPECT_EQ(AttributeVO::create(1, 4), AttributeVO::create({{2, 250}}));
  EXPECT_EQ(AttributeVO::create(1, 5), AttributeVO::create({{2, 200}}));
  EXPECT_EQ(AttributeVO::create(2, 4), AttributeVO::create({{1, 300}}));
  EXPECT_EQ(AttributeVO::create(3, 4), AttributeVO());
  EXPECT_EQ(AttributeVO::create(99, 4), AttributeVO());
}

TEST_F(AttributeTest, DescribesPercentagesInHundredths) {
  EXPECT_EQ(AttributeVO::getAttrDesc(4, 1250), "12.50%");
  EXPECT_EQ(AttributeVO::getAttrDesc(2, 1250), "1250");
  // An id that is no attribute is shown as a percentage as well.
  EXPECT_EQ(AttributeVO::getAttrDesc(0, 1250), "12.50%");
}

}  // namespace velmora::attribute_tests
