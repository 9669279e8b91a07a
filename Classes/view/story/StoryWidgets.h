#pragma once

#include <string>

#include "Classes/base/util/Format.h"
#include "Classes/view/common/screen/WealthLayer.h"
#include "Classes/view/common/widget/Armature.h"
#include "engine/core/Services.h"

/// What several story screens show alike.
namespace velmora::storyui {

/// The currency bar in its usual place, clear of the title at any width.
inline void addWealthBar(Node& screen) { WealthLayer::addTo(&screen); }

/// The burst of light behind the words of a success.
inline Armature* createCelebration() {
  Armature* effect = Armature::create("ui_effect/itemupgrade/data.xml");
  effect->play("ItemUpgrade");
  return effect;
}

/// One of the four pictures of a chapter buff, by a pattern with a place for its kind; empty for an unknown kind.
inline std::string buffPicture(std::string_view pattern, int kind) {
  constexpr int kBuffKinds = 4;
  return kind >= 1 && kind <= kBuffKinds ? formatText(pattern, kind) : std::string();
}

}  // namespace velmora::storyui
