#pragma once

#include "Classes/view/common/ViewPanel.h"

namespace velmora {

/// The popup that explains a feature with a row of the text table.
class RulePanel : public ViewPanel {
 public:
  /// Opens it through the view manager.
  static void open(int textId);

  /// The argument is a map whose "type" is the row's id. An unknown row leaves the popup empty.
  static RulePanel* create(const Value& argument) { return engine::make<RulePanel>(argument); }
  using ViewPanel::init;
  bool init(const Value& argument);
};

}  // namespace velmora
