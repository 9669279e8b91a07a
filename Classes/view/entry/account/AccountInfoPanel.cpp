/*
 * Shows the player's account in a popup and, from one of its buttons, opens a second popup that
 * redeems a gift code. Opening the first fills its labels once from the role data; after that only
 * the strength line keeps itself current, through a callback that sets itself up again each time
 * it runs. The sound labels are read back from the app configuration after each toggle, so neither
 * popup holds state of its own. The gift popup sends the code and returns at once; the server's
 * answer then either closes it or brings up an error toast.
 */
#include "Classes/view/entry/account/AccountInfoPanel.h"

#include "Classes/app/BundleMgr.h"
#include "Classes/app/Sound.h"
#include "Classes/app/TimerMgr.h"
#include "Classes/app/platform/KestroPlatformApi.h"
#include "Classes/base/Lang.h"
#include "Classes/comm/CommData.h"
#include "Classes/comm/requests/Utils.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/view/common/popup/AlertView.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/widget/icon/AvatarIconRole.h"
#include "engine/core/Services.h"
#include "lumo/util/StringUtil.h"
#include "lumo/util/TimeUtil.h"
#include "lumo/widget/ProgressTimer.h"

namespace velmora {
namespace {

constexpr float kToastSeconds = 1.0f;
constexpr const char* kCountdownKey = "AccountInfoPanelScheduler";
constexpr Color kStrengthFull{0x30, 0xfd, 0xff};
constexpr ViewPanel::Options kOptions{.maskOpacity = 200};

std::string accountText(const char* key) { return Lang::get("view", "account", "label", key); }

}  // namespace

// The countdown callback captures this panel, so nothing scheduled for it may outlive it.
AccountInfoPanel::~AccountInfoPanel() { engine::scheduler().unscheduleAll(this); }

bool AccountInfoPanel::init() {
  // The layout has to be loaded first, because the buttons and labels used below are looked up in
  // it by name.
  if (!initPopup("account/account_info.xml", kOptions)) return false;
  onClick("btn_back", [this] { hide(); });
  onClick("btn_music", [this] {
    // The new state is the opposite of the stored one, and the label is redrawn from the store
    // afterwards, so the two cannot drift apart.
    Sound::getInstance()->setMusicOn(!BundleMgr::getInstance()->getAppConf().musicSwitch);
    showSwitches();
  });
  onClick("btn_sound", [this] {
    Sound::getInstance()->setEffectsOn(!BundleMgr::getInstance()->getAppConf().effectSwitch);
    showSwitches();
  });
  showSwitches();
  fill();
  onTouch({"btn_inputback", "btn_changeheadicon", "btn_logout"},
          [this](lumo::Widget* widget, lumo::TouchType type) { handlerFunc(widget, type); });
  // Called directly so that the strength line is right from the start and the one-second timer
  // gets going; the elapsed time passed in is not used.
  updateStrengthCountDownText(0);
  return true;
}

void AccountInfoPanel::handlerFunc(lumo::Widget* widget, lumo::TouchType type) {
  if (type != lumo::TouchType::Click || !widget) return;
  const std::string& id = widget->getId();
  if (id == "btn_inputback") {
    if (AccountgGift* gift = AccountgGift::create()) gift->show();
  } else if (id == "btn_logout") {
    // As a forced logout does: the login scene, from which the same account, or a typed one, comes back in.
    AlertView::Alert(accountText("logout_sure"), -1, true, [](int) { BundleMgr::getInstance()->logout(); });
  } else {
    // Of the ids registered in init, only btn_changeheadicon ends up here.
    ToastView::Toast(accountText("funciton_open"), kToastSeconds);
  }
}

void AccountInfoPanel::showSwitches() {
  const AppConf& conf = BundleMgr::getInstance()->getAppConf();
  setText("btn_music", accountText(conf.musicSwitch ? "music_on" : "music_off"));
  setText("btn_sound", accountText(conf.effectSwitch ? "sound_on" : "sound_off"));
}

void AccountInfoPanel::fill() {
  // The role detail must already be loaded when the panel opens, since it is dereferenced at once.
  const RoleDetailVO& role = *account().getRoleDetail();
  setText("account_id", role.getRoleID());
  setText("account_name", role.getRoleName());
  setText("partner_limit_lv", role.getLv());
  setText("account_lv", role.getLv());
  setText("account_vip_lv", role.getVipLv());
  setText("account_power", role.getBattlePoint());
  if (auto* progress = find<lumo::ProgressTimer>("exp_lv_progress")) {
    progress->setPercentage(static_cast<float>(role.getPercent()), 0);
  }
  setText("account_exp", lumo::StringUtil::format("%u/%u", role.getLvExp(), role.getCfgLvExp()));
  if (auto* icon = find<AvatarIconRole>("role_icon")) icon->setHeroCID(static_cast<int>(account().getLeader()));
}

// For example, 3725 seconds gives 3725 % 3600 / 60 = 2 and 3725 % 60 = 5, so "02:05"; exactly 3600
// reads "00:00".
std::string AccountInfoPanel::minutesAndSeconds(uint32_t seconds) {
  constexpr uint32_t kHour = 3600;
  constexpr uint32_t kMinute = 60;
  return lumo::StringUtil::format("%02u:%02u", seconds % kHour / kMinute, seconds % kMinute);
}

void AccountInfoPanel::updateStrengthCountDownText(float) {
  const RoleDetailVO& role = *account().getRoleDetail();
  if (role.getStrength() < role.getStrengthLimit()) {
    const uint64_t next = TimerMgr::getInstance()->getNextAPTS(TimerType::Strength);
    const uint64_t now = lumo::TimeUtil::getTimestamp();
    // Both times are unsigned, so a moment already past must be caught before subtracting: with
    // next 1000 and now 1003 the label shows 0 instead of a huge wrapped number.
    const auto left = static_cast<uint32_t>(next > now ? next - now : 0);
    setText("account_strength_time", minutesAndSeconds(left));
    setTextColor("account_strength_time", Color::kWhite);
  } else {
    setText("account_strength_time", accountText("strength_limit"));
    setTextColor("account_strength_time", kStrengthFull);
  }
  // Set up again in the full state too, so that strength spent while the panel is open turns the
  // line back into a countdown about a second later.
  schedule(kCountdownKey, 1.0f, [this](float elapsed) { updateStrengthCountDownText(elapsed); });
}

bool AccountgGift::init() {
  if (!initPopup("account/account_gift.xml", {.maskOpacity = kOptions.maskOpacity, .effect = Effect::None}))
    return false;
  onTouch({"btn_cancle", "btn_sure"},
          [this](lumo::Widget* widget, lumo::TouchType type) { handlerFunc(widget, type); });
  onReply(eMessageUtils_ExchangeTicket_C, [this](CommData&) { playResult(); });
  // A refusal leaves the popup open with the typed code, so it can be corrected and sent again. A
  // lost connection gets no toast here.
  onRefusal(eMessageUtils_ExchangeTicket_C, [](CommData& refusal) {
    if (!refusal.isConnectionLost())
      ToastView::Toast(CfgMgr::getInstance()->getErrorcodeDesc(refusal.getErrorCode()), kToastSeconds);
  });
  return true;
}

void AccountgGift::handlerFunc(lumo::Widget* widget, lumo::TouchType type) {
  if (type != lumo::TouchType::Click || !widget) return;
  if (widget->getId() == "btn_cancle") hide();
  if (widget->getId() == "btn_sure") exchange();
}

void AccountgGift::exchange() {
  std::string code = fieldText("text_gift");
  // Trimming comes before the empty check, so a field holding only spaces counts as empty and
  // nothing is sent.
  lumo::StringUtil::trim(&code);
  if (code.empty()) return ToastView::Toast(accountText("gift_ticket_empty"), kToastSeconds);
  requests::exchangeTicket(code, KestroPlatformApi::getAffcode());
}

void AccountgGift::playResult() {
  ToastView::Toast(accountText("gift_sucess"), kToastSeconds);
  hide();
}

}  // namespace velmora
