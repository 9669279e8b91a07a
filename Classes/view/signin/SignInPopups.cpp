/*
 * Shows what a gift for total days holds and lets the player claim it, shows the claimed rewards,
 * and describes a single day's reward. SignInPrize and SignObjDesc draw at once what load gives
 * them, while SignInPrizeResult keeps its prizes until showData lays them out. A claim passes
 * through two popups: SignInPrize sends the request and closes, and SignInPanel opens the result
 * once the reply is in.
 */
#include "Classes/view/signin/SignInPopups.h"

#include <string>

#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/comm/requests/Operation.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/CfgUtil.h"
#include "Classes/config/records/DailyRecords.h"
#include "Classes/config/records/ItemRecords.h"
#include "Classes/model/dataInfo/daily/OperationInfo.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/model/rules/Rewards.h"
#include "Classes/view/common/QualityColors.h"
#include "Classes/view/common/reward/PrizeList.h"
#include "Classes/view/common/reward/PrizeTitle.h"
#include "Classes/view/common/reward/RewardViews.h"
#include "Classes/view/common/widget/icon/ItemIcon.h"
#include "Classes/view/common/widget/icon/PropIcon.h"
#include "lumo/widget/Box.h"
#include "lumo/widget/HBox.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/Label.h"

namespace velmora {
namespace {

std::string signInTip(std::string_view key) { return Lang::get("view", "signin", "tips", key); }

constexpr size_t kPrizesInRow = 4;
// A property's name is coloured by this fixed quality, where an item's colour comes from its own
// row.
constexpr int kPropertyNameQuality = 4;
constexpr int kTreasureType = 7;

}  // namespace

// The gift for days signed in total.

bool SignInPrize::init() {
  if (!initFramed("operation/signin/prize.xml")) return false;
  onClick("btn_get", [this] { claim(); });
  onClick("btn_close2", [this] { hide(); });
  return true;
}

void SignInPrize::load(unsigned index) {
  index_ = index;
  const CheckinTotalsigninCfg* gift = rules::elementOr(operations().getTotalList(), index);
  const bool received = operations().hasRecevied(static_cast<int>(index));
  const bool claimable = operations().canRecevied(static_cast<int>(index));
  // Kept because the claim is sent by day count, so load must run before the button is used.
  days_ = gift ? gift->getDays() : 0;

  // A gift out of reach shows the close button and the days it needs. One within reach shows the
  // claim button, which can be used until the gift is received; after that the received mark
  // appears and the button is disabled.
  setShown("img_received", claimable && received);
  setShown("btn_get", claimable);
  setUsable("btn_get", claimable && !received);
  setShown("btn_close2", !claimable);
  setShown("prize_desc", !claimable);
  if (!claimable) setText("prize_desc", formatText(signInTip("prize_desc"), days_));

  lumo::Widget* list = find("pListView");
  if (!list || !gift) return;
  const std::vector<std::vector<int>> prizes = CfgUtil::readIntList2(gift->getReward());
  // A shorter list is narrowed, which centres it.
  if (!prizes.empty() && prizes.size() < kPrizesInRow) {
    // Three prizes give 100 * 3 / 4 = 75 percent; four or more leave the width alone.
    list->setPercentWidth(100.f * static_cast<float>(prizes.size()) / kPrizesInRow);
  }
  showRewardIcons(list, rules::rewardsOf(prizes), IconSize::Large, TipsType::Intro, true);
}

void SignInPrize::claim() {
  // Asks by number of days, not by slot, and closes without waiting for the reply.
  requests::takeTotalSignInReward(days_);
  hide();
}

// The claimed gift.

bool SignInPrizeResult::init() {
  return CommonResult::init("art_label/congratulations.png", 260, 0, ExitType::Button, 0, true);
}

void SignInPrizeResult::showData(lumo::Box* box) {
  if (!box) return;
  const engine::Size size = box->getContentSize();

  addPrizeHeading(*box, signInTip("prize_title"), kFlowersOut);

  // Full width with middle alignment centres the prizes in the row, however few there are.
  auto* row = lumo::HBox::create();
  row->setPercentWidth(100);
  row->setHAlign(lumo::HAlign::Middle);
  row->setGap(50);
  row->setPosition({size.width * 0.5f, 120});
  box->addChild(row);
  PrizeList* prizes = PrizeList::create(96, true, false, PrizeList::Direction::Horizontal);
  prizes->ignoreAnchorPointForPosition(true);
  prizes->setData(prizes_);
  row->addWidget(prizes);
}

// A day's reward.

bool SignObjDesc::init() {
  return initPopup("operation/signin/obj_detail.xml", {.maskOpacity = 0, .closeOutside = true, .effect = Effect::None});
}

void SignObjDesc::load(const std::vector<int>& reward, unsigned index) {
  // Both pictures start hidden, so a type that is neither property nor item shows none, with an
  // empty name and description.
  setShown("item_icon", false);
  setShown("prop_icon", false);
  std::string name;
  std::string desc;
  engine::Color colour{0, 0, 0, 0};
  // Entries missing from a short list read as 0, so nothing is indexed past its end.
  const int type = reward.empty() ? 0 : reward[0];
  const int id = reward.size() >= 2 ? reward[1] : 0;
  if (type == static_cast<int>(CommonResourceType::Property)) {
    setShown("prop_icon", true);
    if (auto* icon = find<PropIcon>("prop_icon")) icon->setPropType(static_cast<PropertyTypeEnum>(id));
    colour = getColorWithItemQuality(kPropertyNameQuality);
    if (const PropertyCfg* row = cfgRow<PropertyCfg>(id)) {
      desc = row->getDescription();
      name = row->getName();
    }
    setShown("hbox_hasnum", false);
  } else if (type == static_cast<int>(CommonResourceType::Item)) {
    setShown("item_icon", true);
    if (auto* icon = find<ItemIcon>("item_icon")) icon->setCid(id);
    if (const ItemCfg* row = cfgRow<ItemCfg>(id)) {
      colour = row->getType() == kTreasureType ? getColorWithTreasureItemQuality(row->getQuality())
                                               : getColorWithItemQuality(row->getQuality());
      desc = row->getDesc();
      // Works on the local copy, so the text in the config row stays as it is.
      ItemInfo::replaceDesc(desc, static_cast<uint32_t>(id));
      name = row->getName();
    }
    setShown("hbox_hasnum", true);
    setText("detail_hasNum", bag().getItemNum(static_cast<uint32_t>(id)));
  }
  setText("detail_name", name);
  setTextColor("detail_name", colour);
  setText("detail_desc", desc);
  // Positions count from 0 and days from 1, so index 0 reads as day 1.
  setText("signin_desc", formatText(signInTip("signin_desc"), index + 1));
}

}  // namespace velmora
