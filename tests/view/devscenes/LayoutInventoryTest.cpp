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

/// The layouts of features whose screens are still to come, by folder or by name. Strike each off as it lands.
const std::vector<std::string> kFeaturesToCome = {
    // clang-format off
    "escort/line.xml",
    "formation/leader_skill.xml",
    "formation/position.xml",
    "hero/hero_op.xml",
    "pay/vip_info.xml",
    "widget/tabmenu_button.xml",
    // clang-format on
};

bool isToCome(const std::string& name) {
  return std::ranges::any_of(kFeaturesToCome, [&name](const std::string& coming) { return name.starts_with(coming); });
}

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
    if (isToCome(name)) {
      EXPECT_EQ(fault, "missing") << name << " has come: strike it off the features to come";
    } else {
      EXPECT_EQ(fault, "") << name;
    }
  }
  for (const std::string& coming : kFeaturesToCome) {
    EXPECT_TRUE(std::ranges::any_of(names, [&coming](const std::string& name) { return name.starts_with(coming); }))
        << coming << " is not in the inventory";
  }
}

}  // namespace
}  // namespace velmora
