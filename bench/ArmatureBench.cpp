#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "Classes/app/armature/ArmatureCache.h"
#include "Classes/app/armature/ArmatureLoader.h"
#include "bench/Samples.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureLibrary.h"
#include "engine/core/Director.h"
#include "engine/core/Services.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "tests/support/Stage.h"

namespace velmora {
namespace {

/// A set loaded at once while none of its pictures is decoded, against decoding its one large sheet alone:
/// `load_over_decode` is what reading the rest of the set and making the texture add, as the sheet is decoded on
/// another thread while the bones are read.
void ColdArmatureLoad(benchmark::State& state) {
  const test::Stage stage;
  const std::string set = "animate/ui_effect/gacha/data.xml";
  const std::string sheet = "animate/ui_effect/gacha/sheet.png";
  ArmatureLoader& loader = *ArmatureLoader::getInstance();
  const auto forget = [&] {
    loader.unload(set);
    loader.releaseKept();
    engine::ArmatureLibrary::getInstance().clear();
    engine::Director::getInstance().getTextureCache().removeUnused();
  };
  double loading = 0;
  double decoding = 0;
  for (auto _ : state) {
    decoding = bench::medianSeconds(7, [&] { benchmark::DoNotOptimize(engine::Bitmap::load(sheet)); });
    loading = bench::medianSeconds(7, forget, [&] { loader.load(set); });
  }
  forget();
  state.counters["load_ms"] = loading * 1e3;
  state.counters["decode_ms"] = decoding * 1e3;
  state.counters["load_over_decode"] = loading / decoding;
  ArmatureLoader::destroy();
  ArmatureCache::destroy();
}
BENCHMARK(ColdArmatureLoad)->Iterations(1)->Unit(benchmark::kMillisecond);

/// A frame of heroes who play on the screen, each of them once: advanced, posed, placed and queued (the frames are
/// batched, not rasterised). With 0 they all stand by; with 1 every one turns between standing and moving every eight
/// frames, so that half of its frames melt the last movement into the next. `us_a_figure` is the frame's time shared
/// out among them. The count of frames is fixed, so that an instruction count of the run compares with another.
void PlayingArmatures(benchmark::State& state) {
  constexpr int kColumns = 12;
  constexpr int kRows = 5;
  constexpr int kTurnFrames = 8;
  const char* const kHeroes[] = {"10001", "10002", "10005", "20002", "20003", "30001"};
  test::Stage stage;
  ArmatureLoader& loader = *ArmatureLoader::getInstance();
  std::vector<std::string> sets;
  for (const char* hero : kHeroes) sets.push_back(std::string("animate/hero/") + hero + "/data.xml");
  loader.load(sets);
  std::vector<engine::Armature*> figures;
  for (int i = 0; i < kColumns * kRows; ++i) {
    engine::Armature* figure =
        engine::Armature::create(std::string("hero") + kHeroes[static_cast<size_t>(i) % std::size(kHeroes)]);
    const int row = i / kColumns;
    const int column = i % kColumns;
    figure->setPosition(50 + 90.f * static_cast<float>(column), 60 + 120.f * static_cast<float>(row));
    figure->setScaleX(i % 2 == 0 ? 1 : -1);
    stage.scene().addChild(figure);
    figure->getAnimation()->play("Standby");
    figures.push_back(figure);
  }
  stage.step(3);
  const bool turning = state.range(0) != 0;
  int frame = 0;
  double seconds = 0;
  for (auto _ : state) {
    if (turning && ++frame % kTurnFrames == 0) {
      const bool moving = frame / kTurnFrames % 2 != 0;
      for (engine::Armature* figure : figures) figure->getAnimation()->play(moving ? "Move" : "Standby");
    }
    const auto start = std::chrono::steady_clock::now();
    stage.step();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["us_a_figure"] =
      seconds * 1e6 / static_cast<double>(state.iterations()) / static_cast<double>(figures.size());
  state.counters["draw_calls"] = static_cast<double>(engine::director().getRenderer().getDrawCallCount());
  stage.scene().removeAllChildren();
  loader.unload(sets);
  loader.releaseKept();
  engine::ArmatureLibrary::getInstance().clear();
  ArmatureLoader::destroy();
  ArmatureCache::destroy();
}
BENCHMARK(PlayingArmatures)->Arg(0)->Arg(1)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmora
