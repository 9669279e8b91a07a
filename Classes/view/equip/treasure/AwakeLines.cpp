/*
 * Rebuilds a box of attribute lines and hands back the line widgets, so that a caller can place
 * something beside one of them. An entry's index against the unlocked count decides its colour,
 * and the title mode decides between one joined label and a row of two.
 */
#include "Classes/view/equip/treasure/AwakeLines.h"

#include "Classes/base/util/Format.h"
#include "Classes/model/vo/AttributeVO.h"
#include "Classes/view/equip/common/ForgeTexts.h"
#include "lumo/widget/HBox.h"
#include "lumo/widget/Label.h"

namespace velmora::forge {
namespace {

constexpr int kLineFont = 20;
constexpr int kResultFont = 22;

lumo::Label* lineLabel(const std::string& text, const char* font, int size, Color color) {
  lumo::Label* label = lumo::Label::create(text, font, size);
  label->setTextColor(color);
  return label;
}

}  // namespace

std::vector<lumo::Widget*> fillAwakeLines(lumo::Widget* box, const std::vector<std::vector<int>>& entries,
                                          size_t unlocked, bool fullTitles) {
  std::vector<lumo::Widget*> lines;
  if (!box) return lines;
  box->removeAllWidget();
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::vector<int>& entry = entries[i];
    // An entry without a value or with a negative id makes no line, so the result can be shorter
    // than the entries.
    if (entry.size() < 2 || entry[0] < 0) continue;
    const auto id = static_cast<uint32_t>(entry[0]);
    // The index counts skipped entries too: with 2 unlocked, entries 0 and 1 are active and entry
    // 2 is grey.
    const Color color = i < unlocked ? kAwakeActive : kAwakeLocked;
    if (fullTitles) {
      lumo::Label* line = lineLabel(formatText("%s+%d", attrTitle(id), entry[1]), "yuanti", kResultFont, color);
      box->addWidget(line);
      lines.push_back(line);
      continue;
    }
    lumo::HBox* line = lumo::HBox::create();
    line->setVAlign(lumo::VAlign::Middle);
    line->addWidget(lineLabel(withoutColon(attrTitle(id)), "kangtingliu", kLineFont, color));
    line->addWidget(lineLabel("+" + AttributeVO::getAttrDesc(id, entry[1]), "yuanti", kLineFont, color));
    box->addWidget(line);
    lines.push_back(line);
  }
  return lines;
}

}  // namespace velmora::forge
