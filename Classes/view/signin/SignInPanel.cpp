/*
 * Draws the month's sign-in days and the gifts for total days, and sends the sign-in request. Both
 * classes read their state from the operations model at each redraw; a cell keeps just its
 * position, two flags and its effects. The replies handled here lead back to SignInPanel::load,
 * which refreshes the grid, then the count and the gift slots. A click on a cell acts on the flags
 * that its last load left. For a gift, the panel remembers slot and cycle when the popup opens,
 * because the claimed rewards are later looked up from them.
 */
#include "Classes/view/signin/SignInPanel.h"

#include <algorithm>
#include <string>

#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/base/util/TimeUtil.h"
#include "Classes/comm/CommData.h"
#include "Classes/comm/requests/Operation.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/CfgUtil.h"
#include "Classes/config/records/DailyRecords.h"
#include "Classes/model/dataInfo/daily/OperationInfo.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/view/common/Placement.h"
#include "Classes/view/common/popup/AlertView.h"
#include "Classes/view/common/popup/BubbleView.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/common/widget/icon/ItemIcon.h"
#include "Classes/view/common/widget/icon/PropIcon.h"
#include "Classes/view/signin/SignInPopups.h"
#include "lumo/util/TimeUtil.h"
#include "lumo/widget/GridView.h"
#include "lumo/widget/ImageButton.h"
#include "lumo/widget/ProgressTimer.h"

namespace velmora {
namespace {

constexpr unsigned kGiftSlots = 4;
constexpr unsigned kArrowRows = 3;
constexpr float kEffectPlace = 60;
constexpr engine::Color kBright{255, 255, 255};
constexpr engine::Color kDimmed{125, 125, 125};
/// A day's reward: type, id, count and a flag for a fine one.
constexpr size_t kDayRewardLength = 4;

std::string signInText(std::string_view key) { return Lang::get("view", "signin", "tips", key); }

/// The VIP level a double day asks for; 0 on an ordinary day.
int doubleLevelOf(const CheckinSigninCfg& row) {
  // A list such as {3, 2} gives level 3; a list with fewer than two entries counts as an ordinary
  // day and gives 0.
  const std::vector<int>& vip = row.getVip();
  return vip.size() >= 2 ? vip.front() : 0;
}

// The pointer is taken by reference so that the first call can fill in the cell's member. Later
// calls reuse that child, so the source matters on the first call alone.
Armature* effectOn(Node& cell, Armature*& effect, const char* source) {
  if (!effect) {
    effect = Armature::create(source, false);
    effect->setPosition({kEffectPlace, kEffectPlace});
    cell.addChild(effect);
  }
  effect->setVisible(true);
  return effect;
}

void hideEffect(Armature* effect) {
  if (effect) effect->setVisible(false);
}

}  // namespace

// The day cell.

bool SignInCell::init() { return initWithLxml("operation/signin/prize_cell.xml"); }

const CheckinSigninCfg* SignInCell::row() const { return rules::elementOr(operations().getMonthList(), index_); }

void SignInCell::load(unsigned index) {
  index_ = index;
  // Cleared before the early return, so a reused cell whose position has no day cannot keep the
  // right to sign in from the day it showed before.
  canSign_ = vipShort_ = false;
  hideEffect(signEffect_);
  hideEffect(importantEffect_);
  const CheckinSigninCfg* day = row();
  if (!day) return;

  const std::vector<int> reward = CfgUtil::readIntList(day->getReward());
  // The fourth entry is the flag: a value other than 0 starts the effect, and a shorter list
  // starts none.
  if (reward.size() >= kDayRewardLength && reward[3] != 0) {
    effectOn(*this, importantEffect_, "ui_effect/importantIcon/data.xml")->play("ImportantIcon", -1, -1);
  }
  const int today = operations().getTodayIndex();
  const int at = static_cast<int>(index);
  // Today is drawn after the fine-reward effect has started, because playAnim, reached through
  // updateToday, hides that effect in favour of the sign-in one.
  if (at == today) {
    updateToday();
  } else {
    setSelected(false);
  }
  // With today at 6, positions 0 to 5 are dimmed and marked, and those from 7 on are lit and
  // unmarked. Position 6 meets neither test, as updateToday has already drawn it.
  if (at < today) {
    dim();
    setShown("img_mark", true);
  } else if (at > today) {
    light();
    setShown("img_mark", false);
  }
  updateUI();
}

void SignInCell::setSelected(bool selected) { setShown("img_selected", selected); }

// Today ends in one of three states. Not yet signed, or signed with a double share open and the
// VIP level high enough: canSign_ is set. Signed with the share open but the level too low:
// vipShort_ is set and the cell is dimmed. Signed with no share open: dimmed with both flags
// clear, so a click describes the reward. The two flags are never set together.
void SignInCell::updateToday() {
  setSelected(true);
  int level = 0;
  const bool doubleDay = operations().isHasDoubleSignIn(level);
  const bool doubleOpen = doubleDay && operations().getSignInVO()->getDoublestate() == 0;
  if (operations().isTodaySignIn() && !(doubleOpen && operations().isEnoughDoubleSignIn())) {
    vipShort_ = doubleOpen;
    if (!vipShort_) hideEffect(signEffect_);
    dim();
    setShown("img_mark", true);
    return;
  }
  playAnim(true);
  light();
  canSign_ = true;
  setShown("img_mark", false);
}

// Colours the direct children of the layout's root. Dimming spares the mark, which keeps its own
// colour on a dark cell; lighting spares nothing, so every child is restored.
void SignInCell::paint(engine::Color color, bool sparesMark) {
  lumo::Widget* root = getUIReader()->getRootWidget();
  if (!root) return;
  for (lumo::Widget* child : root->getWidgetChildren()) {
    if (!sparesMark || child->getId() != "img_mark") child->setColor(color);
  }
}

void SignInCell::dim() { paint(kDimmed, true); }

void SignInCell::light() { paint(kBright, false); }

void SignInCell::playAnim(bool on) {
  hideEffect(signEffect_);
  if (!on) return;
  effectOn(*this, signEffect_, "ui_effect/signIn/data.xml")->play("PrizeSelected", -1, -1);
  hideEffect(importantEffect_);
}

void SignInCell::updateUI() {
  const CheckinSigninCfg* day = row();
  if (!day) return;
  const int level = doubleLevelOf(*day);
  // Level 3 shows V3.png. Level 0 hides the whole box, so a picture left from an earlier day does
  // not show.
  setShown("box_vip", level >= 1);
  if (level >= 1) setImage("img_vip", formatText("operation/signin/V%d.png", level));

  const std::vector<int> reward = CfgUtil::readIntList(day->getReward());
  if (reward.size() < kDayRewardLength) return;
  const auto type = static_cast<CommonResourceType>(reward[0]);
  if (type == CommonResourceType::Item) {
    setShown("item_icon", true);
    setShown("prop_icon", false);
    if (auto* icon = find<ItemIcon>("item_icon")) {
      icon->setCid(reward[1]);
      icon->setNumSwitch(true);
    }
  } else if (type == CommonResourceType::Property) {
    setShown("item_icon", false);
    setShown("prop_icon", true);
    if (auto* icon = find<PropIcon>("prop_icon")) {
      icon->setPropType(static_cast<PropertyTypeEnum>(reward[1]));
      icon->setEnabled(true);
    }
  }
  setText("label_num", reward[2]);
}

void SignInCell::onClick() {
  const CheckinSigninCfg* day = row();
  if (!day) return;
  if (canSign_) {
    operations().updateDouble();
    requests::signIn();
  } else if (vipShort_) {
    AlertView::Alert(formatText(signInText("upgradeVip"), doubleLevelOf(*day)), 1, true,
                     [](int) { ToastView::Toast(Lang::get("view", "buy", "tips", "notOpenPay"), 1.0f); });
  } else if (SignObjDesc* popup = SignObjDesc::create()) {
    popup->load(CfgUtil::readIntList(day->getReward()), index_);
    popup->show();
  }
}

// The panel.

bool SignInPanel::init() {
  if (!initPopup("operation/signin/signin.xml", {.maskOpacity = 150})) return false;
  // The title rides on the frame's top edge and the close button on its corner.
  fitToWindow({40, 60});

  grid_ = GridBinder(*this, "hero_gridview");
  lumo::GridView* grid = grid_.get();
  if (!grid) return false;
  grid->setScrollDirection(lumo::ScrollDirection::Vertical);
  grid->setVSpacing(4);
  grid->setHSpacing(4);
  grid->setSorptionMode(true);
  grid_
      .cells<SignInCell>([] { return operations().getMonthList().size(); },
                         [](SignInCell& cell, unsigned i) { cell.load(i); })
      .rowIds([](unsigned day) { return day; })  // the month's days keep their places
      .arrows("btn_arrow_up", "btn_arrow_down", kArrowRows);

  // Button names count from 1 and slots from 0, so slot 0 belongs to btn_1. The slot is captured
  // by value, since the loop variable is gone by the time of a click.
  for (unsigned slot = 0; slot < kGiftSlots; ++slot) {
    onClick(formatText("btn_%d", slot + 1), [this, slot] { handlerButtonPrize(slot); });
  }

  onReply(eMessageOperation_Signin_C, [this](CommData&) { showSignedIn(); });
  onReply(eMessageOperation_QuerySigninInfo_C, [this](CommData&) { load(); });
  // Either may raise the VIP level, which opens a double share.
  onReply(eMessageRole_RoleDetail_S, [this](CommData&) { load(); });
  onReply(eMessageRole_PropChange_S, [this](CommData&) { load(); });
  onReply(eMessageOperation_GetTotalSigninReward_C, [this](CommData&) {
    load();
    showClaimedGift();
  });
  return true;
}

// Loads on each entry and not in init, so a panel that returns to the screen shows the current
// state.
void SignInPanel::onEnter() {
  ViewPanel::onEnter();
  load();
}

void SignInPanel::load() {
  // The month of today, which a day change with the panel open may have turned.
  int year = 0;
  int month = 0;
  int day = 0;
  TimeUtil::getTimeWithDate(static_cast<int64_t>(lumo::TimeUtil::getTimestamp()), year, month, day);
  setText("label_title", formatText(signInText("title"), month));
  grid_.fresh();
  setText("label_days", operations().getSignInVO()->getSignindays());
  updateTotalSingIn();
}

void SignInPanel::updateTotalSingIn() {
  if (auto* progress = find<lumo::ProgressTimer>("total_days_progress")) {
    progress->setPercentage(static_cast<float>(operations().getTotalSignPercent()), 0);
  }
  const auto& gifts = operations().getTotalList();
  for (unsigned i = 0; i < kGiftSlots; ++i) {
    const std::string n = std::to_string(i + 1);
    const CheckinTotalsigninCfg* gift = rules::elementOr(gifts, i);
    // A slot with no gift behind it shows nothing and cannot be opened.
    setShown("btn_" + n, gift != nullptr);
    setShown("text_tips_" + n, gift != nullptr);
    auto* anim = find<Armature>("anim_" + n);
    if (!gift) {
      if (anim) anim->setVisible(false);
      continue;
    }
    setText("text_tips_" + n, formatText(signInText("total_sign_desc"), gift->getDays()));
    const bool received = operations().hasRecevied(static_cast<int>(i));
    const bool claimable = operations().canRecevied(static_cast<int>(i));
    // The animation marks a gift that can be claimed and has not been. Otherwise it is stopped as
    // well as hidden, so it does not run unseen.
    if (anim) {
      anim->setVisible(claimable && !received);
      if (claimable && !received) {
        anim->play("Prize");
      } else {
        anim->stop();
      }
    }
    if (auto* button = find<lumo::ImageButton>("btn_" + n)) {
      button->setSrc(received ? "operation/comm/gift_bag_open.png" : "operation/comm/gift_bag.png");
    }
  }
}

void SignInPanel::handlerButtonPrize(unsigned index) {
  if (!rules::elementOr(operations().getTotalList(), index)) return;
  SignInPrize* popup = SignInPrize::create();
  if (!popup) return;
  popup->show();
  popup->load(index);
  // Kept for showClaimedGift, which runs when the claim's reply arrives. The cycle is taken as the
  // popup opens, before a claim can move the model on to another one.
  giftCycle_ = operations().getTotalSignInVO()->getGroups();
  giftIndex_ = index;
}

void SignInPanel::showClaimedGift() {
  // The reply may have begun the next cycle, so the gift is looked up in the cycle in which it was opened.
  int highest = 1;
  // The search starts from 1, so the remainder below never divides by zero, even with no rows.
  for (const CheckinTotalsigninCfg* row : cfgRows<CheckinTotalsigninCfg>())
    highest = std::max(highest, row->getGroup());
  // Groups count from 1 and repeat in turn: with 3 groups, cycle 2 gives 2 % 3 + 1 = 3, and cycle
  // 3 gives 3 % 3 + 1 = 1.
  const auto gifts = rules::rowsWhere(&CheckinTotalsigninCfg::getGroup,
                                      static_cast<int>(giftCycle_ % static_cast<uint32_t>(highest)) + 1,
                                      cfgRows<CheckinTotalsigninCfg>());
  const CheckinTotalsigninCfg* gift = rules::elementOr(gifts, giftIndex_);
  SignInPrizeResult* result = SignInPrizeResult::create();
  if (!result) return;
  // A gift that is not found gives an empty list, and the popup is shown all the same.
  result->loadData(gift ? CfgUtil::readIntList2(gift->getReward()) : std::vector<std::vector<int>>{});
  result->show();
}

void SignInPanel::showSignedIn() {
  load();
  const CheckinSigninCfg* day = operations().getTodaySignCfg();
  const std::vector<int> reward = day ? CfgUtil::readIntList(day->getReward()) : std::vector<int>{};
  if (reward.size() < 3) return;
  // SignInCell::updateUI casts the same entry to CommonResourceType, so the two enumerations must
  // agree on the types used in rewards.
  const auto type = static_cast<BubbleInfo::Type>(reward[0]);
  const auto id = static_cast<uint32_t>(reward[1]);
  BubbleView::bubble(type, id, reward[2], 0.4f, 2.0f, "");
  // Doubling appears as a second bubble, not as a larger number: a count of 50 floats up as 50
  // twice.
  if (operations().getIsDouble()) BubbleView::bubble(type, id, reward[2], 0.4f, 2.0f, "");
}

}  // namespace velmora
