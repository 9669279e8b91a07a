/*
 * Finds the labels that sit on title plates in a node tree, then measures whether a label's text
 * fits there. titlesOnPlates pairs each label with a plate by kinship and position, and
 * titleOutsideItsPlate takes such a pair and returns its complaints as text, empty when there are
 * none. The pairs hold plain pointers into the tree, so they are good only while its nodes live.
 */
#include "tests/support/TitlePlates.h"

#include <algorithm>
#include <sstream>

#include "engine/base/Handle.h"
#include "engine/text/Label.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/Label.h"
#include "lumo/widget/SlicedImage.h"

namespace test {
namespace {

/// The plate's stars reach 0.49 of its height in from either end; a text keeps a little further in.
constexpr float kStarReach = 0.6f;
constexpr int kSmallestFontSize = 16;

bool isPlate(const engine::Node& node) {
  if (const auto* image = dynamic_cast<const lumo::Image*>(&node)) return image->getSource() == kTitlePlate;
  if (const auto* image = dynamic_cast<const lumo::SlicedImage*>(&node)) return image->getSource() == kTitlePlate;
  return false;
}

template <class Visit>
void walk(const engine::Node& node, const Visit& visit) {
  visit(node);
  for (const engine::Node* child : node.getChildren()) walk(*child, visit);
}

engine::Rect worldBox(const engine::Node& node) { return node.getWorldBoundingBox(); }

}  // namespace

std::vector<PlateTitle> titlesOnPlates(const engine::Node* root) {
  std::vector<const engine::Node*> plates;
  std::vector<const lumo::Label*> labels;
  // Plates and labels are collected in one walk and matched afterwards, because a plate may come
  // later in the tree than its label. The root itself is visited too and must not be null.
  walk(*root, [&](const engine::Node& node) {
    if (isPlate(node)) plates.push_back(&node);
    if (const auto* label = dynamic_cast<const lumo::Label*>(&node)) labels.push_back(label);
  });
  std::vector<PlateTitle> found;
  for (const lumo::Label* label : labels) {
    const engine::Rect box = worldBox(*label);
    const engine::Vec2 middle{box.getMidX(), box.getMidY()};
    for (const engine::Node* plate : plates) {
      // The plate lies in the label, or beside it.
      const bool family = plate->getParent() == label || plate->getParent() == label->getParent();
      if (family && worldBox(*plate).containsPoint(middle)) {
        found.push_back({label, plate});
        // A label is paired once, with the first fitting plate in walk order; one plate may still
        // serve several labels.
        break;
      }
    }
  }
  return found;
}

std::string titleOutsideItsPlate(const PlateTitle& title) {
  const auto& label = dynamic_cast<const lumo::Label&>(*title.label);
  const engine::Label& inner = *label.getInnerLabel();
  std::ostringstream wrong;
  if (inner.getString().empty()) return {};

  // The text's own width, on lines as the box breaks them.
  const engine::Handle<engine::Label> alone =
      inner.getKind() == engine::Label::Kind::TrueType
          ? engine::Label::createTrueType(inner.getTrueTypeConfig(), inner.getString())
          : engine::Label::createSystem(inner.getFontName(), inner.getFontSize(), inner.getString());
  if (!alone) return {};
  // Measured before the copy is given a width, so this is the text's unbroken width; it is then
  // capped at the box, beyond which lines break.
  float textWidth = alone->getContentSize().width;
  const engine::Size box = inner.getDimensions();
  if (box.width > 0) {
    textWidth = std::min(textWidth, box.width);
    alone->setDimensions(box.width, 0);
  }
  const float textHeight = alone->getContentSize().height;

  const engine::Rect innerBox = worldBox(inner);
  // Turns the label's own units into world units, in which the plate is measured. The lower bound
  // of 1 avoids a division by zero for a label without width.
  const float scale = innerBox.size.width / std::max(inner.getContentSize().width, 1.f);
  const float middle = innerBox.getMidX();
  const float half = textWidth * scale / 2;
  const engine::Rect plate = worldBox(*title.plate);
  const float reach = plate.size.height * kStarReach;
  // For a plate 400 wide and 50 high, reach is 30 and the room 340: a centred text 340 wide just
  // fits, with half a unit of tolerance at either end.
  if (middle - half < plate.getMinX() + reach - 0.5f || middle + half > plate.getMaxX() - reach + 0.5f) {
    wrong << "\"" << inner.getString() << "\" is " << textWidth * scale << " wide over a plate of " << plate.size.width
          << " whose room is " << plate.size.width - 2 * reach << "; ";
  }
  // Both heights are in the label's own units, so no scale is applied. A box without a height sets
  // no limit.
  if (box.height > 0 && textHeight > box.height + 0.5f) {
    wrong << "\"" << inner.getString() << "\" is " << textHeight << " high in a label of " << box.height << "; ";
  }
  if (inner.getFontSize() < kSmallestFontSize) wrong << "its font is " << inner.getFontSize() << "; ";
  return wrong.str();
}

}  // namespace test
