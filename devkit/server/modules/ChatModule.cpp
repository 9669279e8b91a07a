#include <chrono>
#include <string_view>

#include "Classes/model/rules/NameRules.h"
#include "devkit/server/core/Kept.h"
#include "devkit/server/core/World.h"
#include "devkit/server/modules/Modules.h"
#include "role.pb.h"

namespace server {
namespace {

using namespace velmora;
namespace role = msg::role;
using Channel = role::MessageRoleChat::ChatChannel;

/// The last byte of a content is its type; players may send plain text (faces included), and into the world's channel
/// an invitation to their team, which goes out as written.
constexpr char kPlainChat = 1;
constexpr char kTeamInvitation = 2;
/// Room for 32 typed characters of up to four bytes, or for as many faces.
constexpr size_t kLongestContent = 32 * 12;

/// So many lines a player may say in one second of real time, whatever the game's clock does; more are refused.
constexpr int kLinesPerSecond = 5;

bool hasEntered(const Session& session) { return session.player.has_value(); }

/// The lines of each role in its current second. They are the role's, not the connection's: a role that logs in
/// again, or on another connection, goes on in the same second. A role whose second has passed is forgotten.
struct Pace {
  std::chrono::steady_clock::time_point secondFrom;
  int lines = 0;
};
Kept<uint64_t, Pace>& paces() {
  static Kept<uint64_t, Pace> byRole;
  return byRole;
}

bool isOver(const Pace& pace, std::chrono::steady_clock::time_point now) {
  return now - pace.secondFrom >= std::chrono::seconds(1);
}

/// Refuses a line beyond the role's allowance of this second. A line that is refused for any reason, later on too,
/// takes nothing of the allowance.
void keepPace(Call& call, uint64_t roleId) {
  const auto now = std::chrono::steady_clock::now();
  paces().forgetIf([&](uint64_t role, const Pace& pace) { return role != roleId && isOver(pace, now); });
  const Pace* kept = paces().find(roleId);
  require(!kept || isOver(*kept, now) || kept->lines < kLinesPerSecond, role::eErrorcodeRole_SpeakTooFast);
  Pace& pace = paces().edit(call, roleId);
  if (isOver(pace, now)) pace = {now, 0};
  ++pace.lines;
}

/// A line from a player, passed on under the sender's own name: what the client wrote of the sender is replaced.
void relayChat(Call& call, const role::MessageRoleChat& request) {
  const std::string& content = request.content();
  require(content.size() > 1 && (content.back() == kPlainChat || content.back() == kTeamInvitation),
          role::eErrorcodeRole_ChannelInvalid);
  require(content.back() == kPlainChat || request.channel() == role::MessageRoleChat::eChatChannel_World,
          role::eErrorcodeRole_ChannelInvalid);
  require(content.size() - 1 <= kLongestContent, role::eErrorcodeRole_ChatLengthLimits);
  // Text that is no UTF-8, holds a control or format character or shows nothing goes to nobody.
  require(rules::isShowable(std::string_view(content).substr(0, content.size() - 1)),
          role::eErrorcodeRole_ChannelInvalid);

  const auto& data = call.player().data;
  keepPace(call, data.id());
  role::MessageRoleChat line;
  line.set_channel(request.channel());
  line.set_senderid(data.id());
  line.set_sendername(rules::shownName(data.name()));
  line.set_heroid(data.leader());
  line.set_level(call.player().level());
  line.set_viplevel(call.player().vipLevel());
  line.set_platform(0);
  line.set_zoneid(static_cast<int32_t>(data.zone()));
  line.set_content(content);

  switch (request.channel()) {
    case role::MessageRoleChat::eChatChannel_World:
      for (const auto& session : call.world.sessions()) {
        if (hasEntered(*session)) call.sendTo(*session, line);
      }
      return;
    case role::MessageRoleChat::eChatChannel_Whisper: {
      require(request.receiverid() != data.id(), role::eErrorcodeRole_TalkSelf);
      const Session* receiver = call.world.findSession(request.receiverid());
      require(receiver != nullptr && hasEntered(*receiver), role::eErrorcodeRole_ToUserOffline);
      line.set_receiverid(request.receiverid());
      line.set_receivername(rules::shownName(receiver->player->data.name()));
      call.sendTo(*receiver, line);
      call.send(line);
      return;
    }
    default:
      // There are no guilds or teams, and the system channel is the operators' own.
      throw Refusal{role::eErrorcodeRole_ChannelInvalid};
  }
}

}  // namespace

void addChatRoutes(Routes& routes) { routes.add(eMessageRole_Chat_CS, relayChat); }

VELMORA_SERVER_ROUTES(addChatRoutes);

}  // namespace server
