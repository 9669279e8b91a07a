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
class ResIcon;

/// Which reward icons show their count; a screen that writes the count beside an icon shows it on none.
enum class RewardCount { Shown, ItemsOnly, Hidden };

/// How a reward's own icon shows, beyond its picture.
struct RewardIconLook {
  IconSize size = IconSize::Large;
  /// A property's icon, when it differs from an item's.
  std::optional<IconSize> propertySize;
  /// What a touch on an item's icon shows: `TipsType::None` shows nothing.
  TipsType tips = TipsType::Floating;
  /// Whether a property's icon takes touches and shows the same tips.
  bool propertyTips = false;
  RewardCount count = RewardCount::Shown;
  /// The size of an item's count, when it differs from the icon's own.
  std::optional<unsigned> countFontSize;
};

/// An item as a reward, for the lists of items that a table says may be won.
inline PrizeRes itemReward(int itemId, uint32_t count = 0) {
  return {CommonResourceType::Item, static_cast<uint32_t>(itemId), count};
}

/// The icon of one reward, a property's or an item's; null for the other kinds, which no icon shows. The caller
/// places it: a row of rewards in a box of their own is `showRewardIcons`.
lumo::Widget* makeRewardIcon(const PrizeRes& reward, const RewardIconLook& look = {});
/// The reward's name, for beneath its icon, in the body font outlined in black; null for the kinds without an icon.
lumo::Label* makeRewardName(const PrizeRes& reward, int fontSize);

/// The icon of one reward of any kind, heroes and packs too, as `showRewardIcons` lays them out; `heroStars` shows a
/// hero's stars on his.
ResIcon* makeResIcon(const PrizeRes& reward, IconSize size = IconSize::Medium, TipsType tips = TipsType::Intro,
                     bool heroStars = false);

/// Replaces the widgets of a row, column or tile box with one icon for each reward, made by `makeResIcon`. A null box
/// is ignored.
void showRewardIcons(lumo::Widget* box, const std::vector<PrizeRes>& rewards, IconSize size = IconSize::Medium,
                     TipsType tips = TipsType::Intro, bool heroStars = false);

/// Floats one bubble for each, `delay` seconds apart; the first waits `first` seconds, or `delay` without it.
void showRewardBubbles(const std::vector<PrizeRes>& rewards, float delay = BubbleView::kDelay,
                       std::optional<float> first = {});

/// Opens the general reward popup. Null when it does not open.
CommonBoxGetPanel* showRewardPopup(const std::vector<PrizeRes>& rewards);

}  // namespace velmora
