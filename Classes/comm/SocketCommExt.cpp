#include "Classes/comm/SocketCommExt.h"

#include <array>

#include "Classes/base/AppConf.h"
#include "Classes/base/Events.h"
#include "Classes/base/Lang.h"
#include "Classes/base/Prompts.h"
#include "Classes/base/platform/PlatformApi.h"
#include "Classes/base/util/Format.h"
#include "Classes/base/util/TimeUtil.h"
#include "Classes/comm/Scheduling.h"
#include "Classes/comm/SessionEvents.h"
#include "Classes/comm/SocketComm.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/model/dataInfo/daily/OPActivityInfo.h"
#include "Classes/model/dataInfo/daily/OperationInfo.h"
#include "Classes/model/dataInfo/minigame/RichInfo.h"
#include "Classes/model/dataInfo/modes/ActivityInfo.h"
#include "Classes/model/dataInfo/modes/EscortInfo.h"
#include "Classes/model/dataInfo/pvp/ArenaInfo.h"
#include "Classes/model/dataInfo/pvp/TowerInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/dataInfo/shop/CoinExchangeInfo.h"
#include "Classes/model/dataInfo/shop/GachaInfo.h"
#include "Classes/model/dataInfo/social/FriendsInfo.h"
#include "Classes/model/dataInfo/story/StoryInfo.h"
#include "lumo/util/TimeUtil.h"
#include "utils.pb.h"

namespace velmora {
namespace {

constexpr float kHeartBeatInterval = 10;
constexpr int kQuickReturnSeconds = 300;
constexpr float kToastSeconds = 1;
constexpr int kDisconnectedAlertTag = 100001;
constexpr int kPlainAlertTag = -1;

constexpr std::array kDailyCounters{msg::eDoneType_BuyStrength,     msg::eDoneType_BuyItem,
                                    msg::eDoneType_Level,           msg::eDoneType_BuySkillPoint,
                                    msg::eDoneType_ExchangeTimes,   msg::eDoneType_EscortInspireTimes,
                                    msg::eDoneType_BossInspireTimes};

/// What the home scene needs before it can be shown.
constexpr std::array kInitDataRequests{
    eMessageItem_DetailInfos_C,        eMessageRole_GetSoulInfo_C,          eMessageHero_HeroList_C,
    eMessageSocial_GetRelation_C,      eMessageSocial_GetInvitation_C,      eMessageArena_ArenaInfo_C,
    eMessageRole_GetOpenSystem_C,      eMessageItem_GetShopList_C,          eMessageOperation_GetSevenOnlineInfo_C,
    eMessageOperation_GetGardenInfo_C, eMessageOperation_QuerySigninInfo_C, eMessageRole_GetTiroGuideInfo_C,
    eMessageRole_GetDialogue_C,
};

/// Sends a request of the login or the start-up, behind the busy indicator.
template <class... Args>
void ask(MsgID request, const Args&... args) {
  SocketComm::getInstance()->sendWithoutDelayIndicator(request, true, args...);
}

std::string errorText(int errorCode) { return CfgMgr::getInstance()->getErrorcodeDesc(errorCode); }

template <class Message>
bool setServerClock(const CommData& data) {
  const auto* message = data.getUserData<Message>();
  if (message) lumo::TimeUtil::setTimeStamp(message->timestamp());
  return message != nullptr;
}

int dayOfMonth(uint64_t stamp) {
  int year = 0, month = 0, day = 0;
  TimeUtil::getTimeWithDate(static_cast<int64_t>(stamp), year, month, day);
  return day;
}

}  // namespace

void SocketCommExt::onConnecting() { prompts::showBusy(Lang::get("view", "network", "label", "connecting")); }

void SocketCommExt::onReconnecting(unsigned attempt, unsigned maximum) {
  prompts::showBusy(formatText(Lang::get("view", "network", "label", "reconnecting"), attempt, maximum));
}

void SocketCommExt::onConnected(bool success, const std::string&) {
  if (loginPending_) return;
  prompts::hideBusy();
  if (!success) return endSession("unreachable");  // no connection was ever made, so none was lost

  mainScheduler().schedule(this, "heartBeat", kHeartBeatInterval, [this](float) { heartBeat(); });
  login();
}

void SocketCommExt::onDisconnected() { endSession("disconnected"); }

void SocketCommExt::endSession(const char* why) {
  events::raise(events::SessionLost{});
  stopHeartBeat();
  prompts::alert(Lang::get("view", "socketComm", "alert", why), kDisconnectedAlertTag, false, [](int tag) {
    if (tag == kDisconnectedAlertTag) events::raise(events::LogoutWanted{});
  });
  prompts::hideBusy();
}

void SocketCommExt::onFlashOff() {
  events::raise(events::SessionLost{});
  lostAt_ = lumo::TimeUtil::getTimestamp();
  stopHeartBeat();

  const bool startingUp = loginPending_ || !initDataPending_.empty();
  if (startingUp || !SocketComm::getInstance()->connect(true)) onDisconnected();
}

void SocketCommExt::heartBeat() { SocketComm::getInstance()->send(eMessageUtils_Ping_CS, false); }

void SocketCommExt::stopHeartBeat() { mainScheduler().unscheduleAll(this); }

void SocketCommExt::onSocketData(CommData* data) {
  if (!initDataPending_.empty()) {
    trackInitData(static_cast<MsgID>(CfgMgr::getInstance()->getRequestMsgId(data->getMsgId())));
    trackInitData(data->getMsgId());
  }
  react(*data);
}

void SocketCommExt::react(const CommData& data) {
  switch (data.getMsgId()) {
    case eMessageUtils_Ping_CS: setServerClock<msg::utils::MessageUtilsPing>(data); break;
    case eMessageUtils_Skipday_S:
      if (setServerClock<msg::utils::MessageUtilsSkipday>(data)) onCrossDay();
      break;
    case eMessageRole_Logout_CS: onForcedLogout(); break;
    case eMessageRole_CreateRole_S: roleCreated_ = true; [[fallthrough]];
    case eMessageRole_RoleList_S: onLoginSuccess(); break;
    case eMessageRole_RoleDetail_S: onEnterGameSuccess(); break;
    case eMessageRole_BuyStrength_S:
      prompts::toast(Lang::get("view", "buy", "tips", "buy_strength_sucess"), kToastSeconds);
      break;
    case eMessageOperation_GetOperationInfo_S: requestActivityDetails(); break;
    case eMessageOperation_GetLevelupInfo_S:
    case eMessageOperation_GetArenaRankInfo_S: checkOPActivityResult(false); break;
    case eMessageLevel_ChapterList_S: requestLatestChapters(); break;
    case eMessageLevel_Chapter_S: onInitData(); break;

    // A request's own id comes back only as its refusal.
    case eMessageRole_Login_C:
    case eMessageRole_EnterGame_C: onLoginRefused(data.getErrorCode()); break;
    case eMessageLevel_Chapter_C:
    case eMessageOperation_GetSevenOnlineInfo_C:
      prompts::toast(errorText(data.getErrorCode()), kToastSeconds);
      [[fallthrough]];
    default: skipStep(data.getMsgId());
  }
}

void SocketCommExt::onUnreadableAnswer(MsgID request, bool awaited) {
  const bool isLoginStep = request == eMessageRole_Login_C || request == eMessageRole_EnterGame_C;
  if (isLoginStep && awaited) return onDisconnected();

  trackInitData(request);
  skipStep(request);
}

void SocketCommExt::login() {
  const LoginVO& record = *account().getLoginVO();
  if (appConf().loginMode == LoginMode::TypedAccount && record.getUserId().empty()) {
    return prompts::toast("No username!", kToastSeconds);
  }
  const ServerVO* server = account().getSelectedServer();
  if (!server) return onDisconnected();

  loginPending_ = true;
  ask(eMessageRole_Login_C, record.getUserId(), server->getSid(), record.getToken(), record.getCredential());
}

void SocketCommExt::onLoginSuccess() {
  const auto& roles = account().getRoleList();
  if (roles.empty()) {
    loginPending_ = false;
    return enterCreateRoleScene();
  }
  ask(eMessageRole_EnterGame_C, roles.front()->getRoleID(), account().getEntertoken(), std::string(kDeviceKind),
      appConf().appVersion);
}

void SocketCommExt::onLoginRefused(int errorCode) {
  PlatformApi::alert(errorText(errorCode));
  prompts::hideBusy();
  events::raise(events::LogoutWanted{.destroy = false});
}

void SocketCommExt::onForcedLogout() {
  prompts::hideBusy();
  events::raise(events::LogoutWanted{});
  prompts::alert(Lang::get("view", "login", "alert", "logoutByForce"), kPlainAlertTag, false, nullptr);
}

void SocketCommExt::enterCreateRoleScene() { events::raise(events::RoleCreationDue{tutorial_}); }

void SocketCommExt::onEnterGameSuccess() {
  events::raise(events::SessionInPlay{});
  SocketComm::getInstance()->onRealConnected();
  if (isQuickReturn()) {
    loginPending_ = false;
    return;
  }

  activitiesPending_ = true;
  activityDetailsPending_ = 0;
  chaptersPending_ = false;
  ask(eMessageOperation_GetOperationInfo_C);
  for (const msg::DoneType counter : kDailyCounters) {
    SocketComm::getInstance()->send(eMessageRole_DailyDoTimes_C, false, counter);
  }
}

bool SocketCommExt::isQuickReturn() const {
  if (!lostAt_ || roleCreated_) return false;
  const uint64_t now = lumo::TimeUtil::getTimestamp();
  return static_cast<int32_t>(now - *lostAt_) <= kQuickReturnSeconds && dayOfMonth(now) == dayOfMonth(*lostAt_);
}

void SocketCommExt::skipStep(MsgID request) {
  switch (request) {
    case eMessageOperation_GetOperationInfo_C: return checkOPActivityResult(true);
    case eMessageOperation_GetLevelupInfo_C:
    case eMessageOperation_GetArenaRankInfo_C: return checkOPActivityResult(false);
    case eMessageLevel_ChapterList_C: return requestLatestChapters();
    case eMessageLevel_Chapter_C: return onInitData();
    default: return;
  }
}

void SocketCommExt::requestActivityDetails() {
  if (!activitiesPending_) return;
  for (const uint32_t activityId : opActivities().getOAList()) {
    const auto* row = cfgRow<OperationTimeCfg>(static_cast<int>(activityId));
    if (!row) continue;
    const auto type = static_cast<OPAType>(row->getType());
    if (type != OPAType::ArenaRank && type != OPAType::LevelRush) continue;

    ++activityDetailsPending_;
    ask(type == OPAType::ArenaRank ? eMessageOperation_GetArenaRankInfo_C : eMessageOperation_GetLevelupInfo_C,
        activityId);
  }
  checkOPActivityResult(true);
}

void SocketCommExt::checkOPActivityResult(bool first) {
  if (!activitiesPending_) return;
  if (!first && activityDetailsPending_ > 0) --activityDetailsPending_;
  if (activityDetailsPending_ > 0) return;

  activitiesPending_ = false;
  chaptersPending_ = true;
  ask(eMessageLevel_ChapterList_C);
  opActivities().checkRedPoint(OPAType::LevelRush);
  opActivities().checkRedPoint(OPAType::DropDouble);
}

void SocketCommExt::requestLatestChapters() {
  if (!chaptersPending_) return;
  bool asked = false;
  for (const ChapterType type : {ChapterType::Normal, ChapterType::Elite}) {
    if (!story().hasOpened(type)) continue;
    ask(eMessageLevel_Chapter_C, story().getLatestChapterID(type));
    asked = true;
  }
  if (!asked) onInitData();
}

void SocketCommExt::onInitData() {
  if (!chaptersPending_) return;
  chaptersPending_ = false;

  initDataPending_.assign(kInitDataRequests.begin(), kInitDataRequests.end());
  for (const MsgID request : kInitDataRequests) {
    if (request == eMessageRole_GetDialogue_C) {
      events::DialoguesAsked dialogues;
      events::raise(dialogues);
      ask(request, dialogues.lastSeen);
    } else {
      ask(request);
    }
  }
}

void SocketCommExt::trackInitData(MsgID request) {
  if (std::erase(initDataPending_, request) > 0 && initDataPending_.empty()) enterMainScene();
}

void SocketCommExt::enterMainScene() {
  loginPending_ = false;
  roleCreated_ = false;
  events::raise(events::StartUpDone{});
}

void SocketCommExt::onCrossDay() {
  if (!account().hasRoleCurrent()) return;
  story().onCrossDay();
  friends().onCrossDay();
  arena().onCrossDay();
  activities().onCrossDay();
  diceBoard().onCrossDay();
  tower().onCrossDay();
  gacha().onCrossDay();
  coinExchange().onCrossDay();
  escort().onCrossDay();
  account().onCrossDay();
  operations().onCrossDay();
  events::raise(events::DayTurned{});
}

}  // namespace velmora
