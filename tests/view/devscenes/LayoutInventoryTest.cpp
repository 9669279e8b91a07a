// The asset tree holds every layout that the load check reads, and each of them parses.
#include <gtest/gtest.h>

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

  for (const std::string& name : names) EXPECT_EQ(faultOf(name), "") << name;
}

}  // namespace
}  // namespace velmora
