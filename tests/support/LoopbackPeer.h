#pragma once

#include <string>
#include <string_view>

#include "Classes/comm/MsgID.h"

namespace test {

/// A frame as a server would send it, with a check byte of 0.
std::string frame(int id, std::string_view body = {});

/// The far end of one TCP connection at a time, worked by hand from the test's own thread. A call that has to wait
/// gives up after 20 real seconds.
class LoopbackPeer {
 public:
  /// Listens on a free port.
  LoopbackPeer();
  ~LoopbackPeer();
  LoopbackPeer(const LoopbackPeer&) = delete;
  LoopbackPeer& operator=(const LoopbackPeer&) = delete;

  int port() const { return port_; }

  /// Takes the next connection, in place of the current one.
  bool accept();
  void hangUp();
  /// From now on, connections are refused.
  void stopListening();
  /// From now on, attempts to connect get no answer at all.
  void stopAnswering();

  void write(std::string_view bytes);
  /// The next whole frame; empty when the connection ends first.
  std::string readFrame();
  velmora::MsgID readId();

 private:
  int listener_;
  int connection_ = -1;
  int blocker_ = -1;
  int port_ = 0;
};

}  // namespace test
