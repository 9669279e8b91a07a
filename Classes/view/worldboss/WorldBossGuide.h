#pragma once

#include "Classes/view/common/BasePanel.h"
#include "Classes/view/common/Layout.h"
#include "Classes/view/common/screen/GridBinder.h"

namespace velmora {

/// The next three appearances of a world boss, each a card with the boss's picture, name, day and hour; a card opens
/// that boss's introduction.
class WorldBossGuide : public BasePanel {
 public:
  static void Show();
  static WorldBossGuide* create() { return engine::make<WorldBossGuide>(); }
  bool init() override;

 private:
  GridBinder grid_;
};

/// One appearance of the guide.
class WorldBossGuideCell : public ViewCell {
 public:
  static WorldBossGuideCell* create(int index) {
    return engine::makeWith<WorldBossGuideCell>(&WorldBossGuideCell::open, index);
  }
  bool open(int index);
  void updateCell(int index);
};

}  // namespace velmora
