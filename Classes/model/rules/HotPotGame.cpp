/*
 * Runs the play as a small state machine that moves only through begin(), advance() and eat().
 * freshWave() stops the clock and the drops and refills the pool; when the wave has changed,
 * advance() counts down a pause before resumeDrops() starts both again. From then on beat() drops
 * foods at the wave's interval until the pool runs low or the time is gone. A wave reached by
 * eating waits in `reached_` for takeWave(), while one found by a beat comes back in the step.
 */
#include "Classes/model/rules/HotPotGame.h"

#include <algorithm>

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/model/rules/HotPotRules.h"
#include "Classes/model/rules/Lists.h"

namespace velmora {

// `totalTime_` keeps the starting value, and foods that add time can lift `timeLeft_` above it.
HotPotGame::HotPotGame(uint32_t seed)
    : draws_(seed), timeLeft_(rules::hotPotPlaySeconds()), totalTime_(rules::hotPotPlaySeconds()) {}

// The count is capped at the number of places, or the search for a distinct one would never end.
// The draws come from the play's own generator, so calling this shifts what the same seed gives
// afterwards.
std::vector<size_t> HotPotGame::layPlaces(size_t count) {
  std::vector<size_t> drawn;
  while (drawn.size() < std::min(count, kPlaces)) {
    const size_t place = drawPlace();
    if (std::ranges::find(drawn, place) == drawn.end()) drawn.push_back(place);
  }
  return drawn;
}

HotPotGame::Wave HotPotGame::freshWave() {
  clockRunning_ = false;
  dropsOn_ = false;
  resuming_ = false;
  pool_.clear();
  // The places are freed but `expiry_` is kept, so foods dropped earlier are still reported as
  // sunk when their time comes.
  places_.clear();

  const HotpotCfg* previous = wave_;
  wave_ = rules::hotPotWave(score_);
  Wave wave{.row = wave_, .changed = wave_ != previous, .newFoods = {}, .pause = 0};
  // A score that no wave holds drops nothing more, but the time still runs out.
  if (!wave_) {
    clockRunning_ = begun_ && !over_;
    return wave;
  }

  for (const std::vector<int>& entry : wave_->getPack()) {
    if (entry.empty() || entry.front() <= 0) continue;
    const auto id = static_cast<uint32_t>(entry.front());
    // `eaten_` also records which foods the play has seen: a count of 0 marks one as known, so
    // later waves do not announce it again.
    if (!eaten_.contains(id) && std::ranges::find(wave.newFoods, id) == wave.newFoods.end()) {
      wave.newFoods.push_back(id);
    }
    for (int i = 0; i < entry.back(); ++i) {
      // An entry starts with the food and ends with its count: {3, 2} and {7, 1} fill the pool
      // with 3, 3, 7.
      pool_.push_back(id);
      eaten_.try_emplace(id, 0);
    }
  }
  // Fisher and Yates, from the back.
  for (size_t i = pool_.size(); i > 1; --i) {
    std::swap(pool_[i - 1], pool_[static_cast<size_t>(draws_.uniform(static_cast<int>(i)))]);
  }

  if (wave.changed) {
    // Three new foods pause the play for 3 * 0.6 + 0.5 = 2.3 seconds. A refill sets no pause, so
    // its caller must restart the drops.
    wave.pause = static_cast<float>(wave.newFoods.size()) * kAnnounceStep + kDialogueSeconds;
    resuming_ = true;
    pauseLeft_ = wave.pause;
  }
  return wave;
}

HotPotGame::Step HotPotGame::advance(float seconds) {
  Step step;
  for (auto food = expiry_.begin(); food != expiry_.end();) {
    // Compared before this step's time is added: a food due at 5 sinks in the step that begins at
    // 5, not in the one that reaches it.
    if (food->second > elapsed_) {
      ++food;
      continue;
    }
    const uint32_t uid = food->first;
    // A food already eaten has left its place, yet its uid is still reported as sunk.
    std::erase_if(places_, [uid](const auto& place) { return place.second == uid; });
    step.sunk.push_back(uid);
    food = expiry_.erase(food);
  }
  elapsed_ += seconds;
  // Foods keep sinking after the end; the lock, the pause and the drops no longer move.
  if (over_) return step;

  if (lockLeft_ > 0) {
    lockLeft_ -= seconds;
    if (lockLeft_ <= 0) {
      lockLeft_ = 0;
      step.unlocked = true;
    }
  }
  if (resuming_) {
    pauseLeft_ -= seconds;
    if (pauseLeft_ <= 0) {
      resuming_ = false;
      resumeDrops(step);
    }
  } else if (dropsOn_ && wave_) {
    const float interval = static_cast<float>(wave_->getSpace_time()) / 1000;
    sinceDrop_ += seconds;
    // Without an interval the beat comes once a step.
    while (dropsOn_ && (interval <= 0 || sinceDrop_ >= interval)) {
      sinceDrop_ = interval <= 0 ? 0 : sinceDrop_ - interval;
      beat(step);
      if (interval <= 0) break;
    }
  }
  if (clockRunning_) {
    timeLeft_ = std::max(timeLeft_ - seconds, 0.f);
    if (timeLeft_ <= 0) end(step);
  }
  return step;
}

void HotPotGame::resumeDrops(Step& step) {
  if (!wave_) return;
  dropsOn_ = true;
  sinceDrop_ = 0;
  clockRunning_ = true;
  // The first foods fall at once, not after an interval.
  dropSome(step);
}

void HotPotGame::beat(Step& step) {
  if (timeLeft_ <= 0) return end(step);
  const std::vector<int>& num = wave_->getNum();
  // A pool too small for a full drop is discarded, not used up: with 2 foods left and a last
  // number of 3, it is filled anew.
  if (num.empty() || pool_.size() < static_cast<size_t>(std::max(num.back(), 0))) {
    step.wave = freshWave();
    if (!step.wave->changed) resumeDrops(step);
    return;
  }
  dropSome(step);
}

void HotPotGame::dropSome(Step& step) {
  if (!wave_ || wave_->getNum().empty()) return;
  const std::vector<int>& num = wave_->getNum();
  const int low = std::min(num.front(), num.back());
  const int high = std::max(num.front(), num.back());
  // The numbers 2 and 4 draw 2, 3 or 4 foods, in whichever order the table has them.
  const auto wanted = static_cast<size_t>(std::max(low + draws_.uniform(high - low + 1), 0));
  // No more than the free places and the pool can give.
  const size_t count = std::min({wanted, kPlaces - places_.size(), pool_.size()});

  std::vector<size_t> drawn;
  while (drawn.size() < count) {
    const size_t place = drawPlace();
    if (!places_.contains(place) && std::ranges::find(drawn, place) == drawn.end()) drawn.push_back(place);
  }
  const float lifetime = static_cast<float>(wave_->getLimit_time()) / 1000;
  for (const size_t place : drawn) {
    const uint32_t food = pool_.back();
    pool_.pop_back();
    // A food without a row is used up from the pool, but its place stays free.
    if (!cfgRow<HotpotFoodCfg>(static_cast<int>(food))) continue;
    const uint32_t uid = nextUid_++;
    expiry_[uid] = elapsed_ + lifetime;
    places_[place] = uid;
    step.dropped.push_back({.uid = uid, .food = food, .place = place});
  }
}

void HotPotGame::end(Step& step) {
  clockRunning_ = false;
  dropsOn_ = false;
  resuming_ = false;
  over_ = true;
  step.over = true;
}

std::optional<HotPotGame::Meal> HotPotGame::eat(uint32_t uid, uint32_t food) {
  if (!areTapsAllowed() || !clockRunning_) return std::nullopt;
  const HotpotFoodCfg* row = cfgRow<HotpotFoodCfg>(static_cast<int>(food));
  if (!row) return std::nullopt;

  Meal meal{.food = food, .points = row->getScore(), .effect = Effect::None, .amount = 0, .eaten = 0};
  if (const std::vector<int>& effect = row->getSpecial_effect(); !effect.empty()) {
    meal.amount = effect.back();
    switch (static_cast<Effect>(effect.front())) {
      case Effect::AddTime:
        meal.effect = Effect::AddTime;
        timeLeft_ += static_cast<float>(meal.amount);
        break;
      case Effect::TakeTime:
        meal.effect = Effect::TakeTime;
        // Reaching 0 here does not end the play; a later advance() does.
        timeLeft_ = std::max(timeLeft_ - static_cast<float>(meal.amount), 0.f);
        break;
      case Effect::LockTaps:
        meal.effect = Effect::LockTaps;
        // No running lock is overwritten, since a locked pot refuses the meal above.
        lockLeft_ = static_cast<float>(meal.amount);
        break;
      default: break;
    }
  }
  meal.eaten = ++eaten_[food];
  // A food of negative points takes the score down to 0 at most, and no score goes past what it can hold.
  score_ = static_cast<uint16_t>(std::clamp(score_ + row->getScore(), 0, 0xFFFF));
  // The food leaves its place now; its time in the pot runs out on its own later.
  std::erase_if(places_, [uid](const auto& place) { return place.second == uid; });

  if (rules::hotPotWave(score_) != wave_) reached_ = freshWave();
  return meal;
}

}  // namespace velmora
