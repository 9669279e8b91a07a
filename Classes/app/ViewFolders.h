#pragma once

namespace velmora {

class ViewMgr;

/// Each view folder binds its own scene and panel types to their classes, in one small function of its own source, and
/// names that function there, after it:
///
///     void registerShopViews(ViewMgr& views) {
///       views.add<BagPanel>(PanelType::Bag);
///     }
///     VELMORA_VIEWS(registerShopViews);
///
/// so that a new folder touches no list of folders, and the application includes no feature screen.
struct ViewFolder {
  ViewFolder(const char* name, void (*registration)(ViewMgr&));
};

/// Runs the registration of every folder once, in the order of their names, whatever the order of linking.
void registerAllViews(ViewMgr& views);

}  // namespace velmora

#define VELMORA_VIEWS(registration)                                                              \
  void registration(ViewMgr& views);                                                             \
  namespace {                                                                                    \
  [[maybe_unused]] const ::velmora::ViewFolder registration##Named(#registration, registration); \
  }                                                                                              \
  static_assert(true, "a declaration, for the semicolon")
