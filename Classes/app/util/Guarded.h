#pragma once

#include <utility>

#include "engine/base/Handle.h"

namespace velmora {

/// Wraps a callback that may outlive `owner`: it is skipped once the owner is gone, and keeps the owner alive while it
/// runs. `AlertView::Alert(text, 0, true, guarded(this, [this](int) { sell(); }))`.
template <class Function>
auto guarded(engine::Object* owner, Function function) {
  return [weak = engine::WeakHandle<engine::Object>(owner), function = std::move(function)](auto&&... args) mutable {
    if (const auto alive = weak.lock()) function(std::forward<decltype(args)>(args)...);
  };
}

}  // namespace velmora
