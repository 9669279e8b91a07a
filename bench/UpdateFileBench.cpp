// What the readers of an update's files take, for a file and one four times as big: `growth` is the second's time over
// the first's, about 4 where the cost is in step with the file.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/Samples.h"
#include "engine/armature/ArmatureData.h"
#include "engine/platform/Files.h"
#include "engine/render/Bitmap.h"
#include "engine/text/Label.h"
#include "tests/support/GrownFiles.h"
#include "tests/support/Stage.h"

namespace {

/// An armature of that many bones in a chain, each with a track and an event, parsed.
void ArmatureOfManyBones(benchmark::State& state) {
  const auto bones = static_cast<int>(state.range(0));
  const std::string small = test::grown::armature(bones);
  const std::string big = test::grown::armature(bones * 4);
  double smallSeconds = 0;
  double bigSeconds = 0;
  for (auto _ : state) {
    smallSeconds =
        bench::medianSeconds(5, [&] { benchmark::DoNotOptimize(engine::ArmatureData::parse(small, "small")); });
    bigSeconds = bench::medianSeconds(5, [&] { benchmark::DoNotOptimize(engine::ArmatureData::parse(big, "big")); });
  }
  state.counters["ms"] = smallSeconds * 1e3;
  state.counters["four_times_ms"] = bigSeconds * 1e3;
  state.counters["growth"] = bigSeconds / smallSeconds;
}
BENCHMARK(ArmatureOfManyBones)->Arg(5'000)->Arg(20'000)->Iterations(1)->Unit(benchmark::kMillisecond);

/// Twenty one-letter texts in a font that names 20,000 pages, none of which is there: each text shows one page, which
/// is looked for once for all of them.
void TextsInAFontOfManyMissingPages(benchmark::State& state) {
  constexpr int kPages = 20'000;
  constexpr int kTexts = 20;
  test::Stage stage;
  stage.expectMissing("font/page");
  const std::string font = stage.home().write("font/pages.fnt", test::grown::bitmapFont(kPages));
  double seconds = 0;
  for (auto _ : state) {
    seconds = bench::medianSeconds(
        5, [&] { stage.home().write("font/changed.txt", "an update came"); },
        [&] {
          for (int text = 0; text < kTexts; ++text) stage.scene().addChild(engine::Label::createBitmap(font, "\u4e00"));
          stage.step();  // which draws them
          stage.scene().removeAllChildren();
        });
  }
  state.counters["ms"] = seconds * 1e3;
}
BENCHMARK(TextsInAFontOfManyMissingPages)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
