#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "bench/Samples.h"
#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

using namespace engine;

/// Sprites of one texture, each running a move action, in a container of their own.
Node* movingSpritesIn(Scene& scene, int64_t count) {
  Texture* texture = Texture::create({32, 32, Color::kWhite});
  std::minstd_rand random;
  std::uniform_real_distribution<float> anywhere(0, 640);
  Node* layer = Node::create();
  for (int64_t index = 0; index < count; ++index) {
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(anywhere(random), anywhere(random));
    sprite->runAction(act::moveBy(1e5f, {anywhere(random) * 1e3f, anywhere(random) * 1e3f}));
    layer->addChild(sprite);
  }
  scene.addChild(layer);
  return layer;
}

/// A frame's update, visit and batching, without rasterising, for sprites of one texture that each run a move action.
void movingSprites(benchmark::State& state) {
  Director& director = Director::getInstance();
  director.runScene(Scene::create());
  movingSpritesIn(*director.getRunningScene(), state.range(0));

  for (auto _ : state) director.step(1.f / 45, FrameMode::Batch);

  state.counters["drawCalls"] = static_cast<double>(director.getRenderer().getDrawCallCount());
  director.reset();
}
BENCHMARK(movingSprites)->Arg(2'000)->Arg(20'000)->Unit(benchmark::kMillisecond);

/// Every child taken out of its parent at once, as a row of copies does whenever its count changes: each finds its
/// place in the list at once, so ten times the children take about ten times as long.
void removingAllChildren(benchmark::State& state) {
  const Handle<Texture> texture = Texture::create({8, 8, Color::kWhite});
  for (auto _ : state) {
    state.PauseTiming();
    const Handle<Node> parent = Node::create();
    for (int64_t index = 0; index < state.range(0); ++index) parent->addChild(Sprite::createWithTexture(texture));
    Object::drainPool();
    state.ResumeTiming();
    parent->removeAllChildren();
  }
}
BENCHMARK(removingAllChildren)->Arg(2'000)->Arg(20'000)->Unit(benchmark::kMillisecond);

/// Ten times the sprites, and tearing down ten times the nodes that each run an action: `frame_ratio` and
/// `teardown_ratio` should stay at or below 10.5. The machine is shared and its load drifts, so the two sizes are
/// measured by turns, in rounds; a ratio is the median of the rounds' ratios.
void TenfoldSprites(benchmark::State& state) {
  Director& director = Director::getInstance();
  director.runScene(Scene::create());
  Scene& scene = *director.getRunningScene();
  constexpr int64_t kCounts[] = {2'000, 20'000};
  constexpr int kRounds = 7;
  std::vector<double> frame[2];
  std::vector<double> teardown[2];
  std::vector<double> frameRatios;
  std::vector<double> teardownRatios;
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      for (size_t size = 0; size < 2; ++size) {
        Node* layer = movingSpritesIn(scene, kCounts[size]);
        director.step(1.f / 45, FrameMode::Batch);
        frame[size].push_back(bench::medianSeconds(5, [&] { director.step(1.f / 45, FrameMode::Batch); }));
        layer->removeFromParent();
        Object::drainPool();
        Node* doomed = nullptr;
        const auto build = [&] {
          doomed = movingSpritesIn(scene, kCounts[size]);
          director.step(1.f / 45, FrameMode::Batch);
        };
        teardown[size].push_back(bench::medianSeconds(3, build, [&] {
          doomed->removeFromParent();
          Object::drainPool();
        }));
      }
      frameRatios.push_back(frame[1].back() / frame[0].back());
      teardownRatios.push_back(teardown[1].back() / teardown[0].back());
    }
  }
  state.counters["frame_ms_2000"] = bench::median(frame[0]) * 1e3;
  state.counters["frame_ms_20000"] = bench::median(frame[1]) * 1e3;
  state.counters["frame_ratio"] = bench::median(frameRatios);
  state.counters["teardown_ms_2000"] = bench::median(teardown[0]) * 1e3;
  state.counters["teardown_ms_20000"] = bench::median(teardown[1]) * 1e3;
  state.counters["teardown_ratio"] = bench::median(teardownRatios);
  director.reset();
}
BENCHMARK(TenfoldSprites)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
