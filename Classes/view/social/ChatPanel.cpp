/*
 * Draws the chat popup and sends what the player types. A chosen tab reaches setChannel, which
 * opens its channel in the shared chat model, and the drawing and sending code reads the channel
 * back from that model. Rows are built in bulk by initChatList and one at a time by showLatest as
 * messages and bulletins arrive; sending only issues a request and adds no row. Faces stand in the
 * input field as bracketed names, which insertFace writes and deleteBackward removes whole, and
 * turn into tags on sending.
 */
#include "Classes/view/social/ChatPanel.h"

#include <charconv>
#include <string_view>

#include "Classes/app/ViewMgr.h"
#include "Classes/app/guide/NewbieMgr.h"
#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/base/util/Guarded.h"
#include "Classes/base/util/RichMarkup.h"
#include "Classes/base/util/TimeUtil.h"
#include "Classes/comm/requests/Role.h"
#include "Classes/comm/requests/Team.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/config/records/SystemRecords.h"
#include "Classes/model/dataInfo/role/RoleInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/dataInfo/social/ChatInfo.h"
#include "Classes/model/vo/role/RoleDetailVO.h"
#include "Classes/view/common/popup/AlertView.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/widget/icon/AvatarIconRole.h"
#include "Classes/view/common/widget/tab/TabMenu.h"
#include "Classes/view/entry/role/MapWalkers.h"
#include "Classes/view/social/ChatFace.h"
#include "Classes/view/social/RoleMenu.h"
#include "lumo/util/StringUtil.h"
#include "lumo/widget/ListView.h"
#include "lumo/widget/TextField.h"

namespace velmora {
namespace {

using Channel = ChatVO::ChannelType;

constexpr uint16_t kLongestLine = 32;
// A line that begins with this goes to the system channel whatever tab is open.
constexpr char kSystemMark = '#';
constexpr char kCommandMark = '*';

/// The access codes of the developers' chat lines live in the game options, not in the program.
const std::string& option(std::string_view name) { return CfgMgr::getInstance()->getGameOption(name); }

/// The switch texts, taken as they stand.
bool isSwitchText(const std::string& text) {
  // Empty text is ruled out first, or it would match a code that is itself empty.
  return !text.empty() && (text == gestureCheatCode() || text == option("chatSwitchCode"));
}

std::string chatTip(const char* key) { return Lang::get("view", "chat", "msg", key); }

// Any other index gives None, on which setChannel leaves the open channel as it is.
Channel channelOfTab(int tab) {
  switch (tab) {
    case ChatPanel::kWorldTab: return Channel::World;
    case ChatPanel::kGuildTab: return Channel::Guild;
    case ChatPanel::kWhisperTab: return Channel::Whisper;
    default: return Channel::None;
  }
}

/// The leading digits of a text, or 0.
uint32_t leadingNumber(std::string_view text) {
  // Reading stops at the first character that is not a digit, so "12ab" gives 12. Text without a
  // leading digit, or a number too large for 32 bits, gives 0.
  uint32_t number = 0;
  if (std::from_chars(text.data(), text.data() + text.size(), number).ec != std::errc()) return 0;
  return number;
}

/// The face of that name, or null.
const FaceCfg* faceNamed(std::string_view name) {
  for (const FaceCfg* face : cfgRows<FaceCfg>()) {
    if (face->getName() == name) return face;
  }
  return nullptr;
}

/// The field shows a face as its name in brackets, "(wink)"; the line that goes out carries its tag.
std::string withFaceTags(std::string_view text) {
  std::string line;
  for (size_t open = 0; (open = text.find('(')) != std::string_view::npos;) {
    line += text.substr(0, open);
    const size_t close = text.find(')', open);
    const FaceCfg* face =
        close == std::string_view::npos ? nullptr : faceNamed(text.substr(open + 1, close - open - 1));
    // With no face in the brackets only the opening one is copied, and the search goes on right
    // behind it. In "((wink)" the first try reads "(wink" and fails, the second reads "wink" and
    // succeeds.
    if (!face) {
      line += '(';
      text.remove_prefix(open + 1);
      continue;
    }
    // For a face with id 7, "hi (wink)!" goes out as "hi [emoji:7]!".
    line += formatText("[emoji:%d]", face->getId());
    text.remove_prefix(close + 1);
  }
  line += text;
  return line;
}

/// The whisper plate answers a tap with whom the whispers go to, or how to choose someone.
void tellWhisperTarget() {
  const std::string& name = otherRoles().getWhisperPlayer().roleName;
  ToastView::Toast(name.empty() ? chatTip("slt_player") : formatText(chatTip("whisper_target"), name));
}

/// The guide's helpers. Unknown commands do nothing.
void runCommand(std::string text) {
  // Only the typed line is put in lower case, so an option that holds capitals never matches.
  lumo::StringUtil::toLower(&text);
  NewbieMgr* guide = NewbieMgr::getInstance();
  const std::string& showRuler = option("chatShowRuler");
  const std::string& hideRuler = option("chatHideRuler");
  const std::string& skipGuide = option("chatSkipGuide");
  if (!showRuler.empty() && text == showRuler) return guide->showRuler();
  if (!hideRuler.empty() && text == hideRuler) return guide->hideRuler();
  // Every text starts with an empty prefix, so without the first test an empty option would let
  // any unknown command skip the guide.
  if (skipGuide.empty() || !text.starts_with(skipGuide)) return;
  std::vector<std::string> pieces;
  lumo::StringUtil::split(text, " ", &pieces);
  // The last word gives the number. If the option were "*go", then "*go 12" would pass 12, and
  // "*go" alone would pass 0 because that word has no leading digits.
  guide->skipTo(pieces.empty() ? 0 : leadingNumber(pieces.back()), 0);
}

}  // namespace

bool ChatPanel::init(int firstTab, TabCallfunc onTab) {
  if (!initPopup("chat/chat.xml", {.maskOpacity = PANEL_MASK_OPACITY})) return false;
  listPending_ = true;
  onTab_ = std::move(onTab);

  list_ = find<lumo::ListView>("chat_list");
  auto* strip = find<TabMenu>("tabmenu");
  if (!list_ || !strip) return false;
  onClick("btn_face", [this] { ChatFace::Show(guarded(this, [this](int index) { insertFace(index); })); });
  onClick("btn_send", [this] { onSendClick(); });
  onClick("private_name", [] { tellWhisperTarget(); });
  tabs_ = TabHost(strip);
  tabs_.onSelect([this](int index) { setChannel(index); }).onClosed([](int) { ToastView::Toast(chatTip("not_open")); });
  onTabClicked(firstTab);

  onReply(eMessageTeam_JoinTeam_C, [this](CommData&) {
    ViewMgr::getInstance()->showPanel(PanelType::Teamwar);
    hide();
  });
  onReply(eMessageUtils_Bulletin_S, [this](CommData&) {
    if (chat().isShowInChat()) showLatest();
  });
  onReply(eMessageRole_Chat_CS, [this](CommData&) { showLatest(); });
  // The player menu closes as it asks.
  onRefusal(eMessageSocial_SendInvitation_CS);
  onRefusal(eMessageSocial_RemoveFriend_C);
  return true;
}

void ChatPanel::onTabClicked(int index) { tabs_.select(index); }

void ChatPanel::setChannel(int tab) {
  if (const Channel channel = channelOfTab(tab); channel != Channel::None) chat().doOpenChannel(channel);

  // Read from the model and not from the tab, so an index without a channel redraws the one that
  // is open.
  const bool whisper = chat().getChannelType() == Channel::Whisper;
  setShown("box_normal", !whisper);
  setShown("box_private", whisper);
  // Each kind of tab has its own field, and the result is null if the layout lacks it, so the
  // methods that use the input test it first.
  input_ = find<lumo::TextField>(whisper ? "input_private" : "input_normal");
  if (whisper && !otherRoles().getWhisperPlayer().roleName.empty()) {
    setText("private_name", otherRoles().getWhisperPlayer().roleName);
  }
  if (input_) {
    input_->setMaxNum(kLongestLine);
    input_->setCallfuncDeleteBackward([this](std::string_view deleted) { return deleteBackward(deleted); });
  }

  updateRedTips();
  // The first tab is chosen inside init, before the panel has finished showing; its rows wait for
  // onShowComplete.
  if (!listPending_) initChatList();
  if (onTab_) onTab_();
}

void ChatPanel::updateRedTips() {
  for (const int tab : {kWorldTab, kGuildTab, kWhisperTab}) tabs_.setRedDot(tab, chat().haveRedTips(channelOfTab(tab)));
}

void ChatPanel::initChatList() {
  list_->removeAllWidget();
  rows_.clear();
  const auto& messages = chat().getMsgList(chat().getChannelType());
  // Each row goes in at the top, so lines that run oldest first end with the newest there.
  // Scrolling and the empty note are left out here and done once for the whole list.
  for (const auto& message : messages) addChatText(message.get(), false);
  if (!messages.empty()) list_->scrollTo(lumo::ScrollView::Location::Top);
  showEmptyNote();
}

void ChatPanel::showEmptyNote() const {
  const bool whisper = chat().getChannelType() == Channel::Whisper;
  setText("text_empty", chatTip(whisper ? "empty_whisper" : "empty"));
  setShown("text_empty", rows_.empty());
}

// Builds one row from a message and binds its touches. A null message or one of another channel is
// dropped here, so showLatest can hand over whatever came last.
void ChatPanel::addChatText(const ChatVO* message, bool scroll) {
  if (!message || message->getChannel() != chat().getChannelType()) return;
  Layout row("chat/chatCell.xml");
  if (!row.getRoot()) return;
  // The list runs newest first and rows_ oldest first, so rows_.front() is the bottom row.
  list_->addWidgetAt(row.getRoot(), 0);
  rows_.push_back(row.getRoot());

  const bool notice = message->getSenderID() == ChatVO::kOperatorId;
  row.setShown("hox_info", !notice);
  row.setShown("box_notice", notice);
  if (!notice) {
    const bool own = message->getSenderID() == player().getRoleID();
    row.setShown("text_self_name", own);
    row.setShown("hbox_other", !own);
    // The player's own whisper says whom it went to: the server names the receiver on the echo.
    const bool ownWhisper = own && message->getChannel() == Channel::Whisper && !message->getReceiverName().empty();
    row.setShown("text_whisper_to", ownWhisper);
    if (ownWhisper) {
      row.setText("text_whisper_to",
                  formatText(Lang::get("view", "chat", "label", "whisper_to"), message->getReceiverName()));
    }
    if (!own) {
      row.setText("text_role_name", message->getSenderName());
      row.setShown("text_private", message->getChannel() == Channel::Whisper);
    }
    // A line whose sender's level did not come says nothing of it.
    row.setShown("hbox_level", message->getLevel() > 0);
    row.setText("text_role_level", message->getLevel());
    if (auto* head = row.find<AvatarIconRole>("avatar_icon")) {
      head->setHeroCID(static_cast<int>(message->getHeroID()));
      head->setVIP(static_cast<int>(message->getVipLevel()));
      // A touch can come long after this call, so the handler keeps its own copy of the sender
      // instead of the message pointer.
      RoleInfo::RoleData sender{message->getLevel(), message->getHeroID(), message->getVipLevel(),
                                message->getSenderID(), message->getSenderName()};
      bindClick(head, [own, sender] {
        if (own) return;
        otherRoles().setSltRoleData(sender);
        RoleMenu::Show(sender, true);
      });
    }
  }
  row.setText("label_text", message->getContent());
  row.setText("label_time", getFmtStrTimeHM(static_cast<int64_t>(message->getTimestamp())));

  // The type alone is not enough: the data is read as a map below, so it must be one.
  const bool invitation =
      message->getMsgType() == ChatVO::kTypeInvitation && message->getData().getType() == Value::Type::Map;
  row.setShown("btn_join", invitation);
  if (invitation) {
    const ValueMap& data = message->getData().asValueMap();
    const auto entry = [&data](const char* key) {
      const auto found = data.find(key);
      return found == data.end() ? Value() : found->second;
    };
    Invitation invited{message->getSenderName(), entry("target_id").asInt(), 0};
    const std::string team = entry("team_id").asString();
    // Text that is no number, or one too large, leaves teamId at the 0 given above; "981" sets it
    // to 981.
    std::from_chars(team.data(), team.data() + team.size(), invited.teamId);
    row.onClick("btn_join", [this, invited] { onJoinClicked(invited); });
  }
  if (scroll) list_->scrollTo(lumo::ScrollView::Location::Top);
  if (scroll) showEmptyNote();
}

// Switch texts and commands are tried before the checks for a whisper target and for empty text,
// so they work on the whisper tab with nobody chosen.
void ChatPanel::onSendClick() {
  if (!input_) return;
  std::string text = input_->getString();
  lumo::StringUtil::trim(&text);

  if (isSwitchText(text)) {
    gCheatCode = text;
    input_->setString("");
    return;
  }
  if (text.starts_with(kCommandMark)) return runCommand(text);

  const bool whisper = chat().getChannelType() == Channel::Whisper;
  const RoleInfo::WhisperPlayer& target = otherRoles().getWhisperPlayer();
  if (whisper && target.roleName.empty()) return ToastView::Toast(chatTip("slt_player"));
  if (text.empty()) return ToastView::Toast(chatTip("input_null"));

  const int channel = static_cast<int>(text.front() == kSystemMark ? Channel::System : chat().getChannelType());
  const uint64_t receiver = whisper ? target.roleId : 0;
  text = withFaceTags(text);
  ChatInfo::setMsgType(text, ChatVO::kTypeText);
  requests::chat(channel, receiver, text);
  input_->setString("");
}

void ChatPanel::insertFace(int index) {
  const auto& faces = cfgRows<FaceCfg>();
  if (!input_ || index < 0 || index >= std::ssize(faces)) return;
  input_->setString(input_->getString() + "(" + faces[static_cast<size_t>(index)]->getName() + ")");
}

// Sets the shortened text itself. With "hi (wink)" in the field and ")" deleted, the last "(" is
// at 3 and the name behind it is "wink", so 9 - 3 = 6 bytes go and "hi " stays. If the brackets
// hold no known face, only the ")" goes.
bool ChatPanel::deleteBackward(std::string_view deleted) {
  std::string text = input_ ? input_->getString() : std::string();
  size_t amount = deleted.size();
  // A face goes whole.
  if (deleted == ")") {
    if (const size_t open = text.rfind('('); open != std::string::npos) {
      const std::string_view name = std::string_view(text).substr(open + 1, text.size() - open - 2);
      if (text.size() - open >= 2 && faceNamed(name)) amount = text.size() - open;
    }
  }
  // The cut is capped at the text's length, as the unsigned subtraction would otherwise wrap
  // round.
  text.resize(text.size() - std::min(amount, text.size()));
  if (input_) input_->setString(text);
  return true;
}

void ChatPanel::onJoinClicked(const Invitation& invitation) {
  const RoleCfg* target = cfgRow<RoleCfg>(invitation.targetId);
  if (!target) return;
  const std::string sender = Helper::plainText(invitation.senderName, "#00ff00");
  const std::string aim =
      formatText("<font color='#45f8ff'>%s</font>",
                 formatText(Lang::get("view", "teamwar", "label", "join_team_target"), target->getName()));
  // Copied out because the alert answers after this call, when the reference may no longer hold.
  const uint64_t team = invitation.teamId;
  AlertView::Alert(formatText(Lang::get("view", "teamwar", "label", "join_team"), sender, aim), -1, true,
                   guarded(this, [team](int) { requests::joinTeam(team); }));
}

void ChatPanel::showLatest() {
  const ChatVO* latest = chat().getLatestMsg();
  // The same channel test as in addChatText: without it, a line for another channel would cost the
  // shown one its oldest row. Room is made before the new row goes in, so arriving lines do not
  // push the rows past kMaxMessages.
  if (latest && latest->getChannel() == chat().getChannelType() && rows_.size() >= ChatInfo::kMaxMessages) {
    list_->removeWidget(rows_.front(), true);
    rows_.erase(rows_.begin());
  }
  addChatText(latest, true);
  // Needed even when no row was added, because the line may belong to another tab.
  updateRedTips();
}

// Only the first call builds the rows; from then on setChannel draws them at each switch.
void ChatPanel::onShowComplete() {
  ViewPanel::onShowComplete();
  if (!listPending_) return;
  listPending_ = false;
  initChatList();
}

void ChatPanel::onExit() {
  // From now on every line that comes marks its channel. The models may be gone when the app closes.
  if (DataMgr* models = DataMgr::existing()) models->getChatInfo()->setDefaultChannel();
  lumo::TextField::detachIME();
  ViewPanel::onExit();
}

}  // namespace velmora
