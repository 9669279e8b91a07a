#pragma once

#include <vector>

#include "Classes/battle/BattleTypes.h"
#include "Classes/view/common/ViewPanel.h"

namespace velmora {

/// The victory panel of the modes without one of their own: a banner, one to three stars that fly in and shake the
/// panel, the account exp and coins gained, each own hero with an exp bar that fills, the items gained and a way back.
class ResultWinPanel : public ViewPanel {
 public:
  static void showResult(EnumBattleType type, int stars, const Value& value);
  static ResultWinPanel* create() { return engine::make<ResultWinPanel>(); }

  /// Reads the running battle's own heroes and the last battle's rewards.
  bool init() override;
  void handlerButton(lumo::Widget* widget, lumo::TouchType type) override;

  virtual int getStar() const { return star_; }
  virtual void setStar(int stars) { star_ = stars; }
  virtual EnumBattleType getType() const { return type_; }
  virtual void setType(EnumBattleType type) { type_ = type; }
  virtual const Value& getData() const { return data_; }
  virtual void setData(const Value& data) { data_ = data; }

  void fillRows();
  void fillItems();
  void playEffect();
  void playExpAndGoldAnim();
  void playRowsExpAnim();
  void showStar(int count);
  void shake();

 protected:
  void onShowComplete() override;

 private:
  /// Drops a box in from 50 below, then calls `then`.
  void enterBox(const char* id, float delay, std::function<void()> then);

  EnumBattleType type_ = EnumBattleType::None;
  Value data_;
  int star_ = 0;
  int shakeCount_ = 0;
  std::vector<Vec2> slots_;  // where the stars land, in world space
};

}  // namespace velmora
