#pragma once

#include <string>

#include "lumo/core/CustomWidgetCreator.h"

namespace velmora {

/// Makes the game's own widgets for the elements of layout files that name them (docs/lxml.md).
class WidgetCreator : public lumo::CustomWidgetCreator {
 public:
  lumo::Widget* createWidget(const std::string& name) override;
  std::vector<std::string> elementNames() const override;
};

}  // namespace velmora
