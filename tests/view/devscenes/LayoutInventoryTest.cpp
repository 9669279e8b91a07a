// The asset tree holds every layout that the load check reads, and each of them parses.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "Classes/view/devscenes/LayoutInventory.h"
#include "engine/base/Handle.h"
#include "lumo/lxml/LXMLData.h"
#include "tests/support/Folders.h"

namespace velmora {
namespace {

/// Layouts that screens load and the inventory leaves out.
const std::vector<std::string> kBeyondTheInventory = {
    "battle/back_ok.xml",    "login/loading.xml",     "update/update.xml",
    "qmv/qmv_confirm.xml",   "qmv/qmv_notice.xml",    "qmv/inner_support.xml",
    "qmv/outer_support.xml", "test/dialogueTest.xml", "test/ui.xml",
};

/// The layouts of features whose screens are still to come. Strike each off as its feature lands.
const std::set<std::string> kFeaturesToCome = {
    "arena/arenaBattleResult.xml",
    "arena/arenaExplain.xml",
    "arena/arenaPhase.xml",
    "arena/arenaPKRecord.xml",
    "arena/arenaPKRecordCell.xml",
    "arena/arenaUI.xml",
    "arena/playerInfo.xml",
    "escort/escort.xml",
    "escort/escort_detail.xml",
    "escort/formation.xml",
    "escort/friend_cell.xml",
    "escort/line.xml",
    "escort/prize.xml",
    "escort/prize_box.xml",
    "escort/record.xml",
    "escort/record_cell.xml",
    "escort/rob_detail.xml",
    "escort/ship.xml",
    "escort/ship_cell.xml",
    "escort/ship_quality_cell.xml",
    "escort/ship_tips.xml",
    "formation/leader_skill.xml",
    "formation/position.xml",
    "guard/guard.xml",
    "guard/guard_detail.xml",
    "guard/guard_second.xml",
    "guard/guard_tips.xml",
    "hero/hero_op.xml",
    "op_activity/chongjidaren.xml",
    "op_activity/chongjidarenCell.xml",
    "op_activity/daojushouji.xml",
    "op_activity/daojushoujiCell.xml",
    "op_activity/diaoluofanbei.xml",
    "op_activity/jingjichangpaiming.xml",
    "op_activity/jingjichangpaimingCell.xml",
    "op_activity/left_item.xml",
    "op_activity/main.xml",
    "pay/vip_info.xml",
    "rich/richConvey.xml",
    "rich/richCtrlDice.xml",
    "rich/richEventCoin.xml",
    "rich/richJumpTips.xml",
    "rich/richMain.xml",
    "rich/richTerminalBox.xml",
    "sevenlogin/sevenlogin.xml",
    "sevenlogin/sevenloginCell.xml",
    "teamwar/teamExchange.xml",
    "teamwar/teamExchangeCell.xml",
    "teamwar/teamFightInvite.xml",
    "teamwar/teamFormation.xml",
    "teamwar/teamFormationCell.xml",
    "teamwar/teamFrame.xml",
    "teamwar/teamMain.xml",
    "teamwar/teamMainCell.xml",
    "teamwar/teamPlayerInfo.xml",
    "teamwar/teamSelect.xml",
    "teamwar/teamSelectCell.xml",
    "tower/floor.xml",
    "tower/host.xml",
    "tower/host_header.xml",
    "tower/prize.xml",
    "tower/role_detail.xml",
    "tower/tower.xml",
    "tower/towerDetail.xml",
    "widget/tabmenu_button.xml",
    "world_boss/bossCommon.xml",
    "world_boss/bossEntry.xml",
    "world_boss/bossGuide.xml",
    "world_boss/bossGuideCell.xml",
    "world_boss/bossIntroduce.xml",
    "world_boss/bossRankList.xml",
    "world_boss/bossRevive.xml",
    "world_boss/bossRewardRule.xml",
    "world_boss/bossRewardRuleCell.xml",
    "world_boss/bossUI.xml",
};

/// Empty when the layout is there and parses, else what is wrong with it.
std::string faultOf(const std::string& name) {
  std::ifstream file(test::assetFolder() / "zh-cn/lxml" / name, std::ios::binary);
  if (!file) return "missing";
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (text.empty()) return "empty";
  const engine::Handle<lumo::LXMLData> data = lumo::LXMLData::create(std::move(text));
  return data->getError().empty() ? std::string() : "unparsable: " + data->getError();
}

TEST(LayoutInventory, TheTreeHoldsEveryLayoutAndEachParses) {
  const auto inventory = layoutInventory();
  ASSERT_EQ(inventory.size(), kInventorySize);
  std::set<std::string> names(inventory.begin(), inventory.end());
  EXPECT_EQ(names.size(), kInventorySize) << "a name is listed twice";
  names.insert(kBeyondTheInventory.begin(), kBeyondTheInventory.end());
  EXPECT_EQ(names.size(), kInventorySize + kBeyondTheInventory.size());

  for (const std::string& name : names) {
    const std::string fault = faultOf(name);
    if (kFeaturesToCome.contains(name)) {
      EXPECT_EQ(fault, "missing") << name << " has come: strike it off the features to come";
    } else {
      EXPECT_EQ(fault, "") << name;
    }
  }
  for (const std::string& name : kFeaturesToCome) EXPECT_TRUE(names.contains(name)) << name;
}

}  // namespace
}  // namespace velmora
