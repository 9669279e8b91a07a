#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

#include "Classes/app/ViewMgr.h"
#include "Classes/model/dataInfo/role/SceneInfo.h"
#include "Classes/view/entry/home/CharacterLayer.h"
#include "Classes/view/entry/home/HomeMapLayer.h"
#include "Classes/view/entry/home/HomeScene.h"
#include "Classes/view/entry/role/RoleBase.h"
#include "bench/Allocations.h"
#include "engine/core/Director.h"
#include "engine/core/Services.h"
#include "engine/render/Renderer.h"
#include "scene.pb.h"
#include "tests/support/Game.h"

namespace velmora {
namespace {

constexpr uint32_t kTown = 1;
constexpr uint32_t kLooks[] = {10001, 10002, 10005, 20002, 20003, 30001, 30002, 10003, 20006, 30005};
/// All set off at once at the start, the walkers stop together at first; after some five walks' length, about 100
/// frames each, they stop as often as they ever will. The frames measured come after those, and there are as many of
/// them whatever a frame costs, so that a profile counts the same frames as the clock does.
constexpr int kTownSettlingFrames = 450;
constexpr int kTownFramesMeasured = 360;

/// What the frames of a run did besides their work.
struct Walking {
  size_t starts = 0;
  size_t startAllocations = 0;
  /// Those of the frames themselves, apart from the walks that they were sent on.
  size_t allocations = 0;
};

/// Sends whoever stands still somewhere else, and steps a frame.
[[gnu::always_inline]] inline void walkAbout(test::Game& game, CharacterLayer& characters, std::mt19937& random,
                                             Walking& walking) {
  const size_t startedBefore = bench::allocationCount();
  for (const auto& [roleId, avatar] : characters.getPlayers()) {
    if (!avatar->isMoving()) {
      avatar->move({static_cast<float>(std::uniform_int_distribution(100, 2100)(random)),
                    static_cast<float>(std::uniform_int_distribution(30, 270)(random))});
      ++walking.starts;
    }
  }
  walking.startAllocations += bench::allocationCount() - startedBefore;
  const size_t allocatedBefore = bench::allocationCount();
  game.step();
  walking.allocations += bench::allocationCount() - allocatedBefore;
}

/// A frame measured. Apart, so that a profile finds the frames, and only those: the settling ones walk about too.
[[gnu::noinline]] void walkOn(test::Game& game, CharacterLayer& characters, std::mt19937& random, Walking& walking) {
  walkAbout(game, characters, random, walking);
}

/// One frame of the town, with that many other players who keep walking about. The budget is 2 ms a frame on the
/// main thread, drawing apart (the frames are batched, not rasterised). The allocations are those of a frame, the walks
/// that it starts apart (`starts` a frame, `start_allocations` each), which a steady frame has none of.
void TownFrame(benchmark::State& state) {
  test::Game game;
  game.launchBare();
  msg::scene::MessageEnterScene arrival;
  arrival.set_sceneid(kTown);
  arrival.set_resource(kTown);
  arrival.set_pos_x(1000);
  arrival.set_pos_y(150);
  sharedScene().sync(arrival);
  msg::scene::MessageUnitList present;
  std::mt19937 random(7);
  for (int i = 0; i < state.range(0); ++i) {
    auto& unit = *present.add_list();
    unit.set_roleid(1000 + static_cast<uint64_t>(i));
    unit.set_rolename("Walker " + std::to_string(i));
    unit.mutable_avatar()->set_race(kLooks[static_cast<size_t>(i) % std::size(kLooks)]);
    unit.set_pos_x(std::uniform_int_distribution(100, 2100)(random));
    unit.set_pos_y(std::uniform_int_distribution(30, 270)(random));
  }
  sharedScene().sync(present);

  auto* town = dynamic_cast<HomeScene*>(ViewMgr::getInstance()->showScene(SceneType::Home));
  CharacterLayer& characters = *town->getMapLayer()->getCharacterLayer();
  const auto allLoaded = [&characters] {
    return std::ranges::all_of(characters.getPlayers(), [](const auto& player) { return player.second->isLoaded(); });
  };
  game.wait(3);
  game.waitUntil(allLoaded, 600);
  Walking settling;
  for (int frame = 0; frame < kTownSettlingFrames; ++frame) walkAbout(game, characters, random, settling);
  size_t mostCalls = 0;
  Walking walking;
  for (auto _ : state) {
    walkOn(game, characters, random, walking);
    mostCalls = std::max(mostCalls, engine::director().getRenderer().getDrawCallCount());
  }
  state.counters["draw_calls"] = static_cast<double>(mostCalls);
  const auto frames = static_cast<double>(state.iterations());
  state.counters["allocations"] = static_cast<double>(walking.allocations) / frames;
  state.counters["starts"] = static_cast<double>(walking.starts) / frames;
  state.counters["start_allocations"] =
      static_cast<double>(walking.startAllocations) / static_cast<double>(std::max<size_t>(walking.starts, 1));
  int loaded = 0;
  for (const auto& [roleId, avatar] : characters.getPlayers()) loaded += avatar->isLoaded() ? 1 : 0;
  state.counters["loaded"] = loaded;
  state.counters["players"] = static_cast<double>(characters.getPlayers().size());
  state.counters["npcs"] = static_cast<double>(characters.getNPCs().size());
}
BENCHMARK(TownFrame)
    ->Arg(30)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Iterations(kTownFramesMeasured)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora
