// The development load check: every table, then every layout of the inventory read and parsed in one pass.
#include <benchmark/benchmark.h>

#include <ctime>

#include "Classes/view/devscenes/LayoutInventory.h"
#include "engine/base/Object.h"
#include "tests/support/Game.h"

namespace velmora {
namespace {

void LayoutInventoryPass(benchmark::State& state) {
  test::Game game;
  game.launchBare();
  game.expectMissing("lxml/");  // the layouts of features still to come
  double processorMs = 0;
  size_t unreadable = 0;
  for (auto _ : state) {
    const InventoryPass pass = readLayoutInventory();
    processorMs += 1000.0 * static_cast<double>(pass.clockEnd - pass.clockStart) / CLOCKS_PER_SEC;
    unreadable = pass.unreadable.size();
    engine::Object::drainPool();
  }
  state.counters["processor_ms"] = processorMs / static_cast<double>(state.iterations());
  state.counters["layouts"] = static_cast<double>(kInventorySize);
  state.counters["not_there_yet"] = static_cast<double>(unreadable);
}
BENCHMARK(LayoutInventoryPass)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora
