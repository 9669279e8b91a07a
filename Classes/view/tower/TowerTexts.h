#pragma once

#include <string>
#include <string_view>

#include "Classes/base/Lang.h"
#include "Classes/view/common/popup/ToastView.h"

namespace velmora {

/// A text of the tower's screens.
inline std::string towerTip(std::string_view key) { return Lang::get("view", "tower_new", "tips", key); }
/// The tower's toasts stay a second.
inline void towerToast(const std::string& text) { ToastView::Toast(text, 1.0f); }
inline void towerToast(std::string_view key) { towerToast(towerTip(key)); }
inline void towerToast(const char* key) { towerToast(std::string_view(key)); }

}  // namespace velmora
