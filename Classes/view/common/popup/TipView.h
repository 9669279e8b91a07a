#pragma once

#include "Classes/view/common/ViewPanel.h"
#include "engine/base/Containers.h"

namespace velmora {

/// Stacks up to five lines in the middle of the screen, the newest lowest. Each fades out after three seconds.
class TipView : public ViewPanel {
 public:
  /// The line is any node, usually a label. The number has no effect.
  static void tip(Node* line, float = 0);

  static TipView* create() { return engine::make<TipView>(); }
  bool init() override;

  /// Adds a line; a sixth pushes the oldest out.
  void setContent(Node* line);
  /// Lines them up and starts their fading.
  void playEffect();

 private:
  void labelCallback(Node* line);
  void dropLine(Node* line);

  engine::Vector<Node> lines_;  ///< oldest first
};

}  // namespace velmora
