#pragma once

#include <string>

#include "Classes/battle/BattleTypes.h"
#include "Classes/view/common/ViewPanel.h"

namespace velmora {

/// The victory panel of a battle against another player's formation: a banner block grows into place, the rewards
/// fade in with a glow, the opponent's name shows where there is one, and a way back. No stars, no exp bars.
///
/// This one is the escort rob's; the arena, the escort revenge and the tower rob have the subclasses below.
class ResultWinRobPanel : public ViewPanel {
 public:
  /// The value is the opponent's name, shown as text.
  static void showResult(EnumBattleType type, const Value& value);
  static ResultWinRobPanel* create() { return engine::make<ResultWinRobPanel>(); }

  bool init() override;
  void handlerButton(lumo::Widget* widget, lumo::TouchType type) override;

  /// Items, then coins, hero exp and the other properties of the last battle.
  virtual void fillItems();
  virtual EnumBattleType getType() const { return type_; }
  virtual void setType(EnumBattleType type) { type_ = type; }
  virtual const Value& getData() const { return data_; }
  virtual void setData(const Value& data) { data_ = data; }

  void fillEnenmyName(const std::string& name);

 protected:
  /// Loads the layout and, if asked, fills the reward list.
  bool initWith(const std::string& layout, bool withRewards);
  void onShowComplete() override;

  template <class Panel>
  static void showAs(EnumBattleType type, const Value& value, bool withName);

 private:
  void offerQuit();

  EnumBattleType type_ = EnumBattleType::None;
  Value data_;
};

/// The arena's: no name.
class ResultWinChallengePanel : public ResultWinRobPanel {
 public:
  static void showResult(EnumBattleType type, const Value& value);
  static ResultWinChallengePanel* create() { return engine::make<ResultWinChallengePanel>(); }
  bool init() override;
};

/// The escort revenge's.
class ResultWinRevengePanel : public ResultWinRobPanel {
 public:
  static void showResult(EnumBattleType type, const Value& value);
  static ResultWinRevengePanel* create() { return engine::make<ResultWinRevengePanel>(); }
  bool init() override;
};

/// The tower rob's: a name and no rewards.
class ResultWinTowerRobPanel : public ResultWinRobPanel {
 public:
  static void showResult(EnumBattleType type, const Value& value);
  static ResultWinTowerRobPanel* create() { return engine::make<ResultWinTowerRobPanel>(); }
  bool init() override;
};

}  // namespace velmora
