#pragma once

#include <string>
#include <vector>

namespace lumo {

class Widget;

/// Lets an application add elements of its own to layout files.
class CustomWidgetCreator {
 public:
  virtual ~CustomWidgetCreator() = default;

  /// A new widget for the element name, which arrives in lower case and without spaces; null for an unknown name.
  virtual Widget* createWidget(const std::string& name) = 0;
  /// Every name that `createWidget` knows.
  virtual std::vector<std::string> elementNames() const = 0;
};

}  // namespace lumo
