#include <gtest/gtest.h>

#include <vector>

#include "Classes/config/BaseCfg.h"
#include "Classes/config/CfgTable.h"

namespace velmora {
namespace {

TEST(CfgIndex, FindsEveryKeyThroughItsGrowthAndKeepsTheLaterOfTwoRows) {
  // Keys in steps, as tables number their rows, and negative keys that meet in the low bits.
  std::vector<BaseCfg> rows(3000);
  for (size_t i = 0; i < rows.size(); ++i) {
    const int step = static_cast<int>(i);
    rows[i].setId(i % 3 == 0 ? -1 - step * 1024 : 10001 + step);
  }
  CfgMap<BaseCfg> index;
  for (const BaseCfg& row : rows) index.insert(row);
  BaseCfg again;
  again.setId(rows[5].getId());
  index.insert(again);

  EXPECT_EQ(index.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(index.at(rows[i].getId()), i == 5 ? &again : &rows[i]) << i;
  for (const int absent : {1, 0, -2, -1 - 3000 * 1024, 10000}) EXPECT_FALSE(index.contains(absent)) << absent;
  EXPECT_EQ(CfgMap<BaseCfg>().at(0), nullptr);
}

}  // namespace
}  // namespace velmora
