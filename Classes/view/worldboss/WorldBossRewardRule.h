#pragma once

#include "Classes/view/common/Layout.h"
#include "Classes/view/common/ViewPanel.h"
#include "Classes/view/common/screen/GridBinder.h"

namespace velmora {

/// The rewards of today's boss, by its level: the last blow's, then each damage place's.
class WorldBossRewardRule : public ViewPanel {
 public:
  static void Show();
  static WorldBossRewardRule* create() { return engine::make<WorldBossRewardRule>(); }
  bool init() override;

 private:
  GridBinder grid_;
};

/// A row of the rewards: the last blow's or a place's, with the icons of its pack.
class WorldBossRewardRuleCell : public ViewCell {
 public:
  static WorldBossRewardRuleCell* create() { return engine::make<WorldBossRewardRuleCell>(); }
  bool init() override;
  void updateCell(int index);
};

}  // namespace velmora
