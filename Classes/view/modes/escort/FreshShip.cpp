/*
 * Drives the panel on which a cargo is improved, inspired and given a helper before it sets out.
 * The buttons send requests or open dialogs, and the reply and notice handlers then redraw from
 * the escort model, mostly through load(). The panel starts hidden and appears with the first
 * load(), which onEnter() puts off while the data of a chosen helper is still to be fetched.
 * shownQuality_ keeps the quality drawn last, so that playAnim() can tell a rise from a refresh
 * without one.
 */
#include "Classes/view/modes/escort/FreshShip.h"

#include <utility>

#include "Classes/app/ViewMgr.h"
#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/base/util/Guarded.h"
#include "Classes/base/util/Numbers.h"
#include "Classes/comm/requests/Escort.h"
#include "Classes/comm/requests/Role.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ModeRecords.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/model/dataInfo/modes/EscortInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/dataInfo/social/FriendsInfo.h"
#include "Classes/model/rules/ActivityRules.h"
#include "Classes/model/rules/Options.h"
#include "Classes/model/vo/role/RoleDetailVO.h"
#include "Classes/model/vo/role/RoleStatusVO.h"
#include "Classes/view/common/QualityColors.h"
#include "Classes/view/common/popup/BuyMgr.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/reward/PrizeList.h"
#include "Classes/view/common/screen/WealthLayer.h"
#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/modes/escort/EscortParts.h"
#include "Classes/view/modes/escort/FriendList.h"
#include "engine/core/Services.h"
#include "escort.pb.h"
#include "lumo/lxml/WidgetHelper.h"
#include "lumo/widget/Button.h"
#include "lumo/widget/Image.h"

namespace velmora {
namespace {

// Qualities count from 1, so the number of cells is also the highest quality. The two constants
// have to change together: init() builds cells for 1 to kQualities, refresh() stops at
// kTopQuality, and a quality without a cell would play no result.
constexpr uint32_t kQualities = 5;
constexpr uint32_t kTopQuality = 5;

std::string escortText(const char* group, const char* key) { return Lang::get("view", "escort", group, key); }

}  // namespace

bool FreshShip::init() {
  if (!initFramedBody(Lang::get("view", "title", "label", "escort"), layout_, "escort/ship.xml")) return false;
  setBgSrc("escort/bg.jpg");
  // Refreshes and inspires are paid in diamonds: the bar shows what the player has.
  WealthLayer::addTo(this, WealthLayer::kCoin | WealthLayer::kCash);
  lumo::Widget* root = layout_.getRoot();
  // Hidden until load() shows it, so that the unfilled layout is not seen while onEnter() waits
  // for a role status.
  root->setVisible(false);

  if (lumo::Widget* row = layout_.find("ship_list")) {
    row->removeAllWidget();
    for (uint32_t quality = 1; quality <= kQualities; ++quality) {
      FreshShipCell* cell = FreshShipCell::create(static_cast<int>(quality));
      if (!cell) return false;
      // A later refresh may have moved on while this cell's result played: the cargo decides what is selected.
      cell->cellFunc = [this] {
        selectCargo();
        updateTime();
        updatePrize();
      };
      row->addWidget(cell);
      // The order matters: quality q must land at index q - 1, where cellOf() looks for it.
      cells_.emplace_back(cell);
    }
  }
  layout_.onClick("btn_friend", [this] { openFriendList(); });
  layout_.onClick("btn_friend_head", [this] { openFriendList(); });
  layout_.onClick("btn_escort", [] { requests::startEscort(); });
  layout_.onClick("btn_fresh", [this] { refresh(); });
  layout_.onClick("btn_inspire", [this] { inspire(); });

  // The reply may concern another role. Checking for the helper's status also prevents a loop:
  // load() runs updateFriend(), which asks again when it finds no data, and that reply would come
  // back here.
  onReply(eMessageRole_QueryRoleStatus_C, [this](CommData&) {
    if (getHelperStatus()) load();
  });
  onNotice(eMessageEscort_GetCargoInfo_S, [this](CommData&) { load(); });
  onNotice(eMessageEscort_ChooseFriend_S, [this](CommData&) { load(); });
  onReply(eMessageEscort_RefreshCargo_C, [this](CommData&) { playAnim(); });
  onReply(eMessageEscort_StartEscort_C, [this](CommData&) { hide(); });
  onReply(eMessageEscort_Inspire_C, [this](CommData&) { updateBuff(true); });
  // Shortages of money have been told by the buy dialog before; a failed inspire is paid all the same.
  const auto refused = [this](CommData& data) {
    // A failed inspire is counted in the model, redraws the buff text without the glow and still
    // goes on to the toast. The two money codes skip the toast.
    const uint32_t code = data.getErrorCode();
    if (code == msg::escort::eErrorcodeEscort_InspireFailed) {
      escort().addSpireTimes();
      updateBuff(false);
    }
    if (code != msg::escort::eErrorcodeEscort_InspireMoneyNotEnough &&
        code != msg::escort::eErrorcodeEscort_MoneyNotEnough)
      toastIfRefused(&data);
  };
  onRefusal(eMessageEscort_RefreshCargo_C, refused);
  onRefusal(eMessageEscort_StartEscort_C, refused);
  onRefusal(eMessageEscort_Inspire_C, refused);
  return true;
}

void FreshShip::onEnter() {
  BasePanel::onEnter();
  // With no helper chosen there is nothing to wait for, and the panel is drawn at once.
  if (getHelperInfo()) {
    load();
  } else {
    requests::queryRoleStatus(escort().getHelper());  // the reply draws the panel
  }
}

// A helper id of 0 means that none is chosen. Null therefore stands both for no helper and for one
// whose status is not in the search list; getHelperInfo() tells the two apart.
const RoleStatusVO* FreshShip::getHelperStatus() const {
  const uint64_t helper = escort().getHelper();
  if (helper == 0) return nullptr;
  for (const RoleStatusVO* status : friends().getSearchList()) {
    if (status->getRoleID() == helper) return status;
  }
  return nullptr;
}

// A chosen helper needs both his entry in the escort model and his role status here, although
// updateFriend() can draw his head from either one.
bool FreshShip::getHelperInfo() const {
  const uint64_t helper = escort().getHelper();
  return helper == 0 || (escort().findHelperInfo(helper) && getHelperStatus());
}

void FreshShip::sureBuy() { requests::inspireEscort(); }

// Quality 3 gives the cell at index 2. Quality 0 and qualities beyond the last cell give null, so
// callers must check; the lower bound also keeps the unsigned subtraction from wrapping.
FreshShipCell* FreshShip::cellOf(uint32_t quality) const {
  return quality >= 1 && quality <= cells_.size() ? cells_.at(quality - 1) : nullptr;
}

void FreshShip::load() {
  if (lumo::Widget* root = layout_.getRoot()) root->setVisible(true);
  shownQuality_ = escort().getQuality();
  selectCargo();
  updatePrize();
  updateTime();
  updateBuff(false);
  updateFriend();
  updateCost();
  // Cells above the cargo's quality are grey: at quality 3, cells 4 and 5 are grey and 1 to 3 keep
  // their colours. shownQuality_ must be set before this loop.
  for (FreshShipCell* cell : cells_) cell->updateGray(std::cmp_greater(cell->getQuality(), shownQuality_));
}

void FreshShip::selectCargo() {
  for (FreshShipCell* cell : cells_) cell->setSelected(std::cmp_equal(cell->getQuality(), escort().getQuality()));
}

void FreshShip::updatePrize() {
  // The row depends on the player's level as well as the quality. Without a row an empty list is
  // passed on, so the call is made in either case.
  const EscortRewardCfg* row = escort().getPrizeByLv(player().getLv(), escort().getQuality());
  escortparts::showPrizes(layout_.find("hbox_prize"), row ? row->getRewardall() : escortparts::PrizeTriples{});
}

void FreshShip::updateTime() {
  layout_.setText("escort_time",
                  formatText(escortText("label", "escort_time"), escort().getEscortTime(escort().getQuality())));
}

void FreshShip::updateBuff(bool play) {
  // The glow marks a successful inspire. load() and a failed inspire pass false and change the
  // text alone.
  if (play) {
    if (auto* glow = layout_.find<Armature>("arm_inspire")) {
      glow->setVisible(true);
      glow->play("ValueChange");
    }
  }
  layout_.setText("text_inspire", escort().getBuffDesc());
}

void FreshShip::updateFriend() {
  layout_.setShown("btn_friend", true);
  const uint64_t helper = escort().getHelper();
  layout_.setShown("btn_friend_head", helper != 0);
  if (helper == 0) return;
  uint32_t leader = 0;
  // The escort model's entry comes first, then the role status. With neither, the status is
  // requested and the head picture stays as it was until the reply runs load().
  if (const auto entry = escort().findHelperInfo(helper)) {
    leader = entry->getInfo()->getLeaderID();
  } else if (const RoleStatusVO* status = getHelperStatus()) {
    leader = status->getLeaderID();
  } else {
    requests::queryRoleStatus(helper);
    return;
  }
  auto* button = layout_.find<lumo::Button>("btn_friend_head");
  lumo::Image* head = button ? lumo::WidgetHelper::find<lumo::Image>(button->getUpState(), "head_icon") : nullptr;
  if (!head) return;
  const RoleCfg* row = cfgRow<RoleCfg>(static_cast<int>(leader));
  head->setSource(row ? "res/" + row->getRole_anger_icon() : std::string("escort/head_empty.png"));
}

void FreshShip::updateCost() {
  const int cost = escort().getFreshMoney();
  // A cost of 0 means a free refresh: the free count replaces the price, so one of the two boxes
  // is visible at a time.
  layout_.setShown("hbox_free", cost == 0);
  layout_.setShown("hbox_cost", cost != 0);
  if (cost != 0) {
    layout_.setText("cost_money", cost);
    layout_.setTextColor("cost_money", getColorWithBool(std::cmp_greater_equal(player().getMoney(), cost)));
  } else {
    layout_.setText("free_times", rules::remaining(escort().getRefreshTimes(), rules::optionInt("escortfreerefresh")));
  }
}

void FreshShip::openFriendList() {
  FriendList* list = ViewMgr::getInstance()->open<FriendList>(FriendList::kEscortHelper);
  if (!list) return;
  list->type_ = FriendList::kEscortHelper;
  // The callback captures nothing of this panel, so it does not depend on the panel's lifetime.
  list->setCallFunc([](uint64_t friendId) { requests::chooseEscortHelper(friendId); });
}

void FreshShip::refresh() {
  const int cost = escort().getFreshMoney();
  // Having exactly the cost is enough: a cost of 50 passes with 50 in hand and opens the buy
  // dialog with 49.
  if (std::cmp_greater(cost, player().getMoney())) {
    BuyMgr::getInstance()->Buy(BuyMgr::BuyType::MoneyShort, Lang::get("view", "buy", "label", "extra"), {}, nullptr);
    return;
  }
  if (escort().getQuality() < kTopQuality) {
    requests::refreshCargo();
  } else {
    ToastView::Toast(escortText("tips", "isTop"));
  }
}

void FreshShip::inspire() {
  if (std::cmp_less(escort().getBuffLevel(), rules::escortInspireLimit())) {
    int used = 0;
    // The call returns the price and also fills in the used count, so it has to run before the
    // dialog is given both. The request itself goes out from the dialog's callback, through
    // sureBuy().
    const int cost = escort().getBuffCostMoney(used);
    BuyMgr::getInstance()->Buy(BuyMgr::BuyType::Buy, Lang::get("view", "buy", "label", "buy_strength_title"),
                               formatText(Lang::get("view", "buy", "tips", "buy_escort_buff"), cost),
                               guarded(this, [this] { sureBuy(); }), static_cast<uint32_t>(cost),
                               BuyMgr::TimesType::Used, static_cast<uint32_t>(used), 0);
    return;
  }
  ToastView::Toast(escortText("tips", "spireLimit"));
}

void FreshShip::playAnim() {
  for (FreshShipCell* cell : cells_) cell->setSelected(false);
  const uint32_t quality = escort().getQuality();
  if (FreshShipCell* cell = cellOf(quality)) {
    // Must run before load(), which overwrites the old quality. Going from 2 to 3 plays Rose;
    // staying at 3, or falling below it, plays Stayed.
    cell->playAnimature(shownQuality_ >= quality ? FreshShipCell::PlayType::Stayed : FreshShipCell::PlayType::Rose);
  }
  shownQuality_ = quality;
  load();
}

}  // namespace velmora
