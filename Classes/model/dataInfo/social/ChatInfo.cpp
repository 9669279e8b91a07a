/*
 * Turns incoming chat messages into display lines and files them by channel. Each message carries
 * two texts: the content, with markup for the list, and the bubble text without it. sync picks the
 * conversion by message type, and both it and addNotice end in append, which trims the channel's
 * list, lights its red tip and records the latest message. The open channel decides whether a tip
 * is lit, so doOpenChannel affects what later messages do.
 */
#include "Classes/model/dataInfo/social/ChatInfo.h"

#include <string_view>
#include <utility>

#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/base/util/RichMarkup.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/CfgUtil.h"
#include "Classes/config/records/ModeRecords.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/config/records/SystemRecords.h"
#include "engine/base/Value.h"
#include "role.pb.h"

namespace velmora {
namespace {

constexpr std::string_view kFaceTag = "[emoji:";
constexpr std::string_view kUnknownFace = "TT";

/// Turns every "[emoji:N]" into a picture for the list and into the face's name for the bubble.
void showFaces(ChatVO& message) {
  std::string display;
  std::string bubble;
  std::string_view rest = message.getContent();
  // Moves text from the input to both outputs. The list version is escaped because it is shown as
  // markup, while the bubble gets the raw characters.
  const auto passOn = [&](size_t length) {
    display += Helper::plainText(rest.substr(0, length));
    bubble += rest.substr(0, length);
    rest.remove_prefix(length);
  };

  // In "hi [emoji:12]!" the first 3 characters are passed on, the digits end at index 9 of the
  // rest, and 10 characters are dropped, which leaves "!".
  for (size_t tag = 0; (tag = rest.find(kFaceTag)) != std::string_view::npos;) {
    passOn(tag);
    const size_t close = rest.find_first_not_of("0123456789", kFaceTag.size());
    // A tag without digits or without its closing bracket is ordinary text. Passing on just the
    // opening part lets the search go on behind it and still find a later valid tag.
    if (close == kFaceTag.size() || close == std::string_view::npos || rest[close] != ']') {
      passOn(kFaceTag.size());
      continue;
    }
    if (const auto* face = cfgRow<FaceCfg>(CfgUtil::readInt(rest.substr(kFaceTag.size())))) {
      display += formatText("<img src='res/%s' />", face->getFace_small());
      bubble += formatText("(%s)", face->getName());
    } else {
      // The list shows nothing for a face that has no config row.
      bubble += kUnknownFace;
    }
    rest.remove_prefix(close + 1);
  }
  passOn(rest.size());
  message.setContent(std::move(display));
  message.setBubbleContent(std::move(bubble));
}

/// Whether the text is a number and nothing else.
bool isNumber(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

/// Turns "[target,team]text" into a label that names the target. Anything else, and an invitation against a target
/// that the team battles do not have, is shown as plain text.
void showInvitation(ChatVO& message) {
  const std::string content = message.getContent();
  const size_t open = content.find('[');
  const size_t comma = content.find(',', open);
  const size_t close = content.find(']', comma);
  // Each search starts where the one before ended, so a missing comma also leaves close at npos.
  // For "[30,7]join" the positions are 0, 3 and 5, which gives target 30, team 7 and the text
  // "join".
  const bool wellFormed = open == 0 && close != std::string::npos &&
                          isNumber(std::string_view(content).substr(open + 1, comma - open - 1)) &&
                          isNumber(std::string_view(content).substr(comma + 1, close - comma - 1));
  if (!wellFormed || !cfgRow<TeambattleJarCfg>(CfgUtil::readInt(content.substr(open + 1, comma - open - 1)))) {
    // The bubble text needs no change here, because sync has already set it to the raw content.
    message.setMsgType(ChatVO::kTypeText);
    message.setContent(Helper::plainText(content));
    return;
  }

  const int targetId = CfgUtil::readInt(content.substr(open + 1, comma - open - 1));
  message.setData(engine::ValueMap{{"target_id", targetId}, {"team_id", content.substr(comma + 1, close - comma - 1)}});

  const auto* target = cfgRow<RoleCfg>(targetId);
  const std::string label =
      formatText(Lang::get("view", "teamwar", "label", "text_content"), target ? target->getName() : std::string());
  const std::string rest = content.substr(close + 1);
  message.setBubbleContent(label + rest);
  message.setContent(formatText("<font color='#45f8ff' border='1' borderColor='#000000'>%s</font>", label) +
                     Helper::plainText(rest));
}

}  // namespace

bool ChatInfo::init() {
  latest_.reset();
  showInChat_ = false;
  redTips_.clear();
  setDefaultChannel();
  return true;
}

void ChatInfo::sync(const msg::role::MessageRoleChat& message) {
  auto line = engine::makeHandle<ChatVO>();
  line->parse(message);
  // This is the default for message types that have no conversion. It must come first, since the
  // conversions may replace it.
  line->setBubbleContent(line->getContent());
  if (line->getMsgType() == ChatVO::kTypeText) {
    showFaces(*line);
  } else if (line->getMsgType() == ChatVO::kTypeInvitation) {
    showInvitation(*line);
  }
  append(std::move(line));
}

void ChatInfo::addNotice(bool show, const std::string& text) {
  // The flag is stored even when the notice is not shown, so that isShowInChat reflects the latest
  // notice.
  showInChat_ = show;
  if (!show) return;
  auto notice = engine::makeHandle<ChatVO>();
  notice->setSenderID(ChatVO::kOperatorId);
  notice->setContent(text);
  append(std::move(notice));
}

void ChatInfo::append(engine::Handle<ChatVO> message) {
  const ChannelType channel = message->getChannel();
  auto& list = messages_[channel];
  list.push_back(message);
  // The 51st message pushes out the oldest. One removal is enough because messages are added one
  // at a time.
  if (list.size() > kMaxMessages) list.erase(list.begin());
  if (channel != channelType_) redTips_.insert(channel);
  // The move comes last, as the list needs its own handle first.
  latest_ = std::move(message);
}

bool ChatInfo::doOpenChannel(ChannelType channel) {
  channelType_ = channel;
  redTips_.erase(channel);
  return true;
}

}  // namespace velmora
