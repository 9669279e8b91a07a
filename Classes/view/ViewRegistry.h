#pragma once

namespace velmora {

class ViewMgr;

/// Binds every scene and panel type to its class.
void registerAllViews(ViewMgr& views);

}  // namespace velmora
