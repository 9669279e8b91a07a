#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "scene.pb.h"
#include "tests/support/Bot.h"
#include "tower.pb.h"

// How long a player waits for his answers while others load the stand-in server: the worst and the middle of his echo
// round trips, each a request of its own, while the others' requests are under way.

namespace velmora {
namespace {

using Clock = std::chrono::steady_clock;

/// The player's echo round trips, in milliseconds, for as long as `busy` holds and at least `least` of them.
template <class Busy>
void measureEchoes(benchmark::State& state, test::Bot& player, Busy busy, int least = 20) {
  std::vector<double> waits;
  const auto end = Clock::now() + std::chrono::seconds(30);
  while (std::ssize(waits) < least || (busy() && Clock::now() < end)) {
    const auto start = Clock::now();
    player.poll();
    waits.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::ranges::sort(waits);
  state.counters["worst_ms"] = waits.back();
  state.counters["median_ms"] = waits[waits.size() / 2];
  state.counters["echoes"] = static_cast<double>(waits.size());
}

std::string floorList() {
  msg::tower::MessageGetFloorInfoRequest request;
  request.set_lowfloor(1);
  request.set_highfloor(10);
  return request.SerializePartialAsString();
}

/// One client sends 3,000 floor lists and reads nothing, until the server drops it.
void OneFlooderBesideAPlayer(benchmark::State& state) {
  for (auto _ : state) {
    test::TestServer server;
    server.createRole("ann", "Ann");
    server.createRole("flood", "Flood");
    test::Bot player(server), flooder(server);
    player.enterAs("ann");
    flooder.enterAs("flood");
    const std::string body = floorList();
    // Until it has been answered in full, or dropped.
    const auto written = [&]() -> std::optional<uint64_t> {
      for (const auto& connection : server.connections()) {
        if (connection.peer_port() == flooder.port()) return connection.frames_written();
      }
      return std::nullopt;
    };
    const uint64_t before = written().value_or(0);
    std::atomic<bool> flooding = true;
    std::thread flood([&] {
      for (int i = 0; i < 3000; ++i) flooder.post(eMessageTower_FloorInfo_C, body);
      flooding = false;
    });
    const auto start = Clock::now();
    measureEchoes(state, player, [&] {
      const std::optional<uint64_t> now = written();
      return flooding || (now && *now < before + 3000);
    });
    state.counters["flood_over_ms"] = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    flood.join();
  }
}
BENCHMARK(OneFlooderBesideAPlayer)->Iterations(1)->Unit(benchmark::kMillisecond);

/// 150 clients send ten floor lists each at once.
void ManyClientsBesideAPlayer(benchmark::State& state) {
  for (auto _ : state) {
    test::TestServer server;
    server.createRole("ann", "Ann");
    test::Bot player(server);
    player.enterAs("ann");
    std::vector<std::unique_ptr<test::Bot>> clients;
    for (int i = 0; i < 150; ++i) {
      const std::string account = "client" + std::to_string(i);
      server.createRole(account, "C" + std::to_string(i));
      clients.push_back(std::make_unique<test::Bot>(server));
      clients.back()->enterAs(account);
    }
    const std::string body = floorList();
    for (const auto& client : clients) {
      for (int i = 0; i < 10; ++i) client->post(eMessageTower_FloorInfo_C, body);
    }
    const auto start = Clock::now();
    measureEchoes(
        state, player, [] { return false; }, 10);
    // The others' answers, once they are all out.
    for (const auto& client : clients) client->poll();
    state.counters["all_served_ms"] = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }
}
BENCHMARK(ManyClientsBesideAPlayer)->Iterations(1)->Unit(benchmark::kMillisecond);

/// 300 players in the town walk five steps each, all at once.
void WalkersBesideAPlayer(benchmark::State& state) {
  for (auto _ : state) {
    test::TestServer server;
    server.createRole("ann", "Ann");
    test::Bot player(server);
    player.enterAs("ann");
    std::vector<std::unique_ptr<test::Bot>> walkers;
    for (int i = 0; i < 300; ++i) {
      const std::string account = "walker" + std::to_string(i);
      server.createRole(account, "W" + std::to_string(i));
      walkers.push_back(std::make_unique<test::Bot>(server));
      walkers.back()->enterAs(account);
    }
    for (const auto& walker : walkers) walker->poll();  // what their arrivals brought
    player.poll();
    msg::scene::MessageMoveInScene walk;
    walk.set_direction(-1);
    walk.set_pos_y(150);
    for (int step = 0; step < 5; ++step) {
      for (const auto& walker : walkers) {
        walk.set_pos_x(600 + 40 * step);
        walker->post(walk.id(), walk.SerializePartialAsString());
      }
    }
    measureEchoes(
        state, player, [] { return false; }, 10);
    for (const auto& walker : walkers) walker->poll();
  }
}
BENCHMARK(WalkersBesideAPlayer)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora
