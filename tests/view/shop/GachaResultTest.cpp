/*
 * Checks which glow a prize gets by writing one item per case into the item table and asking for
 * the glow by id. The rows must be parsed before the first question, and both loops must count ids
 * alike.
 */
#include <gtest/gtest.h>

#include "Classes/config/CfgMgr.h"
#include "Classes/view/shop/gacha/GachaShowResult.h"
#include "tests/support/Game.h"

namespace velmora {
namespace {

TEST(GachaResultTest, APrizeGlowsByItsKindAndQuality) {
  test::Game game;
  game.launchBare();
  struct Case {
    int type;
    int quality;
    std::string glow;
  };
  // Treasures (type 7) run on a longer scale of quality than other items.
  const Case cases[] = {
      {7, 0, ""},
      {7, 1, "ItemGlowBlue"},
      {7, 3, "ItemGlowBlue"},
      {7, 4, "ItemGlowPurple"},
      {7, 7, "ItemGlowPurple"},
      {7, 8, "ItemGlowOrange"},
      {7, 9, "ItemGlowOrange"},
      {7, 10, ""},
      {3, 2, ""},
      {3, 3, "ItemGlowBlue"},
      {3, 4, "ItemGlowPurple"},
      {3, 5, "ItemGlowOrange"},
      {3, 6, ""},
  };
  // The ids are raised before use, so thirteen cases take 990001 to 990013.
  std::string rows;
  uint32_t id = 990000;
  for (const Case& c : cases) {
    rows += "<row id='" + std::to_string(++id) + "' type='" + std::to_string(c.type) + "' quality='" +
            std::to_string(c.quality) + "'/>";
  }
  ASSERT_TRUE(CfgMgr::getInstance()->getXmlMgr()->parseTable("Item.xml", "<table>" + rows + "</table>"));

  // Starts again from the same number, so each question meets the row written for its case.
  id = 990000;
  for (const Case& c : cases) {
    EXPECT_EQ(GachaShowResult::getGlowName(++id), c.glow) << "type " << c.type << ", quality " << c.quality;
  }
  // The next id, 990014, has no row.
  EXPECT_EQ(GachaShowResult::getGlowName(id + 1), "") << "an item that the tables do not know";
}

}  // namespace
}  // namespace velmora
