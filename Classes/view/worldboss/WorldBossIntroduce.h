#pragma once

#include "Classes/view/common/ViewPanel.h"

namespace velmora {

/// One boss of the guide: its name, its tale and what it may give.
class WorldBossIntroduce : public ViewPanel {
 public:
  /// By the boss's place in the guide.
  static void Show(int index);
  static WorldBossIntroduce* create(int index) {
    return engine::makeWith<WorldBossIntroduce>(&WorldBossIntroduce::open, index);
  }
  bool open(int index);
};

}  // namespace velmora
