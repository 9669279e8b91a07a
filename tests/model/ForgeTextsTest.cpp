/*
 * Checks two kinds of forge text: titles cut of a trailing colon, and the condition shown on a
 * closed gem hole. The expected hole texts are built from the language entries themselves, so the
 * test follows their wording.
 */
#include <gtest/gtest.h>

#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/view/equip/common/ForgeTexts.h"
#include "tests/model/ModelTest.h"

namespace velmora::forge_text_tests {

using ForgeTextsTest = test::ModelTest;

TEST_F(ForgeTextsTest, ATitleLosesOnlyATrailingColon) {
  struct Case {
    std::string_view title, shown;
  };
  for (const Case& c :
       {Case{"Attack:", "Attack"},
        {"Attack", "Attack"},
        {"\xe6\x94\xbb\xe5\x87\xbb\xef\xbc\x9a", "\xe6\x94\xbb\xe5\x87\xbb"},  // a wide colon
        {"\xe6\x94\xbb\xe5\x87\xbb", "\xe6\x94\xbb\xe5\x87\xbb"},              // nothing cut from the last character
        {":", ""},
        {"", ""}}) {
    EXPECT_EQ(forge::withoutColon(c.title), c.shown) << c.title;
  }
}

TEST_F(ForgeTextsTest, AClosedGemHoleNamesWhatOpensIt) {
  // Hole 2 needs both: level 20 from slotUnlock, and VIP 3 from the Vip row with a 1 in its third
  // place.
  options("slotUnlock=[[0],[-1],[20],[15]]");
  table("Vip", {"level=0 holesopen=[0,0,0,0]", "level=3 holesopen=[0,1,1,0]"});
  const auto text = [](std::string_view key) { return Lang::get("view", "equipment", "inset", key); };
  const std::string open = text("openLabel");
  EXPECT_EQ(forge::gemHoleCondition(0), open) << "no level and no VIP level";
  EXPECT_EQ(forge::gemHoleCondition(1), formatText(text("vipLevel2"), 3) + open) << "a level below 1 is none";
  // The inner call fills in the 20 before the VIP text is joined on, so the outer call's 3 lands
  // in that text.
  EXPECT_EQ(forge::gemHoleCondition(2), formatText(formatText(text("enhanceLevel"), 20) + text("vipLevel"), 3) + open);
  EXPECT_EQ(forge::gemHoleCondition(3), formatText(text("enhanceLevel"), 15) + open);
}

}  // namespace velmora::forge_text_tests
