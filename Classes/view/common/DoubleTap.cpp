/*
 * Tells whether the last release may still be the first half of a double tap, and puts up a shield
 * that takes the second half.
 */
#include "Classes/view/common/DoubleTap.h"

#include <algorithm>

#include "engine/base/Clock.h"
#include "engine/core/Services.h"

namespace velmora {

std::optional<RecentTap> recentTap() {
  const auto& release = engine::eventDispatcher().getLastRelease();
  if (!release) return std::nullopt;
  // A release 0.1 s ago leaves 0.3 s; at 0.4 s the tap is over.
  const float since = std::chrono::duration<float>(engine::Clock::steadyNow() - release->at).count();
  if (since < 0 || since >= kDoubleTapSeconds) return std::nullopt;
  return RecentTap{*release, kDoubleTapSeconds - since};
}

bool wasTakenInside(const engine::EventDispatcher::Release& release, const engine::Node& node) {
  return std::ranges::any_of(release.takers, [&node](const engine::WeakHandle<engine::Node>& taker) {
    // Climbs from the taker to the root, so the node itself counts as inside; a taker that is gone
    // matches nothing.
    for (const engine::Node* inside = taker.get(); inside; inside = inside->getParent()) {
      if (inside == &node) return true;
    }
    return false;
  });
}

DoubleTapShield* DoubleTapShield::create(engine::Vec2 point, float seconds) {
  auto* shield = engine::make<DoubleTapShield>();
  shield->point_ = point;
  shield->scheduleOnce("DoubleTapShield_end", seconds, [shield](float) { shield->removeFromParent(); });
  // The earlier shield goes before `current_` is overwritten, or nothing but its own timer would
  // remove it.
  lowered();
  current_ = shield;
  return shield;
}

void DoubleTapShield::lowered() {
  if (DoubleTapShield* shield = current_) shield->removeFromParent();
}

void DoubleTapShield::onEnter() {
  Node::onEnter();
  auto* listener = engine::TouchListener::create();
  listener->setSwallowTouches(true);
  listener->onBegan = [this](engine::Touch* touch, engine::Event*) {
    // A touch farther away is refused here, so it is not swallowed.
    return touch->getLocation().distance(point_) <= kDoubleTapReach;
  };
  engine::eventDispatcher().addListener(listener, this);
}

}  // namespace velmora
