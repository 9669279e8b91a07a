#pragma once

#include "Classes/view/common/Placement.h"
#include "Classes/view/common/ViewPanel.h"
#include "engine/base/Handle.h"

namespace velmora {

/// For the passing messages, which neither dim the screen nor take touches.
inline constexpr ViewPanel::Options kMessageOptions{
    .modalType = ViewPanel::ModalType::Toast, .maskOpacity = 0, .swallow = false};

/// Where a passing message comes to rest: at the golden section of the window's height.
inline Vec2 messagePointIn(Size window) { return {window.width * 0.5f, window.height * 0.618f}; }
inline Vec2 messagePoint() { return messagePointIn(engine::director().getWinSize()); }

/// The one instance of a popup that is reached through static calls. The scene that shows it owns it, so none outlives
/// the engine; it is made anew when it is needed again.
template <class Popup>
class SharedPopup {
 public:
  /// Null when it cannot be made.
  static Popup* get() {
    if (!instance_) instance_ = Popup::create();
    return instance_;
  }
  static Popup* existing() { return instance_; }

  /// Lets that popup go its own way: the next `get` makes another.
  static void forget(const Popup* popup) {
    if (instance_.get() == popup) instance_.reset();
  }

 private:
  static inline engine::WeakHandle<Popup> instance_;
};

}  // namespace velmora
