#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
struct MovementData;
}

namespace velmora {

/// Questions about the armature data that are registered with the engine. An unknown armature or movement answers 0,
/// null or nothing. Pointers last until the set is unloaded.
class ArmatureUtil {
 public:
  static bool isLoad(std::string_view animation);
  static const std::vector<std::string>* getMovementIdList(std::string_view animation);
  static bool isContainMovementId(std::string_view animation, std::string_view movement);
  static const engine::MovementData* getMovementData(std::string_view animation, std::string_view movement);

  static int getMovementFrameNum(std::string_view animation, std::string_view movement);
  /// In seconds.
  static float getMovementDuration(std::string_view animation, std::string_view movement);
  /// The seconds until the first frame with that event.
  static float getEvtDuration(std::string_view animation, std::string_view movement, std::string_view event);
  /// Appends the times of the events named "atk…", counting frames at the game's own frame rate. If `times` is empty
  /// after that, it gets the movement's duration.
  static void getAtkEvtDurationList(std::string_view animation, std::string_view movement, std::vector<float>& times);

  static uint8_t getMovementEvtCnt(std::string_view animation, std::string_view movement);
  static std::vector<std::string> getMovementEvtList(std::string_view animation, std::string_view movement);
};

}  // namespace velmora
