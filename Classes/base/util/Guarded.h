#pragma once

#include <utility>

#include "engine/base/Handle.h"
#include "engine/scene/Node.h"

namespace velmora {

/// Wraps a callback that may outlive `owner`: it is skipped once the owner is gone, or, for a node, once it has left
/// the stage (a screen that has closed, or that the game's end took down, has nothing left to do), and keeps the owner
/// alive while it runs. `AlertView::Alert(text, 0, true, guarded(this, [this](int) { sell(); }))`.
template <class Function>
auto guarded(engine::Object* owner, Function function) {
  return [weak = engine::WeakHandle<engine::Object>(owner), node = dynamic_cast<const engine::Node*>(owner),
          function = std::move(function)](auto&&... args) mutable {
    const auto alive = weak.lock();
    if (!alive || (node && !node->isRunning())) return;
    function(std::forward<decltype(args)>(args)...);
  };
}

}  // namespace velmora
