#pragma once

#include <string>

#include "Classes/view/common/ViewPanel.h"

namespace velmora {

class AreaZoneCfg;
class LevelVO;

/// One level of the story, of an activity or of a guard dungeon: what it costs and gives, and the buttons that fight
/// it, sweep it or buy more entries. A story level waits, hidden, for its chapter's records when the chapter has
/// not been told yet, and asks again when the connection comes back before them.
class LevelPanel : public ViewPanel {
 public:
  static LevelPanel* create(uint32_t levelId) { return engine::make<LevelPanel>(levelId); }

  using ViewPanel::init;
  bool init(uint32_t levelId);

  /// Empty for an unknown kind of buff.
  static std::string getBuffPath(int kind);

  void onEnter() override;
  void onCrossDay() override { updateUIData(); }

 protected:
  void onShowAnimate() override;

 private:
  enum class Sweep { Once = 8193, Many = 8194 };  // the tags of the two buttons

  void bindButtons();
  void updateUICfg();
  void updateUIData();
  void updateUIDataStory();
  void updateUIDataActivityCoinExp();
  void updateUIDataRichTempFlight();
  void updateUIDataGuard() { updateUIDataActivityCoinExp(); }
  void showBuff();
  void showRecord(const LevelVO& level);

  void pullChapterData();
  void onFightClicked();
  void fightStoryLevel();
  void sweep(Sweep kind);
  void buyLevelTimes();
  /// 0 for a level that is not open.
  int entriesLeft() const;

  const AreaZoneCfg* zone_ = nullptr;
  uint32_t levelId_ = 0;
  bool awaitsChapter_ = false;  // hidden meanwhile
};

}  // namespace velmora
