#pragma once

#include <vector>

#include "Classes/view/common/ViewPanel.h"
#include "lumo/core/Types.h"

namespace velmora {

/// The celebration of a new account level: the level, strength, its limit and the heroes' level cap rise one after
/// another, and the features that the level opens are listed. It cannot be closed before it has fully appeared; then a
/// tap inside or beside it closes it.
class AccountUpgradePanel : public ViewPanel {
 public:
  /// The celebration of reaching `newLevel`. By type, as the level-up notice opens it, the list {old level, new
  /// level}, of which only the last is read.
  static AccountUpgradePanel* create(int newLevel) { return engine::make<AccountUpgradePanel>(newLevel); }
  using ViewPanel::init;
  bool init(int newLevel);

  void hide() override;
  int getNewLevel() const { return newLevel_; }

  /// The features that the level opens and that the panel lists: those to show, which no town button offered before.
  static std::vector<int> newFeatures(int level);
  void creteOpenFun();
  void creteOpenFunToolFunc(int featureId);
  void playSingleNumLabelEffect(int index);
  void openCallback(lumo::Widget* widget, lumo::TouchType type);

 protected:
  void onShowAnimate() override;
  void onHideAnimate() override;
  void onShowComplete() override;

 private:
  /// Shows `from` at once in the old-value label, and counts the number label up to `to` after `delay`; shown again,
  /// `to` at once.
  void riseLater(float delay, const char* key, const char* oldLabel, int burst, const char* numberLabel, int from,
                 int to);

  int newLevel_ = 2;
  bool canHide_ = false;
  /// The level's celebration has shown before: its numbers stand risen.
  bool again_ = false;
};

}  // namespace velmora
