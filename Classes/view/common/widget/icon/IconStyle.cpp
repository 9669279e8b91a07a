/*
 * Turns sizes, qualities and table names into the picture paths that icons load, and makes the
 * labels for their numbers.
 */
#include "Classes/view/common/widget/icon/IconStyle.h"

#include <array>

#include "Classes/model/rules/Lists.h"
#include "lumo/lxml/ParamUtil.h"
#include "lumo/widget/Label.h"

namespace velmora::IconStyle {
namespace {

// The index is the item quality, and the words are also parts of picture file names, so neither
// their order nor their spelling is free.
constexpr std::array<std::string_view, 6> kQualityNames = {"empty", "white", "green", "blue", "purple", "orange"};

std::string qualityPicture(const char* stem, std::string_view quality, IconSize size) {
  // Only the large size has its own suffix: a small blue frame is "comm/iconframe_blue_m.png", the
  // same file as the medium one.
  return stem + std::string(quality) + (size == IconSize::Large ? "_l.png" : "_m.png");
}

}  // namespace

IconSize parseSize(const std::string& text) {
  const std::string word = lumo::ParamUtil::normalize(text);
  return word == "small" ? IconSize::Small : word == "medium" ? IconSize::Medium : IconSize::Large;
}

std::string_view qualityName(int quality) { return rules::elementOr(kQualityNames, quality, kQualityNames.front()); }

std::string framePicture(std::string_view quality, IconSize size) {
  return qualityPicture("comm/iconframe_", quality, size);
}

std::string backgroundPicture(std::string_view quality, IconSize size) {
  return qualityPicture("comm/iconbg_", quality, size);
}

// The blank picture is returned without the "res/" that names from a table get.
std::string resPicture(const std::string& name) { return name.empty() ? kBlankPicture : "res/" + name; }

lumo::Label* createNumberLabel(int fontSize) {
  lumo::Label* label = lumo::Label::create(fontSize);
  label->setTextColor(engine::Color::kWhite);
  label->enableOutline(engine::Color::kBlack, 1);
  return label;
}

}  // namespace velmora::IconStyle
