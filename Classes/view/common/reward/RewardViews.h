#pragma once

#include <optional>
#include <vector>

#include "Classes/model/vo/PrizeRes.h"
#include "Classes/view/common/popup/BubbleView.h"
#include "Classes/view/common/widget/icon/IconStyle.h"
#include "lumo/core/Forward.h"

/// Three ways to show rewards. `rules::rewardsOf` reads them from a table's triples, and `InfoUtil::proResources` from
/// a reply.
namespace velmora {

class CommonBoxGetPanel;

/// Replaces the widgets of a row, column or tile box with one icon for each reward. A null box is ignored.
void showRewardIcons(lumo::Widget* box, const std::vector<PrizeRes>& rewards, IconSize size = IconSize::Medium,
                     TipsType tips = TipsType::Intro);

/// Floats one bubble for each, `delay` seconds apart; the first waits `first` seconds, or `delay` without it.
void showRewardBubbles(const std::vector<PrizeRes>& rewards, float delay = BubbleView::kDelay,
                       std::optional<float> first = {});

/// Opens the general reward popup. Null when it does not open.
CommonBoxGetPanel* showRewardPopup(const std::vector<PrizeRes>& rewards);

}  // namespace velmora
