/*
 * Points the client's network settings at the test's server and, before each frame, holds the game
 * back in real time until the traffic under way has arrived. The hook set in the constructor does
 * this: it moves the server's clock, lets HTTP finish, then compares the frame counts at both ends
 * of the game socket. The methods that enter, wait and reconnect step frames on top of it. The
 * settings are static state that outlives a journey, so the destructor resets them.
 */
#include "tests/support/Journey.h"

#include <gtest/gtest.h>

#include <thread>

#include "Classes/comm/CommData.h"
#include "Classes/comm/NetSettings.h"
#include "Classes/comm/SocketComm.h"
#include "Classes/comm/http/Http.h"
#include "Classes/comm/transport/Socket.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/HttpClient.h"

namespace test {
namespace {

using namespace std::chrono_literals;
using namespace velmora;

/// Polls in real time. False when the condition did not come to hold.
bool spinUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = 20s) {
  // A steady clock, so that a change of the system's time can neither stretch nor cut the wait.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(100us);
  }
  return true;
}

NetSettings pointedAt(uint16_t httpPort) {
  // Resets first, so that the copy does not start from what an earlier caller put in place.
  NetSettings::replace(std::nullopt);
  NetSettings settings = NetSettings::current();
  const std::string root = "http://127.0.0.1:" + std::to_string(httpPort);
  settings.adminUrls.fill(root + "/velmora/Web/Admin/admin.php");
  settings.tagUrl = root + "/rest/tag/";
  return settings;
}

}  // namespace

Journey::Journey(engine::Size pixels) : Game(pixels) {
  NetSettings::replace(pointedAt(server_.httpPort()));
  beforeEachFrame([this] {
    const int64_t second = engine::Clock::nowSeconds();
    if (server_.isRunning() && second != server_.clock()) server_.setClock(second);
    settleHttp();
    settleSocket();
  });
}

Journey::~Journey() {
  // Quits while the server still stands: as a member it is destroyed only after this body has run.
  quit();
  NetSettings::replace(std::nullopt);
}

void Journey::settleHttp() {
  const engine::HttpClient& client = engine::HttpClient::getInstance();
  EXPECT_TRUE(spinUntil([&client] {
    // The frame is held up here, so whatever is posted to the scheduler meanwhile has to be run by
    // hand.
    if (client.isBusy()) engine::Director::getInstance().getScheduler().runPosted();
    return !client.isBusy();
  }));
  EXPECT_TRUE(spinUntil([] { return !Http::existing() || !Http::existing()->isDecoding(); }));
}

void Journey::settleSocket() {
  const Socket* socket = Socket::existing();
  if (!socket) return;
  if (!socket->isConnected() || !server_.isRunning()) {
    // The link's thread is about to find out how things stand.
    spinUntil([socket] { return !socket->isAttempting(); });
    // The client still believes in a connection whose server is down; this leaves its thread a
    // moment to notice.
    if (!server_.isRunning() && socket->isConnected()) std::this_thread::sleep_for(5ms);
    // Counts start afresh, since the next connection is not to be measured against this one.
    framesSent_ = 0;
    return;
  }
  const size_t sent = socket->getSentCount();
  // Skips the costlier wait when neither side has moved since the last frame.
  if (!server_.takeStirred() && sent == framesSent_) return;
  framesSent_ = sent;

  // A connection that the server does not list has just been cut, or has yet to be accepted.
  if (!spinUntil([this] { return server_.gameConnection().has_value(); }, 100ms)) return;
  // At rest, the server has read as many frames as the client sent, and the client has received as
  // many as the server wrote: 3 and 3 one way, 5 and 5 the other. A peer that is gone or stalled
  // ends the wait too, as its counts may never meet.
  EXPECT_TRUE(spinUntil([&] {
    const auto peer = server_.gameConnection();
    return !peer || peer->stalled() ||
           (peer->frames_read() == sent && peer->frames_written() == socket->getReceivedCount());
  })) << "client and server did not come to rest";
}

void Journey::connect() {
  const auto zone = engine::makeHandle<ServerVO>();
  zone->setSid(1);
  zone->setName("Dawnvale");
  zone->setIp("127.0.0.1");
  zone->setPort(server_.gamePort());
  velmora::account().getServerList().clear();
  velmora::account().getServerList().push_back(zone);
  velmora::account().setSelectedServer(zone->getSid());
  SocketComm::getInstance()->connect(false);
}

void Journey::enterAs(const std::string& account, Where where) {
  launchBare(account);
  bool started = false;
  engine::EventDispatcher& events = engine::Director::getInstance().getEventDispatcher();
  // Listens before connecting, so that the answer cannot slip by. The callback holds a reference
  // to a local, hence the removal below.
  engine::EventListener* listener = events.addCustomListener(kSocketCommEvent, [&started](engine::CustomEvent* event) {
    // The answer to the last of the start-up requests.
    started |= static_cast<CommData*>(event->getUserData())->getMsgId() == eMessageRole_GetDialogue_S;
  });
  connect();
  waitUntil([&started] { return started; }, 10, where);
  events.removeListener(listener);
  views().showScene(SceneType::Home);
  wait(1);
}

void Journey::waitForAnswers(Where where) {
  waitUntil([] { return !SocketComm::existing() || SocketComm::existing()->getWaitingRequests().empty(); }, 10, where);
}

bool Journey::dropAndReturn(Where where) {
  // Counted before the drop, so that the earlier entry does not pass for the new one: from 1, the
  // wait is for 2.
  const int entries = server_.countRequests(eMessageRole_EnterGame_C);
  server_.drop();
  if (!waitUntil([&] { return server_.countRequests(eMessageRole_EnterGame_C) > entries; }, 30, where)) return false;
  waitForAnswers(where);
  return true;
}

}  // namespace test
