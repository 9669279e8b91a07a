/*
 * Drives one blocking loopback TCP connection to the test server, so a test can act as a client
 * with plain calls. Requests are framed with the check key from the built settings, and the test
 * then reads as far as an echo it sent itself, which leaves the server's answers in the inbox.
 * Each such read empties the inbox first, so answers must be taken before the next request. Once a
 * read falls short, the bot counts as closed and reads nothing more.
 */
#include "tests/support/Bot.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/tcp.h>
#include <unistd.h>

#include "Classes/comm/NetSettings.h"
#include "devkit/AccessToken.h"
#include "engine/platform/Files.h"
#include "role.pb.h"
#include "utils.pb.h"

namespace test {
namespace {

using namespace velmora;

/// The server answers in order, so the echo of this marks the end of everything before it.
constexpr const char* kMarker = "end of mail";

CheckKey builtCheckKey() {
  const std::string path = assetFolder() / "zh-cn" / NetSettings::kFile;
  return NetSettings::parse(engine::Files::getInstance().read(path).value()).value().checkKey;
}

}  // namespace

Bot::Bot(TestServer& server, int receiveBuffer)
    : server_(server), checkKey_(builtCheckKey()), socket_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
  // A silence of twenty seconds makes a read fall short, which receive() takes for a closed
  // connection, so a stuck server cannot hang the test.
  const timeval patience{.tv_sec = 20};
  const int on = 1;
  setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  setsockopt(socket_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  if (receiveBuffer > 0) setsockopt(socket_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);

  sockaddr_in address{
      .sin_family = AF_INET, .sin_port = htons(server.gamePort()), .sin_addr = {htonl(INADDR_LOOPBACK)}};
  socklen_t size = sizeof address;
  EXPECT_EQ(connect(socket_, reinterpret_cast<sockaddr*>(&address), size), 0);
  // Overwrites the server's address with this socket's own, whose port the system chose on
  // connecting.
  getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size);
  port_ = ntohs(address.sin_port);
  server.noteBot(port_);
}

Bot::~Bot() {
  if (socket_ < 0) return;
  // Waits for the server's own goodbye, so that the others have been told by the time this returns.
  shutdown(socket_, SHUT_WR);
  while (receive()) {
  }
  close(socket_);
  server_.stir();
}

uint64_t Bot::enterAs(const std::string& account) {
  msg::role::MessageRoleLogin login;
  login.set_account(account);
  login.set_zoneindex(1);
  login.set_token(devkit::accessTokenFor(account));
  EXPECT_EQ(send(login), 0u);
  // Must be read before the entry is sent, since that send empties the inbox.
  const auto roles = got<msg::role::MessageRoleList>();

  msg::role::MessageRoleEnterGame entry;
  entry.set_roleid(roles.rolelist().empty() ? 0 : roles.rolelist(0).roleid());
  entry.set_token(roles.entertoken());
  EXPECT_EQ(send(entry), 0u);
  return entry.roleid();
}

uint32_t Bot::send(uint16_t id, const std::string& body) {
  post(id, body);
  poll();
  // A refusal counts only as the last frame before the echo.
  const bool refused = !inbox.empty() && inbox.back().id == eMessageUtils_Errorcode_S;
  return refused ? got<msg::utils::MessageUtilsErrorcode>().result() : 0;
}

void Bot::post(uint16_t id, const std::string& body) {
  sendBytes(encodeFrame(static_cast<MsgID>(id), body, checkKey_).value());
}

void Bot::post(uint16_t id, const std::string& body, int times) {
  const std::string frame = encodeFrame(static_cast<MsgID>(id), body, checkKey_).value();
  std::string frames;
  // A negative count becomes 0 here; cast as it is, it would ask for an enormous reservation.
  frames.reserve(frame.size() * static_cast<size_t>(std::max(0, times)));
  for (int i = 0; i < times; ++i) frames += frame;
  sendBytes(frames);
}

void Bot::sendBytes(const std::string& bytes) {
  ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  server_.stir();
}

void Bot::poll() {
  msg::utils::MessageUtilsEcho echo;
  echo.set_content(kMarker);
  const std::string marker = echo.SerializeAsString();
  sendBytes(encodeFrame(eMessageUtils_Echo_CS, marker, checkKey_).value());

  inbox.clear();
  // With A and B waiting before the echo, the inbox ends as A, B; the echo itself is dropped. A
  // lost connection ends the loop too, keeping what came before.
  for (std::optional<Frame> frame; (frame = receive()) && frame->body != marker;) inbox.push_back(std::move(*frame));
}

void Bot::hangUp() {
  close(socket_);
  // Tells the destructor that nothing is left to close.
  socket_ = -1;
  closed_ = true;
  server_.stir();
}

std::optional<Bot::Frame> Bot::receive() {
  const auto read = [this](size_t size) {
    std::string bytes(size, '\0');
    // An empty body needs no read, and after one failure the socket is not touched again.
    closed_ = closed_ || (size > 0 && recv(socket_, bytes.data(), size, MSG_WAITALL) != static_cast<ssize_t>(size));
    return bytes;
  };
  const PackHead head(read(PackHead::kSize));
  Frame frame{head.getMsgId(), read(head.getBodySize())};
  return closed_ ? std::nullopt : std::optional(std::move(frame));
}

std::vector<uint16_t> Bot::inboxIds() const {
  std::vector<uint16_t> ids(inbox.size());
  std::ranges::transform(inbox, ids.begin(), &Frame::id);
  return ids;
}

std::string Bot::bodyOf(uint16_t id) const {
  const auto frame = std::ranges::find(inbox, id, &Frame::id);
  if (frame != inbox.end()) return frame->body;
  // Does not stop the test: the caller goes on with an empty body, which parses to a message of
  // defaults.
  ADD_FAILURE() << "no message " << id << " among " << testing::PrintToString(inboxIds());
  return {};
}

}  // namespace test
