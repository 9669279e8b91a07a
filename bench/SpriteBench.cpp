#include <benchmark/benchmark.h>

#include <random>

#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

using namespace engine;

/// A frame's update, visit and batching, without rasterising, for sprites of one texture that each run a move action.
void movingSprites(benchmark::State& state) {
  Director& director = Director::getInstance();
  director.runScene(Scene::create());
  Texture* texture = Texture::create({32, 32, Color::kWhite});
  std::minstd_rand random;
  std::uniform_real_distribution<float> anywhere(0, 640);
  for (int index = 0; index < state.range(0); ++index) {
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(anywhere(random), anywhere(random));
    sprite->runAction(act::moveBy(1e5f, {anywhere(random) * 1e3f, anywhere(random) * 1e3f}));
    director.getRunningScene()->addChild(sprite);
  }

  for (auto _ : state) director.step(1.f / 45, FrameMode::Batch);

  state.counters["drawCalls"] = static_cast<double>(director.getRenderer().getDrawCallCount());
  director.reset();
}
BENCHMARK(movingSprites)->Arg(2'000)->Arg(20'000)->Unit(benchmark::kMillisecond);

}  // namespace
