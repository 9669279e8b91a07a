// What the application does when the layers beneath it announce something (Classes/base/Events.h): it sends the
// requests that the models need, moves the guide on, runs the regeneration timer, and shows the scenes and makes the
// logouts that the session reaches. Each event is acted on at once, where it was raised.

#include "Classes/app/BundleMgr.h"
#include "Classes/app/TimerMgr.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/app/guide/DialogueMgr.h"
#include "Classes/app/guide/NewbieMgr.h"
#include "Classes/base/Events.h"
#include "Classes/base/NotifyMgr.h"
#include "Classes/base/platform/PlatformApi.h"
#include "Classes/comm/SessionEvents.h"
#include "Classes/comm/requests/Escort.h"
#include "Classes/comm/requests/Quest.h"
#include "Classes/comm/requests/Role.h"
#include "Classes/comm/requests/Social.h"
#include "Classes/comm/requests/Tower.h"
#include "Classes/model/ModelEvents.h"
#include "role.pb.h"

namespace velmora {
namespace {

// Joins events to requests one to one. No state is kept here: whatever a request needs, such as a
// quest or role id, travels in the event.
void sendWhatTheModelsNeed() {
  events::on<events::RewardlessTaskDone>(
      [](const events::RewardlessTaskDone& task) { requests::submitQuietly(task.questId); });
  // The wanted floor is passed for both arguments, so floor 7 becomes getFloors(7, 7).
  events::on<events::FloorMasterWanted>(
      [](const events::FloorMasterWanted& wanted) { requests::getFloors(wanted.floor, wanted.floor); });
  events::on<events::CargoWanted>([](events::CargoWanted&) { requests::getCargoInfo(); });
  events::on<events::StrengthPurchaseConfirmed>([](events::StrengthPurchaseConfirmed&) { requests::buyStrength(); });
  events::on<events::FriendListWanted>([](events::FriendListWanted&) { requests::getRelation(); });
  events::on<events::InvitationAnswerDue>(
      [](const events::InvitationAnswerDue& due) { requests::answerInvitation(due.roleId, due.accept); });
  events::on<events::StrengthGiftDue>([](const events::StrengthGiftDue& due) { requests::giftStrength(due.roleId); });
  events::on<events::StrengthDrawDue>([](const events::StrengthDrawDue& due) { requests::drawStrength(due.roleId); });
}

// Looked up anew for each event and not to be stored: BundleMgr::destroyMgrs destroys the guide
// manager at a logout, and a kept reference would then point at nothing.
NewbieMgr& guides() { return *NewbieMgr::getInstance(); }

void leadTheGuide() {
  events::on<events::ChapterAdvanced>([](events::ChapterAdvanced&) { guides().triggerNextNewbie(); });
  events::on<events::RoleLevelGained>([](events::RoleLevelGained&) { guides().triggerNextNewbie(); });
  events::on<events::ChapterTaken>([](events::ChapterTaken&) { guides().testCompleteNewbie(); });
  events::on<events::Arrived<msg::role::MessageGetTiroGuideInfoResponse>>(
      [](const auto& arrived) { guides().proProtocolNewbieInfo(arrived.message); });
  events::on<events::Arrived<msg::role::MessageUpdateTiroGuideResponse>>(
      [](const auto& arrived) { guides().proProtocolNewbieUpdate(arrived.message); });
  events::on<events::Arrived<msg::role::MessageGetDialogueResponse>>(
      [](const auto& arrived) { DialogueMgr::getInstance()->proProtocolDialogueInfo(arrived.message); });
  events::on<events::Arrived<msg::role::MessageUpdateDialogueResponse>>(
      [](const auto& arrived) { DialogueMgr::getInstance()->proProtocolDialogueUpdate(arrived.message); });
  // The one event here that carries an answer back. The handler takes it by plain reference and
  // fills in lastSeen, which the code that raised it can read as soon as the raise returns.
  events::on<events::DialoguesAsked>(
      [](events::DialoguesAsked& asked) { asked.lastSeen = DialogueMgr::getInstance()->lastDialogueId(); });
}

void runTheTimer() {
  // The result is dropped on purpose: the call is there to bring the timer manager into being,
  // which destroyMgrs has destroyed if a session ended before.
  events::on<events::RoleDetailTaken>([](events::RoleDetailTaken&) { TimerMgr::getInstance(); });
  events::on<events::StrengthChanged>(
      [](events::StrengthChanged&) { TimerMgr::getInstance()->pushMessage(TimerType::Strength); });
  events::on<events::SkillPointsRegrowing>(
      [](events::SkillPointsRegrowing&) { TimerMgr::getInstance()->calcNextAPTS(TimerType::SkillPoint); });
  // The timer runs between these two events: it starts when a session is in play and stops when
  // the session is lost.
  events::on<events::SessionInPlay>([](events::SessionInPlay&) { TimerMgr::getInstance()->startTimer(); });
  events::on<events::SessionLost>([](events::SessionLost&) { TimerMgr::getInstance()->stopTimer(); });
}

SceneType runningScene() { return ViewMgr::getInstance()->getRuningSceneType(); }

void followTheSession() {
  // The order of the tests matters. If the creation scene is already running, a repeated event
  // changes nothing; otherwise a tutorial carried by the event takes the place of the scene, and
  // only without one is the scene shown.
  events::on<events::RoleCreationDue>([](const events::RoleCreationDue& due) {
    if (runningScene() == SceneType::CreateRole) return;
    if (due.tutorial) return due.tutorial();
    ViewMgr::getInstance()->showScene(SceneType::CreateRole);
  });
  // Goes home only from the two scenes that lead into the game. A start-up that ends on another
  // scene leaves the player there.
  events::on<events::StartUpDone>([](events::StartUpDone&) {
    const SceneType running = runningScene();
    if (running == SceneType::Login || running == SceneType::CreateRole)
      ViewMgr::getInstance()->showScene(SceneType::Home);
  });
  events::on<events::DayTurned>([](events::DayTurned&) { ViewMgr::getInstance()->crossDay(); });
  events::on<events::LogoutWanted>([](const events::LogoutWanted& wanted) {
    // Both ways end at the login scene. The first also destroys the session's managers, frees the
    // caches and does nothing during a relaunch; the second drops only the connection and has no
    // such check.
    if (wanted.destroy) {
      BundleMgr::getInstance()->logout();
    } else {
      BundleMgr::getInstance()->logoutWithoutDestory();
    }
  });
  // Other types of notification pass without a panel.
  events::on<events::NotificationPlayed>([](const events::NotificationPlayed& played) {
    if (played.notify.type == NotifyMgr::Type::LevelUp)
      ViewMgr::getInstance()->showPanel(PanelType::AccountUpgrade, played.notify.value);
  });
  // Shares the press count with BundleMgr's own key listener, so presses from either source add up
  // to the five that offer to skip the guide.
  events::on<events::MenuKeyPressed>(
      [](events::MenuKeyPressed&) { BundleMgr::getInstance()->handlerKeyRelease(BundleMgr::kMenuKey); });
}

// The application answers from the moment the library is loaded, as the common popups do for the prompts.
[[maybe_unused]] const bool reactionsInstalled = [] {
  // These calls only register handlers. The managers must be looked up inside the handlers, not
  // here, since BundleMgr's constructor already needs the engine's event dispatcher and would run
  // while the library is still loading.
  sendWhatTheModelsNeed();
  leadTheGuide();
  runTheTimer();
  followTheSession();
  return true;
}();

}  // namespace
}  // namespace velmora
