// Every title plate of the asset tree keeps a long title within it: a subject, a month or a translation.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Classes/view/common/Layout.h"
#include "lumo/widget/Label.h"
#include "tests/support/Folders.h"
#include "tests/support/TitlePlates.h"
#include "tests/view/widget/WidgetTest.h"

namespace velmora {
namespace {

class TitlePlates : public WidgetTest {};

// Searches the raw text, so layouts without a plate are skipped before any is built. A file that
// is empty or cannot be opened gives false.
bool mentionsThePlate(const std::filesystem::path& file) {
  std::ostringstream text;
  text << std::ifstream(file).rdbuf();
  return text.str().find("ui/title") != std::string::npos;
}

TEST_F(TitlePlates, ALongTitleIsDrawnSmallerWithinItsPlateOnEveryLayout) {
  const std::filesystem::path root = test::assetFolder() / "zh-cn/lxml";
  int plates = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".xml" || !mentionsThePlate(entry.path())) continue;
    // The path below root with forward slashes, for example ui/title.xml, is the name Layout
    // takes.
    const std::string name = entry.path().lexically_relative(root).generic_string();
    if (name == "ui/title.xml") continue;  // the plate itself, included by the others
    const Layout layout(name);
    ASSERT_NE(layout.getRoot(), nullptr) << name;
    show(layout.getRoot());
    for (const std::string& title : {std::string("Welcome to Dawnhaven"), std::string("Sign-in of month 12"),
                                     std::string("A letter from the harbour master of the northern isles about "
                                                 "the storm that is coming and the ships that must stay in port")}) {
      for (const test::PlateTitle& on : test::titlesOnPlates(layout.getRoot())) {
        // The plate's entry holds its label as const, so the cast is needed to set the text; it
        // relies on the label being a lumo::Label.
        const_cast<lumo::Label*>(dynamic_cast<const lumo::Label*>(on.label))->setString(title);
        EXPECT_EQ(test::titleOutsideItsPlate(on), "") << name;
        ++plates;
      }
    }
    // Taken off the scene before the next layout is shown, so that they don't pile up.
    layout.getRoot()->removeFromParent();
  }
  // Each plate counts once per title, so more than 120 means over 40 plates; without this, a
  // search that found none would pass.
  EXPECT_GT(plates, 3 * 40) << "a title on every plate";
}

}  // namespace
}  // namespace velmora
