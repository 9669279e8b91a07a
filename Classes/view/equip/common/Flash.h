#pragma once

#include <string>

#include "Classes/view/common/widget/Armature.h"

namespace velmora::forge {

/// Plays an effect of a forging screen again from its start, and shows it; nothing when the layout has none.
inline void replay(Armature* effect, const std::string& movement) {
  if (!effect) return;
  effect->stop();
  effect->setVisible(true);
  effect->play(movement);
}

}  // namespace velmora::forge
