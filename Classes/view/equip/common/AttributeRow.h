#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lumo {
class Widget;
}

namespace velmora {

/// One line of a forging tab's list: a title, the value now and the value after the operation.
struct AttributeLine {
  /// An attribute, or one of these.
  static constexpr uint32_t kPower = 1001;
  static constexpr uint32_t kEnhanceLevel = 1002;

  uint32_t id = 0;
  int now = 0;
  int next = 0;
};

/// The widgets of one row of such a list. Every forging layout names them alike unless it says otherwise.
struct AttributeRowIds {
  std::string title = "prop_name";
  std::string now = "prop_value";
  std::string arrow = "prop_arrow";
  std::string next = "prop_next_alue";
  std::string flash = "prop_anim";
};

/// Shows a line in a row: attributes that are percentages as such, power and levels as whole numbers. Without `next`
/// the arrow and the value after are hidden; `counting` counts to the new values and flashes the row.
void showAttributeLine(lumo::Widget* row, const AttributeLine& line, bool next, bool counting,
                       const AttributeRowIds& ids = {});

/// The rows for a list, made on the first call from a row layout and added to `box`, hidden; they stay there.
void makeAttributeRows(lumo::Widget* box, const std::string& layout, size_t count, std::vector<lumo::Widget*>& rows);

}  // namespace velmora
