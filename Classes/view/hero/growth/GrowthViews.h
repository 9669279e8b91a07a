#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "Classes/app/guide/Guides.h"
#include "Classes/model/vo/hero/HeroQualityEnum.h"
#include "Classes/view/common/Layout.h"
#include "engine/base/Handle.h"

namespace engine {
class Action;
}
namespace velmora {
class HeroVO;
}

/// What the star and evolve pages and their result popups show alike.
namespace velmora::growth {

/// The attributes that the growth screens compare: maximum HP, attack and defence.
constexpr int kShownAttributes = 3;
using Attributes = std::array<int, kShownAttributes>;

Attributes shownAttributes(const velmora::HeroVO& hero);
/// The hero as it would be at another quality or star count; None and 0 keep the hero's own.
engine::Handle<velmora::HeroVO> previewOf(const velmora::HeroVO& hero, HeroQualityEnum quality, uint32_t stars);

/// The attributes of the hero now, and those of `next` beside them; without `next` (at the cap) that column hides.
void showAttributes(const LayoutAccess& layout, const velmora::HeroVO& hero, const velmora::HeroVO* next);

void showAvatar(const LayoutAccess& layout, std::string_view id, uint32_t heroId, HeroQualityEnum quality);
/// Centres a result's body in the popup's content box.
void placeBody(const Layout& body, lumo::Box* box);

/// Lights the first `lit` of the five pictures that the pattern names, as "star_form_%d".
void showStars(const LayoutAccess& layout, const char* pattern, unsigned lit);

/// Sets the values before on both columns of the result, then rolls the second column to the values after, one
/// attribute after another; with the guide running, shows its step 5 on the OK button at the end.
engine::Action* attributeRoll(const LayoutAccess& layout, const Attributes& before, const Attributes& after,
                              guide::Id guide, engine::Node* okButton);

}  // namespace velmora::growth
