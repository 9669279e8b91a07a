#include "Classes/view/entry/login/CreateRoleScene.h"

#include "Classes/app/BundleMgr.h"
#include "Classes/app/Sound.h"
#include "Classes/app/guide/DialogueMgr.h"
#include "Classes/base/Lang.h"
#include "Classes/comm/CommData.h"
#include "Classes/comm/requests/Role.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/SystemRecords.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/rules/NameRules.h"
#include "Classes/view/common/popup/AlertView.h"
#include "Classes/view/common/popup/ToastView.h"
#include "lumo/util/MathUtil.h"
#include "lumo/util/StringUtil.h"
#include "lumo/widget/Label.h"

namespace velmora {
namespace {

constexpr float kToastSeconds = 1.0f;
constexpr int kNameTag = 100001;
constexpr int kUserTag = 100002;
constexpr int kCharacterTag = 100003;
/// A draw above this gives a girl's name.
constexpr int kLastBoyDraw = 499;
constexpr int kDraws = 1000;
/// A character that the font lacks measures no more than this.
constexpr float kNarrowest = 3.0f;
constexpr int kCheckFontSize = 24;

/// A uniformly drawn row's cell, or empty when the table is.
template <class Record, class Getter>
std::string drawFrom(Getter getter) {
  const auto& rows = cfgRows<Record>();
  if (rows.empty()) return {};
  return (rows[lumo::MathUtil::random(0, static_cast<int>(rows.size()) - 1)]->*getter)();
}

/// The length of the character that starts with this byte; 1 for one that starts none.
size_t characterLength(unsigned char lead) {
  if (lead < 0xC0) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  if (lead < 0xF8) return 4;
  if (lead < 0xFC) return 5;
  return lead < 0xFE ? 6 : 1;
}

std::string withoutSpaces(std::string text) {
  lumo::StringUtil::eraseWhiteSpaces(&text);
  return text;
}

std::string labelText(const char* key) { return Lang::get("view", "login", "label", key); }

}  // namespace

bool CreateRoleScene::init() {
  if (!initWithLxml("login/create_role.xml")) return false;
  onTouch({"btnRandom", "btnCreate"}, [this](lumo::Widget* widget, lumo::TouchType type) { handerBtn(widget, type); });
  // The network client takes a success on to the town; a refusal is said, and the name may be tried again.
  onRefusal(eMessageRole_CreateRole_C, [this](CommData& refusal) {
    if (!refusal.isConnectionLost())
      ToastView::Toast(CfgMgr::getInstance()->getErrorcodeDesc(refusal.getErrorCode()), kToastSeconds);
    setUsable("btnCreate", true);
  });
  return true;
}

void CreateRoleScene::handerBtn(lumo::Widget* widget, lumo::TouchType type) {
  if (type != lumo::TouchType::Click || !widget) return;
  if (widget->getId() == "btnRandom") setText("tfRolename", createRandomRolename());
  if (widget->getId() == "btnCreate") createRole();
}

void CreateRoleScene::onEnter() {
  ViewScene::onEnter();
  DialogueMgr::getInstance()->onOpenView(ViewFunc::CreateRole, nullptr);
  const std::string music = CfgMgr::getInstance()->getSoundOptionBg("creation");
  if (!music.empty()) Sound::getInstance()->playMusic(music, true, 1.0f);
}

std::string CreateRoleScene::createRandomRolename() {
  const std::string surname = drawFrom<NameCfg>(&NameCfg::getSurname);
  const bool girl = lumo::MathUtil::random(1, kDraws) > kLastBoyDraw;
  return surname + (girl ? drawFrom<NameName_girlCfg>(&NameName_girlCfg::getName_girl)
                         : drawFrom<NameName_boyCfg>(&NameName_boyCfg::getName_boy));
}

void CreateRoleScene::buildUTF8Vec(std::vector<std::string>& characters, std::string_view text) {
  for (size_t start = 0; start < text.size();) {
    const size_t length = std::min(characterLength(static_cast<unsigned char>(text[start])), text.size() - start);
    characters.emplace_back(text.substr(start, length));
    start += length;
  }
}

bool CreateRoleScene::isValidName(const std::string& name) {
  std::vector<std::string> characters;
  buildUTF8Vec(characters, name);
  return std::ranges::all_of(characters, [](const std::string& character) {
    const engine::Handle<lumo::Label> probe = lumo::Label::create(character, "yuanti", kCheckFontSize);
    return probe->getContentSize().width > kNarrowest;
  });
}

std::string CreateRoleScene::refusalOf(const std::string& name, const std::string& userId, int& tag) const {
  // The server judges the name by the same rule; the font's own check is the scene's alone.
  const rules::NameFault fault = rules::nameFault(name);
  tag = kNameTag;
  if (fault == rules::NameFault::Empty) return labelText("notrolename");
  if (fault == rules::NameFault::TooLong) return labelText("rolenametoolong");
  tag = kUserTag;
  if (userId.empty()) return labelText("notusername2");
  tag = kCharacterTag;
  if (fault == rules::NameFault::NotAllowed || !isValidName(name)) return labelText("invalid_char");
  return {};
}

void CreateRoleScene::createRole() {
  const std::string name = withoutSpaces(fieldText("tfRolename"));
  const std::string userId = withoutSpaces(account().getLoginVO()->getUserId());
  int tag = 0;
  if (const std::string refusal = refusalOf(name, userId, tag); !refusal.empty()) {
    return AlertView::Alert(refusal, tag);
  }

  const ServerVO* server = account().getSelectedServer();
  const BundleMgr& bundle = *BundleMgr::getInstance();
  // Offline nothing goes out and no answer comes: the button stays usable.
  if (requests::createRole(userId, server ? static_cast<uint32_t>(server->getSid()) : 0, name, bundle.getDeviceStr(),
                           bundle.getAppVersion())) {
    setUsable("btnCreate", false);
  }
}

}  // namespace velmora
