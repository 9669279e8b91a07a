#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Classes/comm/SocketObserver.h"
#include "Classes/config/TableList.h"
#include "Classes/view/common/ViewPanel.h"

namespace velmora {

class HotpotFood;

/// The hot-pot tapping game. Foods drop into the pot at eleven places and stay a while; each one tapped adds its score,
/// and some add time, take it away or lock the taps for a moment. The score reached chooses the wave, which sets the
/// mix of foods, how fast they come and how long they stay. When the clock runs out the score goes to the server, and
/// its reply opens the result. A play may also be skipped for a fixed score.
///
/// The server keeps the count of plays and says whether one may begin; the panel runs the whole game itself.
class HotPotPanel : public ViewPanel, public SocketObserver {
 public:
  static HotPotPanel* create(const Value& /*unused*/ = {}) { return engine::make<HotPotPanel>(); }
  ~HotPotPanel() override;

  using ViewPanel::init;
  bool init() override;

  void onEnter() override;
  void onExit() override;
  void visit(engine::Renderer& renderer, const engine::Transform& parent) override;
  void handlerButton(lumo::Widget* button, lumo::TouchType type) override;
  void onFocus() override;
  void onConnectStatusChange(bool connected) override;

  /// The eleven places of the pot, in the coordinates of "foodContainer".
  static const std::array<Vec2, 11> kFoodPlaces;

  // The game's moves, in the order of play.
  void updateProgress();
  void fillInitFoods();
  void start();
  void skip();
  /// Chooses the wave for the score and refills the pool.
  void freshHotPot();
  void handlerFresh(float delta);
  void createFoodRandom();
  void handlerClickFood(HotpotFood* food);
  void handlerTimeOver();
  HotpotFood* findFoodByUid(uint32_t uid) const;
  void removeFoodFromTimeDict(uint32_t uid) { expiry_.erase(uid); }
  void showResult(int score, int strength);

  // What the game stands at.
  uint16_t getScore() const { return score_; }
  float getTimeLeft() const { return timeLeft_; }
  float getTotalTime() const { return totalTime_; }
  bool isClockRunning() const { return clockRunning_; }
  bool areTapsAllowed() const { return tapsAllowed_; }
  bool isPaused() const { return paused_; }
  const HotpotCfg* getCurrentWave() const { return wave_; }
  const std::vector<uint32_t>& getFoodPool() const { return pool_; }
  const std::map<uint32_t, uint16_t>& getEatenCounts() const { return eaten_; }
  const std::map<uint32_t, uint32_t>& getPlaces() const { return places_; }
  const std::map<uint32_t, float>& getExpiries() const { return expiry_; }

  static constexpr const char* kFreshKey = "schedule_fresh_id";
  static constexpr const char* kDisableKey = "schedule_disable_id";
  static constexpr const char* kTimeOverKey = "___hotpot_timeover";
  /// The seconds that each new food of a wave is announced for, before the next.
  static constexpr float kAnnounceStep = 0.6f;

 protected:
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* /*touch*/, engine::Event* /*event*/) override {}

 private:
  void listen();
  void resumeDrops();
  void sendReport(uint32_t type, uint32_t score);
  bool eatsAt(const engine::Touch& touch) const;

  void showParticle(Vec2 from, Vec2 to);
  void showEffectTip(const std::string& text, Color color);
  void showSocreTip(Vec2 point, int points);
  void showDialogue(const std::string& text);
  void showAddFoodTip(uint32_t foodId, float delay);
  void showLeftBox();

  uint16_t score_ = 0;
  std::vector<uint32_t> pool_;
  std::map<uint32_t, uint16_t> eaten_;
  std::map<uint32_t, float> expiry_;
  std::map<uint32_t, uint32_t> places_;
  float elapsed_ = 0;
  const HotpotCfg* wave_ = nullptr;
  bool clockRunning_ = false;
  bool tapsAllowed_ = true;
  float timeLeft_ = 0;
  float totalTime_ = 0;
  bool paused_ = false;
  uint32_t activityId_ = 0;
  bool begun_ = false;  // a start reply has been acted on

  /// Whether the last start or skip click was the skip; read when the server allows the play.
  static inline bool skipChosen_ = false;
};

}  // namespace velmora
