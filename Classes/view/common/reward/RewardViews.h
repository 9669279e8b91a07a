#pragma once

#include <vector>

#include "Classes/model/vo/PrizeRes.h"
#include "Classes/view/common/widget/icon/IconStyle.h"
#include "lumo/core/Forward.h"

/// Three ways to show rewards. `rules::rewardsOf` reads them from a table's triples, and `InfoUtil::proResources` from
/// a reply.
namespace velmora {

class CommonBoxGetPanel;

/// Replaces the widgets of a row, column or tile box with one icon for each reward. A null box is ignored.
void showRewardIcons(lumo::Widget* box, const std::vector<PrizeRes>& rewards, IconSize size = IconSize::Medium,
                     TipsType tips = TipsType::Intro);

/// Floats one bubble for each, that many seconds apart.
void showRewardBubbles(const std::vector<PrizeRes>& rewards, float delay = 0.4f);

/// Opens the general reward popup. Null when it does not open.
CommonBoxGetPanel* showRewardPopup(const std::vector<PrizeRes>& rewards);

}  // namespace velmora
