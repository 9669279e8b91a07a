#pragma once

#include <chrono>
#include <optional>

#include "engine/event/EventDispatcher.h"
#include "engine/scene/Node.h"

namespace velmora {

/// A double tap: the longest gap between its two touches, and how far apart they may land.
constexpr float kDoubleTapSeconds = 0.4f;
constexpr float kDoubleTapReach = 40;

/// The last lifting of a finger while its double tap may still come, with the time left for its second touch.
struct RecentTap {
  const engine::EventDispatcher::Release& release;
  float left;
};
std::optional<RecentTap> recentTap();

/// Whether the release was taken by the node or by something inside it.
bool wasTakenInside(const engine::EventDispatcher::Release& release, const engine::Node& node);

/// Takes, for the seconds given, the touches that begin near the point, so that the second touch of a double tap
/// whose first changed what lies there ends on it. One stands at a time; a panel that opens and takes taps lowers it,
/// being meant to be touched.
class DoubleTapShield : public engine::Node {
 public:
  static DoubleTapShield* create(engine::Vec2 point, float seconds);
  static void lowered();

  void onEnter() override;

 private:
  static inline engine::WeakHandle<DoubleTapShield> current_;
  engine::Vec2 point_;
};

}  // namespace velmora
