#include <benchmark/benchmark.h>

#include <string>

#include "lumo/core/LumoMgr.h"
#include "lumo/lxml/WidgetReader.h"
#include "lumo/widget/GridView.h"
#include "lumo/widget/Label.h"
#include "tests/support/Stage.h"

namespace lumo {
namespace {

struct WidgetStage : test::Stage {
  WidgetStage() {
    LumoConfig& config = *LumoMgr::getInstance()->getConfig();
    config.setImageDir("image/");
    config.setFontDir("font/");
    config.pushFontDef({"yuanti", LabelType::Ttf, "hkyt.ttf", true});
    atEnd(LumoMgr::destroy);
  }
};

/// Reads, builds and lays out a layout, half of it labels. All stand in one box, the worst case for its layout runs.
void BuildLayout(benchmark::State& state) {
  const WidgetStage stage;
  std::string xml = R"(<t:tilebox width="1000" gap="4">)";
  for (int i = 0; i < state.range(0) / 2; ++i) {
    const std::string number = std::to_string(i);
    xml += R"(<t:scaleimage id="slot)" + number + R"(" src="ui/slot.png" size="60,60" marginleft="4"/>)";
    xml += R"(<t:label text="Attack +)" + number + R"(" fontsize="20" textcolor="#fff6e0" border="2"/>)";
  }
  stage.home().write("many.xml", xml + "</t:tilebox>");

  for (auto _ : state) {
    benchmark::DoNotOptimize(WidgetReader::create("many.xml")->getRootWidget());
    engine::Object::drainPool();
  }
}
BENCHMARK(BuildLayout)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

/// One frame of dragging a grid with that many cells up and down.
void ScrollGridFrame(benchmark::State& state) {
  WidgetStage stage;
  stage.home().write("cell.xml", R"(<t:box size="88,88"><t:scaleimage src="ui/slot.png" size="88,88"/>
      <t:label id="count" fontsize="18" right="6" bottom="4"/></t:box>)");
  GridView* grid = GridView::create(ScrollDirection::Vertical, 5, 4, 4, 4);
  grid->setCellSize(88, 88);
  grid->cellCountCallfunc = [&state](GridView*) { return state.range(0); };
  grid->cellAtIndexCallfunc = [](GridView*, GridCell* cell, unsigned index) {
    if (!cell) cell = GridCell::create("cell.xml");
    cell->getUIReader()->findLabelByID("count")->setString(std::to_string(index % 100));
    return cell;
  };
  stage.scene().addChild(grid);
  grid->load();
  grid->next(state.range(0) / 25);  // a fifth of the way down

  constexpr int kFramesEachWay = 40;
  stage.press({0, 0});
  int frame = 0;
  for (auto _ : state) {
    frame = (frame + 1) % (2 * kFramesEachWay);
    stage.moveTo({0, 20 * std::min(frame, 2 * kFramesEachWay - frame)}, 0);
  }
}
BENCHMARK(ScrollGridFrame)->Arg(100)->Arg(10'000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lumo
