#pragma once

#include "Classes/app/EngineTypes.h"

namespace velmora {

/// Carries a screen that was laid out for the design size `before` over to the design size as it is now, so that a
/// window resized while the screen is up shows it as a window of that size would have from the start.
///
/// The window-sized attributes of its layouts are read again and their edge and percent requests applied anew. What
/// was placed by hand keeps its distance to the nearer edge, or to the middle when it stood in the middle third of
/// its parent; a layer that filled its parent fills it still, and a picture that covered it covers it still.
void refitToWindow(Node& screen, Size before);

}  // namespace velmora
