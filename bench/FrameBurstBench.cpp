#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include "Classes/comm/transport/Socket.h"
#include "tests/support/LoopbackPeer.h"

namespace velmora {
namespace {

/// A socket connected to a peer on loopback, counting the frames that it delivers.
class Receiver : SocketDelegate, SocketDatasource {
 public:
  Receiver() {
    socket_.setDelegate(this);
    socket_.setDatasource(this);
    socket_.connect(false);
    peer_.accept();
    while (!socket_.isConnected()) socket_.update();
  }
  ~Receiver() { Socket::destory(); }

  /// Seconds from the first byte to the last delivery. All frames meet one pump, which is the worst case for a queue.
  double timeBurst(size_t frames) {
    const std::string one = test::frame(eMessageScene_Movement_CS, "\x10\x01\x28\x78\x30\x3c");
    std::string burst;
    for (size_t i = 0; i < frames; ++i) burst += one;

    const size_t goal = delivered_ + frames;
    const auto start = std::chrono::steady_clock::now();
    peer_.write(burst);
    while (socket_.getReceivedCount() < goal) std::this_thread::yield();
    while (delivered_ < goal) socket_.update();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

 private:
  SocketParameters parameters() override { return {"127.0.0.1", peer_.port(), 0, 0}; }
  void onRecvData(SPackage*) override { ++delivered_; }
  void onConnecting() override {}
  void onReconnecting(unsigned, unsigned) override {}
  void onConnected(bool, const std::string&) override {}
  void onFlashOff() override {}
  void onDisconnected() override {}

  test::LoopbackPeer peer_;
  Socket& socket_ = *Socket::getInstance();
  size_t delivered_ = 0;
};

/// Delivery is linear: `ratio`, the best time of 100,000 frames over that of 10,000, should stay at or below 12.
void frameBurst(benchmark::State& state) {
  Receiver receiver;
  double small = HUGE_VAL;
  double large = HUGE_VAL;
  for (auto _ : state) {
    small = std::min(small, receiver.timeBurst(10'000));
    large = std::min(large, receiver.timeBurst(100'000));
  }
  state.counters["ms_10k"] = small * 1000;
  state.counters["ms_100k"] = large * 1000;
  state.counters["ratio"] = large / small;
}
BENCHMARK(frameBurst)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace velmora
