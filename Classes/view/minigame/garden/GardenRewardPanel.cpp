/*
 * Shows one reward box of the garden and lets the player claim it. The box's state is worked out
 * once in init, from its table row and the operations() model, and decides whether the single
 * button claims or closes. A claim only sends the request; the server's reply leads to claimed(),
 * which shows the winnings and ends this popup.
 */
#include "Classes/view/minigame/garden/GardenRewardPanel.h"

#include "Classes/app/Sound.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/comm/requests/Operation.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/DailyRecords.h"
#include "Classes/model/dataInfo/daily/OperationInfo.h"
#include "Classes/model/rules/Rewards.h"
#include "Classes/view/common/reward/CommonBoxGetPanel.h"
#include "Classes/view/common/reward/RewardViews.h"
#include "Classes/view/common/widget/button/ArtFontBtn.h"

namespace velmora {
namespace {

/// Up to three rewards take a quarter of the list's width each; more take all of it.
constexpr size_t kRewardsAcross = 4;

std::string boxText(const char* key) { return Lang::get("view", "operation", "garden", key); }

}  // namespace

bool GardenRewardPanel::init(int box) {
  box_ = box;
  const auto* row = cfgRow<CheckinGardenrewardCfg>(box_);
  // The row is checked before the layout is loaded, so an unknown box id fails init and create
  // gives null, which callers have to check.
  if (!row || !initPopup("garden/garden_reward.xml")) return false;

  showRewards(row->getReward());

  const bool taken = operations().isGardenBoxReceived(box_);
  setShown("box_collected", taken);
  setShown("btn_operation", true);
  auto* button = find<ArtFontBtn>("btn_operation");
  // The count may reach the points exactly: with a box at 15 points, 14 finished tasks show the
  // tip with the 15 needed, and 15 offer the claim.
  const bool reachable = std::cmp_greater_equal(operations().getGardenTaskCollectedNum(), row->getPoint());
  if (!taken && !reachable) {
    setShown("label_get_tips", true);
    setText("label_get_tips", formatText(boxText("get_tips"), row->getPoint()));
  } else if (!taken) {
    setShown("label_get_tips", false);
  }
  if (button) {
    const bool offersClaim = !taken && reachable;
    button->setBtnType(offersClaim ? ArtFontBtn::BtnType::Orange : ArtFontBtn::BtnType::Blue);
    button->setText(boxText(offersClaim ? "get" : "close"));
    if (offersClaim) {
      // The popup stays open after this click, until the reply arrives.
      onClick("btn_operation", [id = static_cast<uint32_t>(box_)] { requests::takeGardenReward(id); });
    } else {
      onClick("btn_operation", [this] { hide(); });
    }
  }
  onReply(eMessageOperation_GetGardenReward_C, [this](CommData&) { claimed(); });
  return true;
}

void GardenRewardPanel::showRewards(const std::vector<std::vector<int>>& rewards) {
  auto* list = find("prize_list");
  if (!list) return;
  // An empty list, or one of four rewards or more, keeps the width given in the layout.
  if (!rewards.empty() && rewards.size() < kRewardsAcross) {
    const size_t percent = rewards.size() * 100 / kRewardsAcross;  // 25, 50 or 75
    list->setPercentWidth(static_cast<float>(percent));
  }
  showRewardIcons(list, rules::rewardsOf(rewards), IconSize::Medium, TipsType::Intro);
}

void GardenRewardPanel::claimed() {
  // The winnings are read from the table row, not from the reply. The sound and the closing below
  // do not depend on that popup being made.
  if (const auto* row = cfgRow<CheckinGardenrewardCfg>(box_)) {
    if (CommonBoxGetPanel* result = CommonBoxGetPanel::create()) {
      result->loadData(rules::rewardsOf(row->getReward()));
      ViewMgr::getInstance()->showPanel(result);
    }
  }
  Sound::getInstance()->playEffect(CfgMgr::getInstance()->getSoundOptionSound("award"), 1.0f, 0.0f);
  onHideComplete();
}

}  // namespace velmora
