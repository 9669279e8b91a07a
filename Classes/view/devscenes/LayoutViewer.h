#pragma once

#include <string>

#include "Classes/app/EngineTypes.h"
#include "lumo/lxml/WidgetReader.h"

namespace velmora {

/// The layout that a viewer shows, in a reader of its own under a holder node. Each showing replaces the last.
class LayoutViewer {
 public:
  enum class Outcome { Shown, Missing, Unparsed };

  /// Empties the holder and shows the named layout in it. The name is the developer's, read below the layout folder
  /// wherever it leads: opening what is typed is the viewer's whole job.
  Outcome show(Node& holder, const std::string& name);
  /// The line that a viewer shows for the outcome, empty when all is well.
  static std::string errorLine(Outcome outcome, const std::string& name);

 private:
  Handle<lumo::WidgetReader> reader_;
};

}  // namespace velmora
