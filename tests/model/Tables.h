#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/config/CfgMgr.h"

namespace test {

/// Small tables written out in the test, in place of the game's own.
class TablesTest : public testing::Test {
 protected:
  ~TablesTest() override { velmora::CfgMgr::destroy(); }

  /// Adds rows, each written as `id=1 list=[1,2] text='with spaces'`.
  static void table(const std::string& name, const std::vector<std::string>& rows);
  /// Adds game options, written the same way.
  static void options(const std::string& settings);
};

}  // namespace test
