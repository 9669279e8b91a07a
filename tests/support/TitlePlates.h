#pragma once

#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace test {

/// The title plate's picture, with a star at either end; a title keeps clear of them.
inline constexpr const char* kTitlePlate = "ui/title.png";

/// Every label below `root` whose middle lies on a title plate that it holds or that stands beside it, with that plate.
/// Hidden ones count too.
struct PlateTitle {
  const engine::Node* label;  ///< a lumo::Label
  const engine::Node* plate;
};
std::vector<PlateTitle> titlesOnPlates(const engine::Node* root);

/// What is wrong with how a label's text lies on its plate, or nothing: the lines that are drawn run past the plate's
/// inner room (between its stars), below the label's height, or in a font smaller than the smallest that reads well.
std::string titleOutsideItsPlate(const PlateTitle& title);

}  // namespace test
