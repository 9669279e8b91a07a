/*
 * Finds attributes by name and collects the names that a widget understands. For the latter, a
 * list is hung up in a slot of the current thread and the widget parses no attributes at all; the
 * tables and mentions that this parse passes through add their names to the list.
 */
#include "lumo/lxml/AttrTable.h"

#include <utility>

#include "lumo/widget/Widget.h"

namespace lumo {

const std::string* findAttr(const AttrNames& names, const AttrValues& values, std::string_view name) {
  for (size_t i = 0; i < names.size() && i < values.size(); ++i) {
    if (names[i] == name) return &values[i];
  }
  return nullptr;
}

std::vector<std::string>*& attributeListener() {
  thread_local std::vector<std::string>* listener = nullptr;
  return listener;
}

void mentionAttributes(std::string_view joinedNames) {
  std::vector<std::string>* const heard = attributeListener();
  if (!heard) return;
  // "a|b" gives "a" and "b"; the last piece has no bar behind it, which ends the loop.
  for (size_t start = 0, end = 0; end != std::string_view::npos; start = end + 1) {
    end = joinedNames.find('|', start);
    heard->emplace_back(joinedNames.substr(start, end - start));
  }
}

std::vector<std::string> knownAttributes(Widget& widget) {
  std::vector<std::string> names;
  std::vector<std::string>* const previous = std::exchange(attributeListener(), &names);
  widget.parse(AttrNames{}, AttrValues{});
  // Putting back the previous list lets one collection run inside another.
  attributeListener() = previous;
  return names;
}

}  // namespace lumo
