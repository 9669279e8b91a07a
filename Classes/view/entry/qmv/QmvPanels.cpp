/*
 * Holds the panels about terms and support and the web addresses they open. Each panel hands its
 * layout and button ids to `QmvPanel::init`; a click then travels through `handlerFunc` to the
 * panel's own `onButton`, which opens a page, shows another panel, shows a toast or hides the
 * panel. All panels share one static count of those on screen, from which the single watcher is
 * told. Overrides of `onEnter` must call the one in `QmvPanel`, or that count goes wrong.
 */
#include "Classes/view/entry/qmv/QmvPanels.h"

#include <curl/curl.h>

#include <memory>
#include <utility>

#include "Classes/app/ViewMgr.h"
#include "Classes/base/Lang.h"
#include "Classes/base/platform/PlatformApi.h"
#include "Classes/comm/NetSettings.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/SystemRecords.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/view/common/popup/ToastView.h"
#include "engine/platform/Settings.h"
#include "lumo/widget/Label.h"

namespace velmora {
namespace {

constexpr float kToastSeconds = 1.0f;
constexpr float kInfoLineHeight = 35;
constexpr int kTermsText = 10001;
constexpr int kRefusalNotice = 100000001;
constexpr int kChangeDeviceNotice = 100000002;
constexpr const char* kAgreedKey = "bAgreedQmv";

std::string percentEncode(std::string_view text) {
  // libcurl allocates the result, and it has to go back through `curl_free`, so the pointer
  // carries that as its deleter. A null result becomes an empty text. For example, "a b&c" turns
  // into "a%20b%26c".
  const std::unique_ptr<char, void (*)(void*)> encoded(
      curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())), curl_free);
  return encoded ? encoded.get() : "";
}

std::string termsText() {
  const auto* row = cfgRow<TextCfg>(kTermsText);
  // A missing row gives an empty text, so the panel still opens.
  return row ? row->getText() : std::string();
}

void toastNotOpen() { ToastView::Toast(Lang::get("view", "account", "label", "funciton_open"), kToastSeconds); }

void toastChangeDevice() {
  ToastView::Toast(CfgMgr::getInstance()->getErrorcodeDesc(kChangeDeviceNotice), kToastSeconds);
}

}  // namespace

std::string supportPageUrl(SupportPage page, std::string_view userId) {
  const std::string& root = NetSettings::current().webPageUrl;
  if (root.empty()) return {};
  // For the settings page and the id "a b" the address ends in
  // "/transform.php?path=2&userid=a%20b". The enum's numbers are part of the address, so they
  // cannot be renumbered freely.
  std::string url = root + "/transform.php?path=" + std::to_string(static_cast<int>(page));
  // The id comes from the platform's login: it may hold anything.
  if (page == SupportPage::Settings) url += "&userid=" + percentEncode(userId);
  return url;
}

void openSupportPage(SupportPage page) {
  // The id is passed for every page, but only the settings address uses it.
  const std::string url = supportPageUrl(page, account().getLoginVO()->getUserId());
  if (!url.empty()) PlatformApi::openUrl(url);
}

bool QmvPanel::init(const std::string& layout, std::initializer_list<std::string_view> buttons) {
  if (!initPopup(layout)) return false;
  // One handler serves all the buttons, and the widget's id tells them apart later. An id listed
  // here must therefore match both the layout and a case in `onButton`.
  onTouch(buttons, [this](lumo::Widget* widget, lumo::TouchType type) { handlerFunc(widget, type); });
  return true;
}

void QmvPanel::watchShown(std::function<void(bool shown)> watcher) {
  watcher_ = std::move(watcher);
  // A watcher that comes late is told at once when a panel is already up, since it would otherwise
  // hear nothing until the last one leaves.
  if (watcher_ && onScreen_ > 0) watcher_(true);
}

void QmvPanel::onEnter() {
  ViewPanel::onEnter();
  // Only the step from 0 to 1 is reported. With two panels up the count is 2; when one leaves it
  // falls to 1 in silence, and the watcher hears false only at 0.
  if (++onScreen_ == 1 && watcher_) watcher_(true);
}

void QmvPanel::onExit() {
  ViewPanel::onExit();
  if (--onScreen_ == 0 && watcher_) watcher_(false);
}

void QmvPanel::handlerFunc(lumo::Widget* widget, lumo::TouchType type) {
  // The null test comes before the id is read, so a click without a widget is dropped.
  if (type == lumo::TouchType::Click && widget) onButton(widget->getId());
}

void QmvPanel::fillInfo(const std::string& text) {
  auto* label = find<lumo::Label>("txtInfo");
  // A layout without "txtInfo" is allowed and stays as it is.
  if (!label) return;
  label->setString(text);
  label->setLineHeight(kInfoLineHeight);
}

bool QmvConfirmPanel::init() {
  if (!QmvPanel::init("qmv/qmv_confirm.xml", {"btn_agree", "btn_disagree", "btnPrivacy"})) return false;
  updateUI();
  return true;
}

void QmvConfirmPanel::updateUI() { fillInfo(termsText()); }

void QmvConfirmPanel::onButton(std::string_view id) {
  if (id == "btn_agree") {
    engine::Settings& settings = engine::Settings::getInstance();
    settings.setBool(kAgreedKey, true);
    // Flushed before the panel hides, so that the consent does not wait in memory for some later
    // write.
    settings.flush();
    hide();
  } else if (id == "btn_disagree") {
    // Refusing writes nothing to the settings and does not call `hide` here; it only asks for the
    // notice.
    ViewMgr::getInstance()->showPanel(PanelType::QmvNotice);
  } else if (id == "btnPrivacy") {
    openSupportPage(SupportPage::Privacy);
  }
}

bool QmvInfoPanel::init() { return QmvPanel::init("qmv/qmv_info.xml", {"btnPrivacy"}); }

void QmvInfoPanel::onEnter() {
  QmvPanel::onEnter();
  // The text is fetched at every entry, not once in `init`, so a panel that is shown again reads
  // the table anew.
  updateUI();
}

void QmvInfoPanel::updateUI() { fillInfo(termsText()); }

void QmvInfoPanel::onButton(std::string_view id) {
  if (id == "btnPrivacy") openSupportPage(SupportPage::Privacy);
}

bool QmvNoticePanel::init() { return QmvPanel::init("qmv/qmv_notice.xml", {"btn_ok"}); }

void QmvNoticePanel::onEnter() {
  QmvPanel::onEnter();
  updateUI();
}

void QmvNoticePanel::updateUI() { fillInfo(CfgMgr::getInstance()->getErrorcodeDesc(kRefusalNotice)); }

void QmvNoticePanel::onButton(std::string_view id) {
  if (id == "btn_ok") hide();
}

bool FeedbackPanel::init() { return QmvPanel::init("qmv/feedback.xml", {"btn_setting", "btn_gift_code"}); }

void FeedbackPanel::onButton(std::string_view id) {
  // An id that matches none of the tests does nothing, here and in the support panels below.
  if (id == "btn_setting") openSupportPage(SupportPage::Settings);
  if (id == "btn_gift_code") openSupportPage(SupportPage::GiftCode);
}

bool InnerSupportPanel::init() {
  return QmvPanel::init("qmv/inner_support.xml",
                        {"btn_setting", "btn_official_site", "btn_change_device", "btn_qmv_info", "btn_copyright"});
}

void InnerSupportPanel::onButton(std::string_view id) {
  if (id == "btn_setting") toastNotOpen();
  if (id == "btn_official_site") openSupportPage(SupportPage::OfficialSite);
  if (id == "btn_change_device") toastChangeDevice();
  if (id == "btn_qmv_info") ViewMgr::getInstance()->showPanel(PanelType::QmvInfo);
  if (id == "btn_copyright") openSupportPage(SupportPage::Rights);
}

bool OuterSupportPanel::init() {
  return QmvPanel::init("qmv/outer_support.xml", {"btn_setting", "btn_change_device", "btn_qmv_info"});
}

void OuterSupportPanel::onButton(std::string_view id) {
  if (id == "btn_setting") toastNotOpen();
  if (id == "btn_change_device") toastChangeDevice();
  if (id == "btn_qmv_info") ViewMgr::getInstance()->showPanel(PanelType::QmvInfo);
}

}  // namespace velmora
