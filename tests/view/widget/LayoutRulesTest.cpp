// Rules that every layout of the asset tree keeps: text a player can read, and long texts that wrap between words.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/Folders.h"

namespace velmora {
namespace {

/// The smallest text that reads well on a phone.
constexpr int kSmallestFontSize = 16;

void checkElement(const tinyxml2::XMLElement& element, const std::string& file) {
  const std::string name = element.Name();
  if (const char* size = element.Attribute("fontsize")) {
    EXPECT_GE(std::atoi(size), kSmallestFontSize) << file << ": " << name << " at line " << element.GetLineNum();
  }
  // A rich label that is given a width spreads its text over lines: by words, never inside one.
  if (name == "richlabel" && (element.Attribute("width") || element.Attribute("size"))) {
    EXPECT_TRUE(element.BoolAttribute("wordwrap")) << file << ": line " << element.GetLineNum();
  }
  for (const tinyxml2::XMLElement* child = element.FirstChildElement(); child; child = child->NextSiblingElement()) {
    checkElement(*child, file);
  }
}

TEST(LayoutRules, TextIsLargeEnoughToReadAndLongTextsWrapBetweenWords) {
  const std::filesystem::path root = test::assetFolder() / "zh-cn/lxml";
  ASSERT_TRUE(std::filesystem::is_directory(root));
  int layouts = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".xml") continue;
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.LoadFile(entry.path().c_str()), tinyxml2::XML_SUCCESS) << entry.path();
    if (const tinyxml2::XMLElement* top = document.RootElement()) checkElement(*top, entry.path().string());
    ++layouts;
  }
  EXPECT_GT(layouts, 50);
}

}  // namespace
}  // namespace velmora
