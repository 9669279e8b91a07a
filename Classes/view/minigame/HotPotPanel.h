#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Classes/model/rules/HotPotGame.h"
#include "Classes/view/common/ViewPanel.h"

namespace velmora {

class HotpotFood;

/// The hot-pot tapping game. `HotPotGame` plays it; the panel draws what it does, hands it the taps on foods and
/// moves its clock from a schedule. When the clock runs out the score goes to the server, and its reply opens the
/// result. A play may also be skipped for a fixed score.
///
/// The server keeps the count of plays and says whether one may begin. A play's chance is seeded by the role and its
/// count of plays today.
class HotPotPanel : public ViewPanel {
 public:
  static HotPotPanel* create() { return engine::make<HotPotPanel>(); }
  ~HotPotPanel() override;

  using ViewPanel::init;
  bool init() override;

  void onEnter() override;
  void handlerButton(lumo::Widget* button, lumo::TouchType type) override;
  void onFocus() override;

  /// The eleven places of the pot, in the coordinates of "foodContainer".
  static const std::array<Vec2, HotPotGame::kPlaces> kFoodPlaces;

  /// The wave that a score falls in: the first row whose range holds it, or null. The play itself keeps its rules,
  /// pool and clock in `HotPotGame`, which chooses its waves by the same rule.
  static const HotpotCfg* testHotPot(uint16_t score);

  // The game's moves, in the order of play.
  void updateProgress();
  void fillInitFoods();
  void start();
  void skip();
  void handlerClickFood(HotpotFood* food);
  void handlerTimeOver();
  HotpotFood* findFoodByUid(uint32_t uid) const;
  void showResult(int score, int strength);

  const HotPotGame& getGame() const { return *game_; }

  static constexpr const char* kClockKey = "schedule_hotpot_clock";
  static constexpr const char* kTimeOverKey = "___hotpot_timeover";

 protected:
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* /*touch*/, engine::Event* /*event*/) override {}

 private:
  void listen();
  /// The seed of a play: the same role and count of plays give the same one.
  static uint32_t playSeed();
  void tick(float seconds);
  void showWave(const HotPotGame::Wave& wave);
  void showDrops(const std::vector<HotPotGame::Drop>& drops);
  void showMeal(const HotPotGame::Meal& meal, Vec2 from);
  void sendReport(uint32_t type, uint32_t score);
  bool eatsAt(const engine::Touch& touch) const;

  void showParticle(Vec2 from, Vec2 to);
  void showEffectTip(const std::string& text, Color color);
  void showSocreTip(Vec2 point, int points);
  void showDialogue(const std::string& text);
  void showAddFoodTip(uint32_t foodId, float delay);
  void showLeftBox();

  std::optional<HotPotGame> game_;
  uint32_t activityId_ = 0;
  bool begun_ = false;  // a start reply has been acted on

  /// Whether the last start or skip click was the skip; read when the server allows the play.
  static inline bool skipChosen_ = false;
};

}  // namespace velmora
