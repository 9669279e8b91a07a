#include "Classes/view/common/screen/Countdown.h"

#include <algorithm>
#include <limits>
#include <string>

#include "Classes/base/util/Numbers.h"
#include "engine/scene/Node.h"
#include "lumo/util/TimeUtil.h"

namespace velmora {

int secondsBetween(int64_t from, int64_t to) {
  return static_cast<int>(std::clamp<int64_t>(rules::difference(to, from), 0, std::numeric_limits<int>::max()));
}

int secondsUntil(int64_t deadline) {
  return secondsBetween(rules::clampTo<int64_t>(lumo::TimeUtil::getTimestamp()), deadline);
}

void countDown(Node* owner, std::string_view key, int64_t deadline, std::function<void(int)> onTick,
               std::function<void()> onOver) {
  // More often than once a second, so that no second is skipped or shown late.
  constexpr float kPollSeconds = 0.1f;

  const auto report = [owner, key = std::string(key), onTick = std::move(onTick),
                       onOver = std::move(onOver)](int left) {
    const Handle<Node> alive = owner;
    if (left == 0) owner->unschedule(key);  // first, as the callbacks may start another count under this key
    if (onTick) onTick(left);
    if (left == 0 && onOver) onOver();
  };

  const int first = secondsUntil(deadline);
  owner->schedule(key, kPollSeconds, [report, deadline, told = first](float) mutable {
    const int left = secondsUntil(deadline);
    if (std::exchange(told, left) != left) report(left);
  });
  report(first);
}

}  // namespace velmora
