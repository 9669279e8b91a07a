/*
 * Makes the icons, names, bubbles and popup that show rewards. `makeRewardIcon` and
 * `makeRewardName` choose a widget by the reward's type and know properties and items only, while
 * `makeResIcon` hands the whole reward to one `ResIcon`. The bubbles and the popup take a list of
 * rewards and need no box from the caller.
 */
#include "Classes/view/common/reward/RewardViews.h"

#include "Classes/app/ViewMgr.h"
#include "Classes/view/common/popup/BubbleView.h"
#include "Classes/view/common/reward/CommonBoxGetPanel.h"
#include "Classes/view/common/widget/icon/ItemIcon.h"
#include "Classes/view/common/widget/icon/PropIcon.h"
#include "Classes/view/common/widget/icon/ResIcon.h"
#include "Classes/view/common/widget/label/ItemLabel.h"
#include "Classes/view/common/widget/label/PropLabel.h"

namespace velmora {

lumo::Widget* makeRewardIcon(const PrizeRes& reward, const RewardIconLook& look) {
  if (reward.type == CommonResourceType::Property) {
    PropIcon* icon = PropIcon::create(look.propertySize.value_or(look.size));
    icon->setPropType(static_cast<PropertyTypeEnum>(reward.object));
    // A property shows its count only with `Shown`, an item also with `ItemsOnly`; `Hidden` leaves
    // it off both.
    if (look.count == RewardCount::Shown) icon->setNum(static_cast<int>(reward.count));
    // A property needs both settings: `propertyTips` alone does nothing while `tips` is `None`.
    if (look.propertyTips && look.tips != TipsType::None) {
      icon->setTouchEnabled(true);
      icon->setTipsType(look.tips);
    }
    return icon;
  }
  if (reward.type == CommonResourceType::Item) {
    ItemIcon* icon = ItemIcon::create();
    icon->setSize(look.size);
    icon->setCid(static_cast<int>(reward.object));
    if (look.count != RewardCount::Hidden) icon->setNum(static_cast<int>(reward.count));
    if (look.countFontSize) icon->setNumFontSize(*look.countFontSize);
    if (look.tips != TipsType::None) {
      icon->setShowDetail(true);
      icon->setTipsType(look.tips);
    }
    return icon;
  }
  // Callers must check for null before they place the icon. `makeRewardName` returns null for the
  // same types, so an icon and its name are present or absent together.
  return nullptr;
}

lumo::Label* makeRewardName(const PrizeRes& reward, int fontSize) {
  lumo::Label* name = nullptr;
  if (reward.type == CommonResourceType::Property) {
    name = PropLabel::create(static_cast<PropertyTypeEnum>(reward.object));
  } else if (reward.type == CommonResourceType::Item) {
    name = ItemLabel::create(reward.object);
  }
  if (!name) return nullptr;
  name->setFontName("yuanti");
  name->setFontSize(fontSize);
  name->enableOutline(Color::kBlack, 1);
  return name;
}

ResIcon* makeResIcon(const PrizeRes& reward, IconSize size, TipsType tips, bool heroStars) {
  ResIcon* icon = ResIcon::create();
  icon->setResSize(size);
  icon->setResData(reward);
  icon->setTipsType(tips);
  if (heroStars) icon->showStaticHeroStar(true);
  return icon;
}

void showRewardIcons(lumo::Widget* box, const std::vector<PrizeRes>& rewards, IconSize size, TipsType tips,
                     bool heroStars) {
  if (!box) return;
  // Cleared first, so a repeated call does not pile up icons, and an empty list leaves the box
  // empty.
  box->removeAllWidget();
  for (const PrizeRes& reward : rewards) box->addWidget(makeResIcon(reward, size, tips, heroStars));
}

void showRewardBubbles(const std::vector<PrizeRes>& rewards, float delay, std::optional<float> first) {
  for (const PrizeRes& reward : rewards) {
    BubbleView::bubble(reward.type, reward.object, static_cast<int>(reward.count), first.value_or(delay));
    // `first` counts for one bubble only. With a `delay` of 0.5 and a `first` of 0, three rewards
    // pass 0, 0.5 and 0.5.
    first.reset();
  }
}

CommonBoxGetPanel* showRewardPopup(const std::vector<PrizeRes>& rewards) {
  CommonBoxGetPanel* popup = CommonBoxGetPanel::create();
  if (!popup) return nullptr;
  // Loaded before it is shown, because the popup lays out its prizes once, when its band has
  // opened.
  popup->loadData(rewards);
  // The caller gets the popup only if the panel was shown, so a null result covers both a failed
  // creation and a refused opening.
  return ViewMgr::getInstance()->showPanel(popup) ? popup : nullptr;
}

}  // namespace velmora
