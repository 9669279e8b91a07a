/*
 * Runs the friends screen, where three tabs share one grid. Choosing a tab stores it in the
 * friends model, and listLength, showList and the FriendsCell rows read from there which list to
 * draw. When the model wants a newer list, the tab sends a request and leaves the grid hidden
 * until a reply handler from listen draws it. The counters and red dots come from the same model
 * and are refreshed as replies arrive.
 */
#include "Classes/view/social/friends/FriendsPanel.h"

#include "Classes/app/PanelType.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/base/Lang.h"
#include "Classes/base/NotifyMgr.h"
#include "Classes/comm/requests/Social.h"
#include "Classes/model/dataInfo/social/FriendsInfo.h"
#include "Classes/view/common/popup/BubbleView.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/widget/tab/TabMenuGroup.h"
#include "Classes/view/social/friends/FriendsCell.h"
#include "engine/core/Services.h"
#include "social.pb.h"

namespace velmora {
namespace {

using Tab = FriendsInfo::TabMenuType;

/// A friend list older than this is asked for again.
constexpr int kFreshMinutes = 2;
constexpr float kBubbleDelay = 0.4f;
constexpr float kBubbleSeconds = 2.0f;

std::string panelTip(const char* key) { return Lang::get("view", "friends", "tips", key); }

void bubbleText(const std::string& text) {
  BubbleView::bubble(BubbleInfo::Parameters{.text = text}, kBubbleDelay, kBubbleSeconds);
}

// The order has to follow the values of the tab type, because onTabClicked casts the strip's index
// straight to it.
std::vector<std::string> tabTitles() {
  std::vector<std::string> titles;
  for (const char* key : {"tab_friends", "tab_gifts", "tab_new"})
    titles.push_back(Lang::get("view", "friends", "label", key));
  return titles;
}

size_t listLength(Tab tab) {
  const FriendsInfo& model = friends();
  switch (tab) {
    case Tab::Invitations: return model.getInvitationList().size();
    case Tab::Gifts: return model.getGiftList().size();
    case Tab::Friends: return model.getFriendsList().size();
  }
  return 0;
}

}  // namespace

bool FriendsPanel::init() {
  if (!initFramedBody(Lang::get("view", "title", "label", "friends"), body_, "friends/friends.xml")) return false;
  auto* strip = body_.find<TabMenuGroup>("menu_group");
  auto* grid = body_.find<lumo::GridView>("grid_view");
  if (!strip || !grid) return false;

  tabs_ = TabHost(strip);
  tabs_.titles(tabTitles()).onSelect([this](int tab) { onTabClicked(tab); });
  tabs_.light(0);

  body_.onClick("btn_add", [] { ViewMgr::getInstance()->showPanel(PanelType::FriendsAdd, {}); });
  // Wraps a model action for a button: when the action returns false, the model's own tip is
  // shown. The actions capture nothing, so they fit a plain function pointer.
  const auto flow = [](bool (*start)()) {
    return [start] {
      if (!start()) ToastView::Toast(friends().getCommonTips());
    };
  };
  body_.onClick("btn_auto_gift", flow([] { return friends().autoGift(true); }));
  body_.onClick("btn_auto_get", flow([] { return friends().autoGet(true); }));
  body_.onClick("btn_auto_agree", flow([] { return friends().autoConfirm(true, FriendsInfo::ConfirmType::Accept); }));
  body_.onClick("btn_auto_disagree",
                flow([] { return friends().autoConfirm(true, FriendsInfo::ConfirmType::Refuse); }));

  grid->setScrollDirection(lumo::ScrollDirection::Vertical);
  grid->setSorptionMode(true);
  grid_ = GridBinder(grid);

  updateLimits();
  tabs_.select(0);
  listen();
  return true;
}

void FriendsPanel::listen() {
  // For news that can touch more than the open tab: the dots, the counters and the list shown are
  // all done again.
  const auto redrawAll = [this](CommData&) {
    updateRedTips();
    updateLimits();
    showList(false);
  };
  onReply(eMessageSocial_GetRelation_C, redrawAll);
  onReply(eMessageSocial_NewFriend_S, redrawAll);
  onReply(eMessageSocial_RecvInvitation_S, redrawAll);
  onReply(eMessageSocial_GetInvitation_C, [this](CommData&) { showList(false); });
  onReply(eMessageSocial_ConfirmInvitation_C, [this](CommData&) {
    friends().setForcePull(true);
    // This is the answer the row's button stored before it sent the request.
    const bool accepted = friends().getConfirmType() == FriendsInfo::ConfirmType::Accept;
    bubbleText(panelTip(accepted ? "add_succ" : "add_fail"));
    updateLimits();
    showList(true);
  });
  onReply(eMessageSocial_RemoveFriend_C, [this](CommData&) {
    updateLimits();
    showList(true);
  });
  onReply(eMessageSocial_Gift_C, [this](CommData&) {
    // The player may have changed tabs before the reply came. The grid then holds another list, so
    // only the red dots are updated.
    if (friends().getTabMenuType() == Tab::Friends) {
      updateGiftLimit();
      showList(true);
      bubbleText(friends().getFmtStrGiftSuccess());
    }
    updateRedTips();
  });
  onReply(eMessageSocial_DrawStrength_C, [this](CommData&) {
    // Nothing is redrawn or announced here once another tab is open.
    if (friends().getTabMenuType() == Tab::Gifts) {
      updateGetLimit();
      showList(true);
      bubbleText(friends().getFmtStrGetSuccess());
    }
  });
  onReply(eMessageSocial_RecvGift_S, [this](CommData&) { updateRedTips(); });
  // The player menu closes as it asks.
  onRefusal(eMessageSocial_SendInvitation_CS);
}

void FriendsPanel::onTabClicked(int tab) {
  // Invitations is the highest tab value, so this keeps the casts below within the type.
  if (tab < 0 || tab > static_cast<int>(Tab::Invitations)) return;
  FriendsInfo& model = friends();
  // Set before anything is drawn, since the length of the grid and the variant of its rows depend
  // on it.
  model.setTabMenuType(static_cast<Tab>(tab));
  updateRedTips();
  // Hidden at once, or the former tab's rows would stay in view while a request is under way.
  body_.setShown("grid_view", false);
  body_.setShown("text_empty", false);
  body_.setShown("box_new", tab == static_cast<int>(Tab::Invitations));
  body_.setShown("box_get", tab == static_cast<int>(Tab::Gifts));
  body_.setShown("box_friends", tab == static_cast<int>(Tab::Friends));
  switch (static_cast<Tab>(tab)) {
    case Tab::Invitations:
      if (model.isNeedPullInvitationList()) {
        ask([] { return requests::getInvitations(); });
        // The handler of the invitation reply draws the list.
        return;
      }
      break;
    case Tab::Gifts: break;  // made from the friend list held
    case Tab::Friends:
      if (model.isNeedPullFriendsList(kFreshMinutes)) {
        ask([] { return requests::getRelation(); });
        return;  // drawn on the reply
      }
      break;
  }
  showList(false);
}

// Redrawing in place binds the count again too: the grid may still hold the count of another tab, whose list was
// shown before this tab's was asked for.
void FriendsPanel::showList(bool keepPosition) {
  const size_t count = listLength(friends().getTabMenuType());
  body_.setShown("grid_view", count > 0);
  body_.setShown("text_empty", count == 0);
  if (count == 0) return;
  // The count is a copy that does not follow the model. Each row tests its index against the live
  // list, so one that has shrunk since is not read past its end.
  grid_.cells<FriendsCell>([count] { return count; },
                           [](FriendsCell& cell, unsigned index) { cell.updateCell(index); });
  if (keepPosition) {
    grid_.fresh();
  } else {
    grid_.load();
  }
}

void FriendsPanel::updateRedTips() {
  const FriendsInfo& model = friends();
  body_.setShown("red_1", model.isRedTips(Tab::Friends));
  body_.setShown("red_2", model.isRedTips(Tab::Gifts));
  body_.setShown("red_3", model.isRedTips(Tab::Invitations));
}

void FriendsPanel::updateFriendsLimit() { body_.setText("text_friends_num", friends().getFmtStrFriendsLimit()); }
void FriendsPanel::updateGiftLimit() { body_.setText("text_gift_num", friends().getFmtStrGiftLimit()); }
void FriendsPanel::updateGetLimit() { body_.setText("text_get_num", friends().getFmtStrGetLimit()); }

void FriendsPanel::updateLimits() {
  updateFriendsLimit();
  updateGiftLimit();
  updateGetLimit();
}

// Every closing sends the red dot event, before the base class does its own exit work.
void FriendsPanel::onExit() {
  engine::eventDispatcher().dispatchCustomEvent(NotifyMgr::NOTIFY_UPDATE_FRIEND_RED_TIPS);
  BasePanel::onExit();
}

// Acts on the open tab alone. Friends is redrawn in place, so the player keeps the position in the
// list, while Gifts is loaded afresh; Invitations stays as it is.
void FriendsPanel::onCrossDay() {
  switch (friends().getTabMenuType()) {
    case Tab::Friends:
      updateGiftLimit();
      showList(true);
      break;
    case Tab::Gifts:
      updateGetLimit();
      showList(false);
      break;
    case Tab::Invitations: break;
  }
}

}  // namespace velmora
