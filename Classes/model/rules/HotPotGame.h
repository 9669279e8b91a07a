#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "Classes/base/util/Random.h"
#include "Classes/config/TableList.h"

namespace velmora {

/// One play of the hot pot, without any drawing. Foods drop into the pot at eleven places and stay a while; each one
/// eaten adds its score, and some add time, take it away or lock the taps for a moment. The score reached chooses the
/// wave, which sets the mix of foods (the pool, shuffled), how many drop at a time, how often and how long they stay.
/// A new wave stops the clock while its new foods are announced.
///
/// Chance comes only from the seed, and time only from `advance`: the same seed and the same steps and meals give the
/// same play.
class HotPotGame {
 public:
  static constexpr size_t kPlaces = 11;
  /// The seconds that each new food of a wave is announced for, before the next; the wave's dialogue follows for
  /// `kDialogueSeconds`.
  static constexpr float kAnnounceStep = 0.6f;
  static constexpr float kDialogueSeconds = 0.5f;

  enum class Effect { None = 0, AddTime = 1, TakeTime = 2, LockTaps = 3 };

  /// A food that has dropped, at a place of its own.
  struct Drop {
    uint32_t uid;
    uint32_t food;
    size_t place;
  };
  /// What a meal did.
  struct Meal {
    uint32_t food;
    int points;
    Effect effect;
    int amount;      ///< seconds, for the effects
    uint16_t eaten;  ///< of this food so far
  };
  /// A new wave: the foods that it brings to this play, to announce, and its dialogue. `pause` is how long the clock
  /// stands while they are announced; 0 when the wave stayed and its pool was refilled.
  struct Wave {
    const HotpotCfg* row;  ///< null when no wave holds the score: then nothing more drops, and the clock runs out
    bool changed;          ///< false for a refill of the same wave
    std::vector<uint32_t> newFoods;
    float pause;
  };
  /// What a step of the clock brought, in order.
  struct Step {
    std::vector<uint32_t> sunk;  ///< uids whose time in the pot is over
    std::vector<Drop> dropped;
    std::optional<Wave> wave;  ///< a refill, or a new wave when the pool ran low
    bool unlocked = false;     ///< the taps are free again
    bool over = false;         ///< the time has run out: the clock has stopped for good
  };

  explicit HotPotGame(uint32_t seed);

  /// Distinct places, as many as asked and no more than there are, for the foods that lie in the pot before a play.
  std::vector<size_t> layPlaces(size_t count);

  /// Begins the play with the wave of the score so far.
  Wave begin() {
    begun_ = true;
    return freshWave();
  }
  /// Moves time on; nothing moves before `begin` or after the end.
  Step advance(float seconds);
  /// Eats a food of the pot, or one that the uid does not name: null while the taps are locked or the clock stands.
  /// A new wave that the score reaches comes in `wave`.
  std::optional<Meal> eat(uint32_t uid, uint32_t food);
  /// The wave reached by the last meal, when it changed; taken once.
  std::optional<Wave> takeWave() { return std::exchange(reached_, std::nullopt); }
  /// The score of a skipped play.
  void skip(uint16_t score) { score_ = score; }

  uint16_t getScore() const { return score_; }
  /// Never below 0.
  float getTimeLeft() const { return timeLeft_; }
  float getTotalTime() const { return totalTime_; }
  bool isClockRunning() const { return clockRunning_; }
  bool areTapsAllowed() const { return lockLeft_ <= 0; }
  bool isOver() const { return over_; }
  const HotpotCfg* getWave() const { return wave_; }
  const std::vector<uint32_t>& getPool() const { return pool_; }
  /// Every food of the waves so far, with the count eaten.
  const std::map<uint32_t, uint16_t>& getEaten() const { return eaten_; }
  /// The taken places, each with the uid of its food.
  const std::map<size_t, uint32_t>& getPlaces() const { return places_; }
  /// The uid of each food in the pot, with the time at which it sinks.
  const std::map<uint32_t, float>& getExpiries() const { return expiry_; }
  /// The time since the game was made, as far as it has been advanced.
  float getElapsed() const { return elapsed_; }

 private:
  Wave freshWave();
  void resumeDrops(Step& step);
  void beat(Step& step);
  void dropSome(Step& step);
  void end(Step& step);
  size_t drawPlace() { return static_cast<size_t>(draws_.uniform(static_cast<int>(kPlaces))); }

  Random draws_;
  uint16_t score_ = 0;
  float timeLeft_ = 0;
  float totalTime_ = 0;
  float elapsed_ = 0;
  bool clockRunning_ = false;
  bool begun_ = false;
  bool over_ = false;
  float lockLeft_ = 0;
  bool resuming_ = false;  ///< a wave is announced, and the drops resume after `pauseLeft_`
  float pauseLeft_ = 0;
  float sinceDrop_ = 0;   ///< since the last beat of drops
  bool dropsOn_ = false;  ///< the beat runs
  uint32_t nextUid_ = 10000;
  const HotpotCfg* wave_ = nullptr;
  std::vector<uint32_t> pool_;
  std::map<uint32_t, uint16_t> eaten_;
  std::map<uint32_t, float> expiry_;
  std::map<size_t, uint32_t> places_;
  std::optional<Wave> reached_;
};

}  // namespace velmora
