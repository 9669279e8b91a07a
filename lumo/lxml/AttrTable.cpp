#include "lumo/lxml/AttrTable.h"

namespace lumo {

const std::string* findAttr(const AttrNames& names, const AttrValues& values, std::string_view name) {
  for (size_t i = 0; i < names.size() && i < values.size(); ++i) {
    if (names[i] == name) return &values[i];
  }
  return nullptr;
}

}  // namespace lumo
