#pragma once

#include <cstdint>

#include "Classes/battle/BattleTypes.h"
#include "Classes/view/common/ViewPanel.h"

namespace velmora {

/// The defeat panel of every mode: a banner, advice that leads to where the player grows stronger (recruiting,
/// training, forging; each while its feature is open), a way back, and for story and tower battles a second try.
class ResultLoosePanel : public ViewPanel {
 public:
  /// The value is handed on unchanged when the player leaves; for a story battle it is the zone.
  static void showResult(EnumBattleType type, bool showReplay, const Value& value);
  static ResultLoosePanel* create() { return engine::make<ResultLoosePanel>(); }

  bool init() override;
  void handlerButton(lumo::Widget* widget, lumo::TouchType type) override;

  virtual uint32_t getAreaZoneCfgId() const { return areaZoneCfgId_; }
  virtual void setAreaZoneCfgId(uint32_t id) { areaZoneCfgId_ = id; }
  virtual EnumBattleType getType() const { return type_; }
  virtual void setType(EnumBattleType type) { type_ = type; }
  virtual bool getShowReplay() const { return showReplay_; }
  virtual void setShowReplay(bool shown) { showReplay_ = shown; }
  virtual const Value& getData() const { return data_; }
  virtual void setData(const Value& data) { data_ = data; }

 protected:
  void onShowComplete() override;

 private:
  void replay() const;

  EnumBattleType type_ = EnumBattleType::None;
  Value data_;
  bool showReplay_ = false;
  uint32_t areaZoneCfgId_ = 0;
};

}  // namespace velmora
