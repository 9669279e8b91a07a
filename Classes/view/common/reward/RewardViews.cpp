#include "Classes/view/common/reward/RewardViews.h"

#include "Classes/app/ViewMgr.h"
#include "Classes/view/common/popup/BubbleView.h"
#include "Classes/view/common/reward/CommonBoxGetPanel.h"
#include "Classes/view/common/widget/icon/ResIcon.h"

namespace velmora {

void showRewardIcons(lumo::Widget* box, const std::vector<PrizeRes>& rewards, IconSize size, TipsType tips) {
  if (!box) return;
  box->removeAllWidget();
  for (const PrizeRes& reward : rewards) {
    ResIcon* icon = ResIcon::create();
    icon->setResSize(size);
    icon->setResData(reward);
    icon->setTipsType(tips);
    box->addWidget(icon);
  }
}

void showRewardBubbles(const std::vector<PrizeRes>& rewards, float delay, std::optional<float> first) {
  for (const PrizeRes& reward : rewards) {
    BubbleView::bubble(reward.type, reward.object, static_cast<int>(reward.count), first.value_or(delay));
    first.reset();
  }
}

CommonBoxGetPanel* showRewardPopup(const std::vector<PrizeRes>& rewards) {
  CommonBoxGetPanel* popup = CommonBoxGetPanel::create();
  if (!popup) return nullptr;
  popup->loadData(rewards);
  return ViewMgr::getInstance()->showPanel(popup) ? popup : nullptr;
}

}  // namespace velmora
