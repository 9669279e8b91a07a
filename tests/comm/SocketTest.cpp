/*
 * Runs the one Socket instance against a peer on loopback, with the fixture as both its delegate
 * and its data source. The callbacks append to `events` and `frames`; a test waits on the stage
 * until one of these lists reaches the expected state, then compares what was recorded. A
 * connection needs its steps in order: the socket starts connecting, the peer accepts, and the
 * stage is awaited until "connected" arrives. An hour or a retry pause passes by moving the
 * stage's clock.
 */
#include "Classes/comm/transport/Socket.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "Classes/comm/transport/SPackage.h"
#include "tests/support/LoopbackPeer.h"
#include "tests/support/Stage.h"

namespace velmora {
namespace {

using test::frame;
using testing::ElementsAre;

class SocketTest : public testing::Test, SocketDelegate, SocketDatasource {
 protected:
  SocketTest() {
    // `stage` is the last field, so it is destroyed first, while the lists that the callbacks fill
    // still exist.
    stage.atEnd(Socket::destory);
    attach();
  }

  void attach() {
    socket().setDelegate(this);
    socket().setDatasource(this);
  }
  static Socket& socket() { return *Socket::getInstance(); }

  void connect(bool reconnect = false) {
    socket().connect(reconnect);
    ASSERT_TRUE(peer.accept());
    awaitEvent("connected");
  }
  // Looks only at the newest event: an earlier "connected" no longer counts once "lost" has
  // followed, so the same wait works again after a reconnect.
  void awaitEvent(const std::string& event) {
    stage.await([&] { return !events.empty() && events.back() == event; });
  }
  void send(const std::string& bytes) { socket().sendData(bytes.data(), static_cast<unsigned>(bytes.size())); }

  std::vector<std::string> events;
  std::vector<std::string> frames;
  std::function<void()> afterFrame;
  test::LoopbackPeer peer;
  SocketParameters server{"127.0.0.1", peer.port(), 5, 3};
  test::Stage stage;

 private:
  SocketParameters parameters() override { return server; }
  void onConnecting() override { events.push_back("connecting"); }
  void onReconnecting(unsigned attempt, unsigned maximum) override {
    events.push_back(std::to_string(attempt) + " of " + std::to_string(maximum));
  }
  void onConnected(bool success, const std::string&) override { events.push_back(success ? "connected" : "failed"); }
  void onFlashOff() override { events.push_back("lost"); }
  void onDisconnected() override { events.push_back("gone"); }
  void onRecvData(SPackage* package) override {
    frames.emplace_back(package->getData(), package->getDataSize());
    if (afterFrame) afterFrame();
  }
};

// Listing /proc/self/fd opens a descriptor of its own; both counts include it, so comparing them
// still holds.
size_t entriesOf(const char* folder) {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

TEST_F(SocketTest, DeliversFramesHoweverTheStreamIsCut) {
  connect();
  std::string wrongCheckByte = frame(3, "abc");
  // Overwrites a byte of the finished frame. The test expects the frame to arrive with the wrong
  // byte in it, neither dropped nor repaired.
  wrongCheckByte[2] = 77;
  const std::vector<std::string> sent{frame(1), frame(2, std::string(65535, 'x')), wrongCheckByte};

  peer.write(sent[0] + sent[1] + sent[2]);
  stage.await([&] { return frames.size() == 3; });
  EXPECT_TRUE(frames == sent);

  frames.clear();
  for (const char byte : sent[2] + sent[0]) {
    peer.write({&byte, 1});
    stage.step();
  }
  stage.await([&] { return frames.size() == 2; });
  EXPECT_THAT(frames, ElementsAre(sent[2], sent[0]));
  EXPECT_EQ(socket().getReceivedCount(), 5u);
}

TEST_F(SocketTest, ALossComesAfterTheLastWholeFrameAndHalfAFrameIsForgotten) {
  connect();
  peer.write(frame(1) + frame(2, "cut short").substr(0, 9));
  peer.hangUp();
  awaitEvent("lost");
  EXPECT_THAT(frames, ElementsAre(frame(1)));

  send(frame(7));
  connect(true);
  EXPECT_EQ(peer.readId(), 7) << "what was queued goes out on the new connection";
  // If the 9 bytes of frame 2 were still buffered, this frame would be taken for their
  // continuation and not arrive whole.
  peer.write(frame(3));
  stage.await([&] { return frames.size() == 2; });
  EXPECT_EQ(frames.back(), frame(3));
  EXPECT_THAT(events, ElementsAre("connecting", "connected", "lost", "1 of 5", "connected"));
}

TEST_F(SocketTest, QueuedFramesAreDroppedForAnotherServerOrAfterAnHour) {
  connect();
  peer.hangUp();
  awaitEvent("lost");
  send(frame(1));
  // One second past the hour, so frame 1 is too old. Had it been kept, the peer would read id 1
  // before 2.
  stage.clock().advance(3601);
  connect();
  send(frame(2));
  EXPECT_EQ(peer.readId(), 2);

  peer.hangUp();
  awaitEvent("lost");
  send(frame(3));
  test::LoopbackPeer other;
  server.port = other.port();
  socket().connect(true);
  ASSERT_TRUE(other.accept());
  awaitEvent("connected");
  send(frame(4));
  EXPECT_EQ(other.readId(), 4);
}

TEST_F(SocketTest, APeerThatStopsReadingBlocksNothingAndLosesNothing) {
  connect();
  socket().connect(false);      // already there: nothing happens
  constexpr int kFrames = 500;  // far more bytes than the system buffers
  const auto numbered = [](int n) { return frame(n, std::string(60000, static_cast<char>(n))); };
  for (int n = 0; n < kFrames; ++n) send(numbered(n));

  // By now 30,000,000 bytes of content have been handed to `sendData` and the peer has read none;
  // receiving must work all the same.
  peer.write(frame(1));
  stage.await([&] { return frames.size() == 1; });
  for (int n = 0; n < kFrames; ++n) ASSERT_TRUE(peer.readFrame() == numbered(n)) << n;

  // Writing to a peer that has gone must be a loss, not a signal.
  for (int n = 0; n < kFrames; ++n) send(numbered(n));
  peer.hangUp();
  awaitEvent("lost");
  EXPECT_THAT(events, ElementsAre("connecting", "connected", "lost"));
}

TEST_F(SocketTest, ReconnectingIsTriedFiveTimesFourSecondsApart) {
  peer.stopListening();
  socket().connect(true);
  for (size_t attempt = 1; attempt < 5; ++attempt) {
    // Lets the refused attempt end before the clock moves. In the first round `events` holds only
    // "1 of 5"; it must still do so after 3 seconds, and the fourth second lets `update` begin "2
    // of 5".
    stage.await([&] { return !socket().isAttempting(); });
    stage.clock().advance(3);
    socket().update();
    EXPECT_EQ(events.size(), attempt);
    stage.clock().advance(1);
    socket().update();
  }
  awaitEvent("gone");
  stage.wait(10);
  EXPECT_THAT(events, ElementsAre("1 of 5", "2 of 5", "3 of 5", "4 of 5", "5 of 5", "gone"));
}

TEST_F(SocketTest, AnAttemptFailsOnABadAddressAndAfterFourSilentSeconds) {
  server.host = "localhost";
  socket().connect(false);
  awaitEvent("failed");

  server.host = "127.0.0.1";
  peer.stopAnswering();
  socket().connect(false);
  // 2.9 and 1.2 seconds make 4.1, so the limit of four falls between the two checks.
  stage.wait(2.9f);
  EXPECT_EQ(events.back(), "connecting");
  stage.wait(1.2f);
  EXPECT_THAT(events, ElementsAre("connecting", "failed", "connecting", "failed"));
}

TEST_F(SocketTest, WithoutReconnectsALossIsFinal) {
  server.maxReconnects = 0;
  connect();
  peer.hangUp();
  awaitEvent("gone");
  EXPECT_FALSE(socket().isConnected());
}

TEST_F(SocketTest, DestroyedFromACallbackItStopsAtOnceAndLeavesNothingOpen) {
  stage.step();
  const size_t descriptors = entriesOf("/proc/self/fd");
  connect();
  afterFrame = Socket::destory;
  // Both frames go in one write, so the second may already have been received when the callback
  // for the first destroys the socket. It must not be delivered.
  peer.write(frame(1) + frame(2));
  stage.await(Socket::isDestroied);
  stage.step();

  EXPECT_THAT(frames, ElementsAre(frame(1)));
  EXPECT_EQ(peer.readFrame(), "");
  peer.hangUp();
  EXPECT_EQ(entriesOf("/proc/self/fd"), descriptors);
}

}  // namespace
}  // namespace velmora
