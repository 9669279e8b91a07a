/*
 * Times labels in a system font: making and measuring a single one over and over, and stepping a
 * stage whose labels all get new text.
 */
#include <benchmark/benchmark.h>

#include "engine/text/Label.h"
#include "tests/support/Stage.h"

namespace engine {
namespace {

const std::string kText = "Forged at first light; it has never been known to dull. 黎明之刃";

void CreateAndMeasureLabel(benchmark::State& state) {
  const test::Stage stage;
  for (auto _ : state) {
    Label* label = Label::createSystem("", 20, kText);
    benchmark::DoNotOptimize(label->getContentSize().width);
    // No parent holds the label, so draining the pool each round keeps labels from piling up over
    // the run.
    Object::drainPool();
  }
}
BENCHMARK(CreateAndMeasureLabel)->Unit(benchmark::kMicrosecond);

/// A frame in which 100 outlined counters all change.
void FrameOfChangingLabels(benchmark::State& state) {
  test::Stage stage;
  std::vector<Label*> labels;
  for (int i = 0; i < 100; ++i) {
    stage.scene().addChild(labels.emplace_back(Label::createSystem("", 20)));
    labels.back()->enableOutline(Color::kBlack, 2);
  }
  // Counting on from here gives each label a text not used before: the first frame sets 100001 to
  // 100100, the next starts at 100101.
  int count = 100'000;
  for (auto _ : state) {
    for (Label* label : labels) label->setString(std::to_string(++count));
    stage.step();
  }
}
BENCHMARK(FrameOfChangingLabels)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
