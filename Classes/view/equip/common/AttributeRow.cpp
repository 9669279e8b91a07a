/*
 * Fills one row of a forging list from an AttributeLine and builds the hidden rows that such lists
 * reuse. Widgets are looked up by id on each call, and a layout may leave any of them out. Since
 * rows are reused, a call sets again whatever an earlier line may have changed.
 */
#include "Classes/view/equip/common/AttributeRow.h"

#include "Classes/model/vo/AttributeVO.h"
#include "Classes/view/common/Layout.h"
#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/common/widget/label/AttrLabel.h"
#include "Classes/view/equip/common/Flash.h"
#include "Classes/view/equip/common/ForgeTexts.h"
#include "lumo/lxml/WidgetHelper.h"
#include "lumo/widget/Label.h"

namespace velmora {
namespace {

/// Attribute values that are percentages are stored in hundredths of a percent.
constexpr int kPercentDenominator = 10000;
// Ids below this are checked for being percentages; kPower (1001) and kEnhanceLevel (1002) lie
// above it and are shown as whole numbers.
constexpr uint32_t kLastAttribute = 1000;

// Null when the row has no such widget or it is of another type.
template <class T>
T* part(lumo::Widget* row, const std::string& id) {
  return dynamic_cast<T*>(lumo::WidgetHelper::findWidgetByID(row, id));
}

}  // namespace

void showAttributeLine(lumo::Widget* row, const AttributeLine& line, bool next, bool counting,
                       const AttributeRowIds& ids) {
  if (!row) return;
  row->setVisible(true);
  if (auto* title = part<lumo::Label>(row, ids.title)) title->setText(forge::attrTitle(line.id));

  const bool percent = line.id < kLastAttribute && AttributeVO::isPercent(line.id);
  const auto type = percent ? AttrLabel::AttrType::Percent : AttrLabel::AttrType::Int;
  auto* now = part<AttrLabel>(row, ids.now);
  auto* after = part<AttrLabel>(row, ids.next);
  for (AttrLabel* label : {now, after}) {
    if (!label) continue;
    label->setAttrType(type);
    // A stored 1250 over 10000 reads as 12.5%. The 1 undoes the denominator of a percentage shown
    // in this row before.
    label->setDenominator(percent ? kPercentDenominator : 1);
  }
  if (now) now->setNumber(line.now, counting);
  if (auto* arrow = part<lumo::Widget>(row, ids.arrow)) arrow->setVisible(next);
  if (after) {
    after->setVisible(next);
    if (next) after->setNumber(line.next, counting);
  }
  if (counting) {
    forge::replay(part<Armature>(row, ids.flash), "ValueChange");
  } else if (auto* flash = part<Armature>(row, ids.flash)) {
    // A flash still playing from an earlier operation must not go on over the new line.
    flash->stop();
    flash->setVisible(false);
  }
}

void makeAttributeRows(lumo::Widget* box, const std::string& layout, size_t count, std::vector<lumo::Widget*>& rows) {
  // Rows that exist already are kept, whatever layout or count a later call passes.
  if (!box || !rows.empty()) return;
  for (size_t i = 0; i < count; ++i) {
    Layout row(layout);
    lumo::Widget* root = row.getRoot();
    // The list may end up shorter than `count`, so callers go by rows.size().
    if (!root) return;
    root->setVisible(false);
    box->addWidget(root);
    rows.push_back(root);
  }
}

}  // namespace velmora
