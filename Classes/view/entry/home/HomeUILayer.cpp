/*
 * Runs the HUD over the town: binds the layout's buttons, keeps their visibility, marks and shine
 * in step with the player's data, and opens features, after a walk to an NPC where the feature's
 * row names one. `init` fills the HUD, and afterwards server notices, custom events, a schedule
 * and a timer call the same update methods, which read the models afresh and so need no arguments.
 * A button of `gBtnData` is known by its index there, from the click through the walk to
 * `openSystemWithIdx`. What `onEnter` registers, `onExit` takes back.
 */
#include "Classes/view/entry/home/HomeUILayer.h"

#include <algorithm>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "Classes/app/TaskMgr.h"
#include "Classes/app/TimerMgr.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/base/Lang.h"
#include "Classes/base/NotifyMgr.h"
#include "Classes/base/util/Numbers.h"
#include "Classes/comm/CommData.h"
#include "Classes/comm/MsgID.h"
#include "Classes/comm/requests/Mail.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/model/dataInfo/daily/OPActivityInfo.h"
#include "Classes/model/dataInfo/daily/OperationInfo.h"
#include "Classes/model/dataInfo/role/OpenFuncInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/dataInfo/social/ChatInfo.h"
#include "Classes/model/dataInfo/social/FriendsInfo.h"
#include "Classes/model/dataInfo/social/MailInfo.h"
#include "Classes/model/dataInfo/story/StoryInfo.h"
#include "Classes/model/vo/role/RoleDetailVO.h"
#include "Classes/view/common/ViewScene.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/screen/WealthLayer.h"
#include "Classes/view/common/widget/button/HomeBtn.h"
#include "Classes/view/common/widget/button/ImgBtn.h"
#include "Classes/view/entry/home/Bulletin.h"
#include "Classes/view/entry/home/HomeScene.h"
#include "engine/core/Director.h"
#include "engine/core/Services.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/platform/Settings.h"
#include "engine/scene/StencilClip.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/Label.h"
#include "lumo/widget/ProgressImage.h"

namespace velmora {

// The target is read as a `PanelType` where the flag is true and as a `SceneType` where it is
// false, so the two must be changed together. A target of 0 opens nothing. Lookups by feature take
// the first row that matches, so a feature should have one row only.
const std::array<HomeButtonData, 15> gBtnData{{
    {ViewFunc::OPActivity, true, static_cast<int>(PanelType::OPActivity), "btn_activity"},
    {ViewFunc::Task, true, static_cast<int>(PanelType::Task), "btn_task"},
    {ViewFunc::Guard, true, static_cast<int>(PanelType::Guard), "btn_guard"},
    {ViewFunc::ActivityStory, true, static_cast<int>(PanelType::ActivityStory), "btn_entrust"},
    {ViewFunc::Story, false, static_cast<int>(SceneType::Story), "btn_explore"},
    {ViewFunc::Hero, true, static_cast<int>(PanelType::Hero), "btn_role"},
    {ViewFunc::Formation, true, static_cast<int>(PanelType::Formation), "btn_team"},
    {ViewFunc::EquipEnhance, true, static_cast<int>(PanelType::Equip), "btn_forging"},
    {ViewFunc::Bag, true, static_cast<int>(PanelType::Bag), "btn_bag"},
    {ViewFunc::Shop, true, static_cast<int>(PanelType::Shop), "btn_shop"},
    {ViewFunc::Gacha, true, static_cast<int>(PanelType::Gacha), "btn_recruit"},
    {ViewFunc::Mail, true, static_cast<int>(PanelType::Mail), "btn_mail"},
    {ViewFunc::Friends, true, static_cast<int>(PanelType::Friends), "btn_friend"},
    {ViewFunc::Rank, true, static_cast<int>(PanelType::Rank), "btn_rank"},
    {static_cast<ViewFunc>(501), true, 0, "btn_support"},  // the support entry opens nothing of its own
}};

namespace {

constexpr const char* kLayout = "home/home_ui.xml";
constexpr const char* kRefreshKey = "HOME_UI_FRESH";
constexpr float kRefreshInterval = 15;
constexpr const char* kFeedbackSetting = "btn_feedback";

constexpr Color kOverfullStrength{27, 236, 255, 255};
constexpr const char* kHeadStencil = "home_ui/head_frame_1.png";
constexpr float kHeadStencilScale = 0.9f;
constexpr const char* kHeadPictureRoot = "res/";

// Measured from the window's top edge to the middle of the strip.
constexpr float kBulletinBelowTop = 152;
/// The gap between the buttons of the events' row, as the layout has it, and the room that the row keeps from the bar.
constexpr float kEventGap = 2;
constexpr float kClearOfBar = 6;
constexpr int kSocketListenerPriority = 1;

/// What a node and its shown children cover, in world space. `world` maps the node's space to the world, as its
/// `getNodeToWorldTransform` would, without going up the tree again for every child.
Rect shownBox(Node& node, const engine::Transform& world) {
  Rect box = world.apply(Rect({}, node.getContentSize()));
  node.forEachChild([&](Node* child) {
    // The child's own transform applies first and the parent's after it, so the order of the
    // product matters. A child 30 wide at x 90 in an unscaled node 100 wide stretches the box to
    // 120. A hidden child is left out with everything below it.
    if (child->isVisible()) box = box.unionWith(shownBox(*child, world * child->getNodeToParentTransform()));
  });
  return box;
}

// Null both when the layout has no such widget and when the widget is of another type; callers
// test for it and skip the button.
HomeBtn* homeButton(const HomeUILayer& layer, const std::string& id) {
  return dynamic_cast<HomeBtn*>(layer.getButton(id));
}

/// A button of one of the operations: shown while it runs, shining while it has something to take, and opening its
/// panel.
void showOperationButton(const HomeUILayer& layer, const std::string& id, bool shown, bool shining, PanelType panel) {
  HomeBtn* button = homeButton(layer, id);
  if (!button) return;
  button->setVisible(shown);
  button->showShine(shining);
  bindClick(button, [panel] { ViewMgr::getInstance()->showPanel(panel); });
}

}  // namespace

bool HomeUILayer::init() {
  if (!initWithLxml(kLayout)) return false;
  for (size_t index = 0; index < gBtnData.size(); ++index) {
    HomeBtn* button = homeButton(*this, gBtnData[index].widgetId);
    if (!button) continue;
    // The friends' mark needs this start: `updateButton` only carries its present state on, until
    // `updateFriendRedTips` sets it.
    button->setTipsShow(false);
    bindClick(button, [this, index] { onButtonClicked(index); });
  }
  addHeadIcon();
  onClick("btn_buy_strength", [this] { buyStrength(); });
  onClick("btn_chat", [] { TaskMgr::getInstance()->jumpOperation(ViewFunc::Chat); });

  // At the usual place: the bar's groups then end at the window's right edge.
  bar_ = WealthLayer::addTo(this, WealthLayer::kCoin | WealthLayer::kCash);
  // Must be read before the first `keepEventsClearOfBar`, which may move the row: this is the
  // place the row returns to when there is room again.
  if (const lumo::Widget* events = findOptional("box_events")) eventsLeft_ = events->getBoundingBox().getMinX();
  keepEventsClearOfBar();

  updateRoleInfo();
  updateHeadIcon();
  updateButton();
  updateFriendRedTips();
  updateOpertaionActivity();
  updateSevenLogin();
  updateGarden();
  updateSignIn();
  // The mark of unread mail needs the in-box, which the start-up does not fetch.
  if (!mailbox().hasInBox()) requests::peekInBox();
  Feedback();
  addBulletin();

  // A change that comes without a notice still reaches the buttons at the next of these refreshes.
  schedule(kRefreshKey, kRefreshInterval, [this](float) { updateButton(); });
  engine::EventDispatcher& events = engine::eventDispatcher();
  events.addCustomListener(NotifyMgr::NOTIFY_NEW_KEY, this, [this](engine::CustomEvent*) { updateButton(); });
  events.addCustomListener(NotifyMgr::NOTIFY_UPDATE_FRIEND_RED_TIPS, this,
                           [this](engine::CustomEvent*) { updateFriendRedTips(); });
  events.addCustomListener(NotifyMgr::NOTIFY_UPDATE_OPACTIVITY_RED_TIPS, this,
                           [this](engine::CustomEvent*) { updateOpertaionActivity(); });
  onClick("btn_vip", [] { ToastView::Toast(Lang::get("view", "buy", "tips", "notOpenPay"), 1); });
  listen();
  return true;
}

void HomeUILayer::keepEventsClearOfBar() {
  lumo::Widget* events = findOptional("box_events");
  const lumo::Widget* groups = bar_ ? bar_->find("hbox_groups") : nullptr;
  if (!events || !groups) return;
  // The groups are fitted first, because the place where they begin is read from them below.
  bar_->fitGroups();
  // The row as long as it grows when every event shows, and the shine of its last button beyond it.
  float length = 0;
  float beyond = 0;
  int buttons = 0;
  events->forEachChild([&](Node* button) {
    length += button->getContentSize().width;
    // Overwritten for each button, so what remains after the loop belongs to the last one: a shine
    // that reaches to 130 on a button 100 wide leaves 30. A shine that ends inside the button
    // counts as 0.
    beyond = std::max(0.f, HomeBtn::shineReach().getMaxX() - button->getContentSize().width);
    ++buttons;
  });
  // Without buttons there is nothing to keep clear, and the count of gaps below would be -1.
  if (buttons == 0) return;
  // Three buttons of 100 make 300 + 2 * 2 = 304.
  length += static_cast<float>(buttons - 1) * kEventGap;
  // In a window narrower than the design's widest, the bar's groups begin further left: the row moves left to keep
  // its buttons and their shine clear of the first of them. A window made wider again gives it back its place.
  const float barStarts = convertToNodeSpace(groups->convertToWorldSpace({})).x;
  // With the row's own place at 400, a length of 304 and a shine of 30 beyond it, a bar that
  // starts at 700 gives 700 - 6 - 30 - 304 = 360, and the row moves there. A bar that starts at
  // 800 gives 460, and the row stays at 400: it never goes right of its own place.
  const float left = std::min(eventsLeft_, barStarts - kClearOfBar - beyond - length);
  // The tolerance keeps rounding in the conversions from moving a row that already stands where it
  // should.
  if (std::abs(left - events->getBoundingBox().getMinX()) > 0.01f) events->setLeft(left);
}

void HomeUILayer::listen() {
  // The town only shows what changed; the screens that asked say what was refused.
  const auto hear = [this](std::initializer_list<MsgID> ids, void (HomeUILayer::*update)()) {
    // The handler copies `this` and the method pointer, so it does not depend on `hear`, which
    // ends with this function.
    for (const MsgID id : ids) onNotice(id, [this, update](CommData&) { (this->*update)(); });
  };
  hear({eMessageUtils_Bulletin_S, eMessageRole_Chat_CS}, &HomeUILayer::updateChatRedTips);
  // `hear` binds a single method to a notice; the notices that need two updates get a handler of
  // their own.
  onNotice(eMessageUtils_Skipday_S, [this](CommData&) {
    updateSevenLogin();
    updateSignIn();
  });
  onNotice(eMessageRole_PropChange_S, [this](CommData&) {
    updateRoleInfo();
    updateSignIn();
  });
  hear({eMessageRole_ExpChange_S}, &HomeUILayer::updateRoleInfo);
  hear({eMessageRole_NotifyOpenSystem_S, eMessageRole_NotifyList_S}, &HomeUILayer::updateButton);
  hear({eMessageHero_SetLeader_S}, &HomeUILayer::updateHeadIcon);
  hear({eMessageSocial_DrawStrength_S, eMessageSocial_NewFriend_S, eMessageSocial_RecvInvitation_S,
        eMessageSocial_RecvGift_S},
       &HomeUILayer::updateFriendRedTips);
  hear({eMessageOperation_Signin_S, eMessageOperation_QuerySigninInfo_S}, &HomeUILayer::updateSignIn);
  hear({eMessageOperation_GetSevenOnlineReward_S}, &HomeUILayer::updateSevenLogin);
  hear({eMessageOperation_GetGardenInfo_S, eMessageOperation_GetGardenItemReward_S, eMessageOperation_GetGardenReward_S,
        eMessageOperation_NotifyGardenItemInfo_S},
       &HomeUILayer::updateGarden);
}

void HomeUILayer::addHeadIcon() {
  lumo::Widget* box = find("box_head_icon");
  // `headIcon_` then stays null, which `updateHeadIcon` allows for.
  if (!box) return;
  lumo::Image* stencil = lumo::Image::create(kHeadStencil);
  stencil->setScale(kHeadStencilScale);
  auto* clip = engine::StencilClip::create(stencil);
  clip->setAlphaThreshold(0);
  clip->setPosition(box->getContentSize().width * 0.5f, box->getContentSize().height * 0.5f);
  // The picture hangs inside the clip, which cuts it to the stencil's shape. `updateHeadIcon`
  // later changes only its source, so the clip and the click binding stay as they are made here.
  headIcon_ = ImgBtn::create();
  headIcon_->setDarkMode(false);
  clip->addChild(headIcon_);
  box->addChild(clip);
  bindClick(headIcon_, [] { ViewMgr::getInstance()->showPanel(PanelType::AccountInfo); });
}

void HomeUILayer::buyStrength() {
  std::string refusal;
  // The text is shown only when the purchase is turned down; `refusal` is passed in to receive the
  // reason.
  if (!account().doBuyStrenght(refusal)) ToastView::Toast(refusal, 1);
}

void HomeUILayer::onEnter() {
  DataLayer::onEnter();
  // This listener is added by priority and not under `this`, so `onExit` needs the pointer to
  // remove it separately.
  socketListener_ = engine::eventDispatcher().addCustomListener(
      kSocketCommEvent, [this](engine::CustomEvent*) { updatePower(); }, kSocketListenerPriority);
  // `this` is the key under which `onExit` takes the callback back; the callback uses the layer
  // and must not outlive it.
  TimerMgr::getInstance()->regCallFunc([this](TimerType) { updateStrength(); }, this);
}

void HomeUILayer::onExit() {
  DataLayer::onExit();
  // Only this layer's own listeners go: other screens hear the same notices.
  engine::eventDispatcher().removeListenersOf(this);
  // The exchange clears the member along with the removal, so a second exit finds nothing to
  // remove, and the next `onEnter` stores a new listener.
  if (socketListener_) engine::eventDispatcher().removeListener(std::exchange(socketListener_, nullptr));
  // The manager may no longer exist at this point, so the pointer is tested before use.
  if (TimerMgr* timers = TimerMgr::existing()) timers->unRegCallFunc(this);
}

void HomeUILayer::updateRoleInfo() {
  const RoleDetailVO& role = player();
  setText("text_level", role.getLv());
  setText("text_name", role.getRoleName());
  updateStrength();
  updatePower();
  setText("text_vip", role.getVipLv());
}

void HomeUILayer::updateHeadIcon() {
  const RoleCfg* leader = cfgRow<RoleCfg>(static_cast<int>(account().getLeader()));
  // A leader without a row in the table leaves the picture as it was.
  if (headIcon_ && leader) headIcon_->setSrc(kHeadPictureRoot + leader->getRole_battle_icon());
}

void HomeUILayer::updatePower() { setText("text_power", player().getBattlePoint()); }

int HomeUILayer::strengthPercent(uint32_t strength, uint32_t limit) { return rules::percentOf(strength, limit); }

void HomeUILayer::updateStrength() {
  const uint32_t strength = player().getStrength();
  const uint32_t limit = player().getStrengthLimit();
  setText("text_strength", strength);
  setText("text_strength_max", "/" + std::to_string(limit));
  // Only strength above the limit is coloured: 120 of 120 stays white, 121 of 120 does not.
  setTextColor("text_strength", strength > limit ? kOverfullStrength : Color::kWhite);
  if (auto* bar = find<lumo::ProgressImage>("pb_strength"))
    bar->setPercent(static_cast<float>(strengthPercent(strength, limit)));
}

bool HomeUILayer::isFuncOpend(ViewFunc feature) const {
  // A value of 0 or less names no feature that could be locked, so it counts as open.
  if (static_cast<int>(feature) <= 0) return true;
  // A feature may be shown while it is still locked. `openSystemWithIdx` tests the same two
  // conditions, so a button shown by this rule is not turned away there.
  return features().getViewFuncIsOpen(feature) || features().isViewFuncNeedShowWhenNotOpen(feature);
}

bool HomeUILayer::opensBeforeItsLevel(ViewFunc feature) {
  // The row must also open something: a feature whose target is 0 does not count, even when its
  // button is shown early.
  return features().isViewFuncNeedShowWhenNotOpen(feature) && std::ranges::any_of(gBtnData, [feature](const auto& row) {
           return row.function == feature && row.target > 0;
         });
}

bool HomeUILayer::redDotOf(ViewFunc feature, bool current) const {
  const NotifyMgr& notices = *NotifyMgr::getInstance();
  switch (feature) {
    case ViewFunc::Hero: return notices.isNewHero();
    case ViewFunc::Formation: return notices.isNewSoul();
    case ViewFunc::Gacha: return notices.isNewCanGacha();
    case ViewFunc::Task: return notices.isNewTask();
    case ViewFunc::ActivityStory: return notices.isNewActivityWithSort(6) || notices.isNewActivityWithSort(7);
    case ViewFunc::Guard:
      return notices.isNewActivityWithSort(3) || notices.isNewActivityWithSort(4) || notices.isNewActivityWithSort(5);
    case ViewFunc::Mail: return notices.isNew(ViewFunc::Mail);
    case ViewFunc::Friends: return current;  // kept up by its own notice
    // `updateButton` writes this result to the button, so a feature without a case loses any mark
    // set elsewhere at the next refresh. A mark that is kept up by other means needs a case that
    // returns `current`, as for the friends.
    default: return false;
  }
}

void HomeUILayer::updateButton() {
  for (const HomeButtonData& row : gBtnData) {
    HomeBtn* button = homeButton(*this, row.widgetId);
    if (!button || static_cast<int>(row.function) < 0) continue;
    button->setVisible(isFuncOpend(row.function));
    // The present mark is read back from the button and handed in, for the features that keep it.
    button->setTipsShow(redDotOf(row.function, button->isTipsShown()));
  }
}

void HomeUILayer::updateFriendRedTips() {
  if (HomeBtn* button = homeButton(*this, "btn_friend")) button->setTipsShow(friends().isRedTips());
}

// `init` does not call this; the mark is set when the town gets the focus and on the notices for
// chat and bulletin.
void HomeUILayer::updateChatRedTips() {
  if (HomeBtn* button = homeButton(*this, "btn_chat")) button->setTipsShow(chat().isHaveRedTips());
}

// Only the shine is set here. The button is a row of `gBtnData`, so its visibility comes from
// `updateButton`, unlike the operation buttons below, which get both at once.
void HomeUILayer::updateOpertaionActivity() {
  if (HomeBtn* button = homeButton(*this, "btn_activity")) button->showShine(opActivities().isRedPoint());
}

void HomeUILayer::updateSevenLogin() {
  showOperationButton(*this, "btn_sevenlogin", operations().isShowSevenLogin(), operations().isCanReceiveReward(),
                      PanelType::SevenLogin);
}

void HomeUILayer::updateGarden() {
  showOperationButton(*this, "btn_garden", operations().isGardenInValidDay(), operations().isGardenCanReceiveReward(),
                      PanelType::Garden);
}

// Shown on every day, signed or not; only the shine depends on whether today's sign-in is still
// open.
void HomeUILayer::updateSignIn() {
  showOperationButton(*this, "btn_signin", true, operations().canSignToday(), PanelType::SignIn);
}

void HomeUILayer::Feedback() {
  HomeBtn* button = homeButton(*this, "btn_feedback");
  if (!button) return;
  // The setting reads as false until the first click stores true, so the button shines until then
  // and not again when the HUD is next built.
  button->showShine(!engine::Settings::getInstance().getBool(kFeedbackSetting, false));
  bindClick(button, [button] {
    button->showShine(false);
    engine::Settings::getInstance().setBool(kFeedbackSetting, true);
    ViewMgr::getInstance()->showPanel(PanelType::Feedback);
  });
}

void HomeUILayer::addBulletin() {
  Bulletin* strip = Bulletin::create();
  // Without a strip the HUD goes on, and `bulletin_` stays null.
  if (!strip) return;
  const Size window = engine::director().getWinSize();
  strip->setAnchorPoint({0.5f, 0.5f});
  // The anchor is the strip's middle, so in a window 1000 high its centre stands at 848.
  strip->setPosition(window.width * 0.5f, window.height - kBulletinBelowTop);
  addChild(strip);
  bulletin_ = strip;
  strip->play();
}

void HomeUILayer::onButtonClicked(size_t index) {
  const HomeButtonData& row = gBtnData[index];
  if (static_cast<int>(row.function) < 1) return;
  const OpenfunCfg* feature = cfgRow<OpenfunCfg>(static_cast<int>(row.function));
  auto* town = dynamic_cast<HomeScene*>(ViewMgr::getInstance()->getRunningScene());
  // Done at the click, before any walk, so that the choice of chapter is in place when the scene
  // opens. `openSystem` does not come through here and leaves the chapter alone.
  if (row.function == ViewFunc::Story) story().doUseLatestChapter();
  // NPC 0 forgets an earlier visit. Otherwise a walk begun by another button could still arrive
  // and open its feature over the one chosen now.
  if (town) town->gotoNPC(0, Value(), nullptr);
  const int npc = feature ? feature->getNpc() : 0;
  // A feature with no row or no NPC opens at once, and so does any feature when the running scene
  // is not the town.
  if (npc < 1 || !town) {
    openSystemWithIdx(index);
    return;
  }
  // The walk takes time, and the scene may have changed by the arrival. So the callback keeps only
  // the index and looks the HUD up again instead of holding `this`; if another scene is running,
  // nothing opens.
  town->gotoNPC(static_cast<uint32_t>(npc), Value(), [index](uint32_t, const Value&) {
    if (auto* scene = dynamic_cast<HomeScene*>(ViewMgr::getInstance()->getRunningScene())) {
      if (HomeUILayer* hud = scene->getUILayer()) hud->openSystemWithIdx(index);
    }
  });
}

void HomeUILayer::openSystemWithIdx(size_t index) {
  const HomeButtonData& row = gBtnData[index];
  if (row.target < 1) return;
  // Tested here and not only through the button's visibility, because a call also comes at the end
  // of a walk or from `openSystem`, with no visible button behind it.
  if (!features().getViewFuncIsOpen(row.function) && !features().isViewFuncNeedShowWhenNotOpen(row.function)) return;
  if (row.opensPanel) {
    ViewMgr::getInstance()->showPanel(static_cast<PanelType>(row.target));
  } else {
    ViewMgr::getInstance()->showScene(static_cast<SceneType>(row.target));
  }
}

void HomeUILayer::openSystem(int feature) {
  for (size_t index = 0; index < gBtnData.size(); ++index) {
    // Goes straight to the opening, without the walk to an NPC that a click may start. A feature
    // that has no row does nothing.
    if (static_cast<int>(gBtnData[index].function) == feature) return openSystemWithIdx(index);
  }
}

// Looks through the whole layout and not only the rows of `gBtnData`; null when the id is not
// there.
lumo::Widget* HomeUILayer::getButton(const std::string& id) const { return findOptional(id); }

std::vector<Rect> HomeUILayer::sideButtonBoxes() const {
  std::vector<Rect> boxes;
  sideButtonBoxes(boxes);
  return boxes;
}

void HomeUILayer::sideButtonBoxes(std::vector<Rect>& boxes) const {
  // Comes before the test of visibility, so that a hidden HUD leaves an empty list and not the
  // boxes of the frame before. Clearing a vector keeps its capacity, so a list used again seldom
  // allocates.
  boxes.clear();
  if (!isVisible()) return;
  for (const char* column : {"box_left", "box_right"}) {
    lumo::Widget* box = findOptional(column);
    // The buttons keep their own visible flag when their column is hidden, so the column is tested
    // separately.
    if (!box || !box->isVisible()) continue;
    box->forEachChild([&boxes](Node* button) {
      // Each button gives one box in world space, grown by its visible children, so a mark or a
      // shine that sticks out of the button is covered too.
      if (button->isVisible()) boxes.push_back(shownBox(*button, button->getNodeToWorldTransform()));
    });
  }
}

}  // namespace velmora
