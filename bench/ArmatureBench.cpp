#include <benchmark/benchmark.h>

#include <string>

#include "Classes/app/armature/ArmatureCache.h"
#include "Classes/app/armature/ArmatureLoader.h"
#include "bench/Samples.h"
#include "engine/armature/ArmatureLibrary.h"
#include "engine/core/Director.h"
#include "engine/render/Bitmap.h"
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

}  // namespace
}  // namespace velmora
