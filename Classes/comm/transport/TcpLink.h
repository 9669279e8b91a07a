#pragma once

#include <atomic>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace velmora {

/// One TCP connection, from its attempt to its end, served by a thread of its own.
///
/// The descriptor, the thread and any half-received frame belong to this object alone, so nothing of one connection can
/// reach the next. The thread only ever sleeps in `poll`, so neither the calls here nor the destructor wait for the
/// peer.
class TcpLink {
 public:
  enum class State {
    Connecting,
    Open,
    Failed,  ///< never opened
    Closed,  ///< was open
  };

  TcpLink(const std::string& host, int port);
  ~TcpLink();

  State getState() const { return state_; }

  /// Whole frames that have arrived so far, taken or not.
  size_t getReceivedCount() const { return receivedCount_; }
  /// Frames given to `send` so far.
  size_t getSentCount() const { return sentCount_; }

  void send(std::string frame);
  /// The whole frames that have arrived since the last call, back to back.
  std::string takeReceived();
  /// Ends the thread, and returns the frames that have not been sent in full.
  std::deque<std::string> stop();

 private:
  /// An open file descriptor that closes itself.
  class Descriptor {
   public:
    explicit Descriptor(int number) : number_(number) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor();
    operator int() const { return number_; }

   private:
    int number_;
  };

  bool beginConnect(const std::string& host, int port);
  void wake();

  // On the thread.
  void run();
  bool finishConnect();
  /// One round of sending and receiving; false when the connection has ended.
  bool exchange();
  /// Sleeps until woken or until the socket is ready for `events`, and returns what it is ready for.
  short await(short events);
  bool receive();
  /// False when the socket has not taken everything.
  bool transmit();

  Descriptor socket_;
  Descriptor wakeUp_;
  std::atomic<State> state_ = State::Connecting;
  std::atomic<bool> stopping_ = false;
  std::atomic<size_t> receivedCount_ = 0;
  size_t sentCount_ = 0;

  std::mutex mutex_;  ///< never held during a system call
  std::deque<std::string> queued_;
  std::string received_;

  // The thread's own.
  std::deque<std::string> sending_;
  size_t sentOfFirst_ = 0;
  std::string partial_;

  std::thread thread_;
};

}  // namespace velmora
