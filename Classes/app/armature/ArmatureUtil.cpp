/*
 * Answers queries by looking the armature up in the engine's library on each call, keeping no
 * state of its own. A query goes from the armature's name to its data, then to a movement, then to
 * its frames and events. A failed lookup travels on as null, an empty span or 0. Times use the
 * movement's own frame rate, except attack events, which use the director's frame interval.
 */
#include "Classes/app/armature/ArmatureUtil.h"

#include <algorithm>
#include <span>

#include "engine/armature/ArmatureData.h"
#include "engine/armature/ArmatureLibrary.h"
#include "engine/core/Services.h"

namespace velmora {
namespace {

using engine::FrameEvent;
using engine::MovementData;

const engine::ArmatureData* dataOf(std::string_view animation) {
  return engine::ArmatureLibrary::getInstance().find(animation).get();
}

// Turns a null movement into an empty span, so the loops below need no check of their own.
std::span<const FrameEvent> eventsOf(const MovementData* movement) {
  if (!movement) return {};
  return movement->events;
}

// A speedScale of 2 halves the time, 0.5 doubles it.
float secondsAt(int frame, const MovementData& movement) {
  return static_cast<float>(frame) * (1 / MovementData::kFramesPerSecond) / movement.speedScale;
}

}  // namespace

bool ArmatureUtil::isLoad(std::string_view animation) { return dataOf(animation) != nullptr; }

const std::vector<std::string>* ArmatureUtil::getMovementIdList(std::string_view animation) {
  const engine::ArmatureData* data = dataOf(animation);
  return data ? &data->movementNames : nullptr;
}

bool ArmatureUtil::isContainMovementId(std::string_view animation, std::string_view movement) {
  return getMovementData(animation, movement) != nullptr;
}

const MovementData* ArmatureUtil::getMovementData(std::string_view animation, std::string_view movement) {
  const engine::ArmatureData* data = dataOf(animation);
  return data ? data->findMovement(movement) : nullptr;
}

int ArmatureUtil::getMovementFrameNum(std::string_view animation, std::string_view movement) {
  const MovementData* data = getMovementData(animation, movement);
  return data ? data->frames : 0;
}

float ArmatureUtil::getMovementDuration(std::string_view animation, std::string_view movement) {
  const MovementData* data = getMovementData(animation, movement);
  return data ? secondsAt(data->frames, *data) : 0;
}

float ArmatureUtil::getEvtDuration(std::string_view animation, std::string_view movement, std::string_view event) {
  const MovementData* data = getMovementData(animation, movement);
  for (const FrameEvent& candidate : eventsOf(data)) {
    // Dereferencing `data` is sound here, as a null movement gives the loop nothing to run over.
    if (candidate.name == event) return secondsAt(candidate.frame, *data);
  }
  // Also the answer for an event on frame 0, so 0 alone does not tell that the event is missing.
  return 0;
}

void ArmatureUtil::getAtkEvtDurationList(std::string_view animation, std::string_view movement,
                                         std::vector<float>& times) {
  const MovementData* data = getMovementData(animation, movement);
  if (!data) return;
  const double interval = engine::director().getFrameInterval();
  for (const FrameEvent& event : data->events) {
    // With an interval of 1/60 s and a speedScale of 1, an event at frame 30 gives 0.5 s.
    if (event.name.starts_with("atk")) times.push_back(static_cast<float>(event.frame * interval / data->speedScale));
  }
  // Entries the caller left in `times` count too and suppress this fallback.
  if (times.empty()) times.push_back(secondsAt(data->frames, *data));
}

uint8_t ArmatureUtil::getMovementEvtCnt(std::string_view animation, std::string_view movement) {
  return static_cast<uint8_t>(eventsOf(getMovementData(animation, movement)).size());
}

// Names repeat if several events share one, in stored order.
std::vector<std::string> ArmatureUtil::getMovementEvtList(std::string_view animation, std::string_view movement) {
  std::vector<std::string> names;
  for (const FrameEvent& event : eventsOf(getMovementData(animation, movement))) names.push_back(event.name);
  return names;
}

}  // namespace velmora
