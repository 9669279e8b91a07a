#include <benchmark/benchmark.h>

#include <string>

#include "bench/Samples.h"
#include "engine/core/Director.h"
#include "engine/core/Services.h"
#include "engine/render/Renderer.h"
#include "lumo/core/LumoMgr.h"
#include "lumo/lxml/WidgetReader.h"
#include "lumo/widget/Box.h"
#include "lumo/widget/GridView.h"
#include "lumo/widget/Label.h"
#include "lumo/widget/ScaleImage.h"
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

/// Nine-slices and outlined labels, half of each, on a grid.
class WidgetTree {
 public:
  /// How the widgets stand: straight under the parent, or in cards of ten as a box of widgets does in a layout.
  enum class Shape { Flat, Cards };
  static constexpr int kCardSize = 10;

  WidgetTree(engine::Node& parent, int count, Shape shape) {
    Widget* card = nullptr;
    for (int i = 0; i < count; ++i) {
      Widget* widget = nullptr;
      if (i % 2 == 0) {
        widget = ScaleImage::create("ui/slot.png", Size(60, 40));
      } else {
        Label* label = Label::create("Attack +" + std::to_string(i), 20);
        label->enableOutline(Color(40, 20, 0), 2);
        widget = label;
      }
      const int column = i % 20;
      const int row = i / 20;
      const Vec2 place(static_cast<float>(30 + column * 54), static_cast<float>(20 + row * 30));
      if (shape == Shape::Cards) {
        if (i % kCardSize == 0) {
          card = Box::create();
          card->setAnchorPoint({0, 0});
          card->setPosition(place);
          card->setWidth(kCardSize * 54);
          card->setHeight(30);
          addTo(parent, card);
        }
        widget->setPosition(place - card->getPosition());
        card->addWidget(widget);
      } else {
        widget->setPosition(place);
        addTo(parent, widget);
      }
      widgets_.push_back(widget);
    }
  }
  /// Moves every widget by a point, one way and then back. The node is moved, not the widget's request, so that the
  /// frame costs its drawing and no layout run.
  void moveAll() {
    step_ = -step_;
    for (Widget* widget : widgets_) widget->engine::Node::setPositionX(widget->getPositionX() + step_);
  }
  /// Changes the last digit of one label in the middle of the tree and back, so that its width stays as it is.
  void changeOneLabel() {
    auto* label = dynamic_cast<Label*>(widgets_.at(widgets_.size() / 2 + 1).get());
    std::string text = label->getString();
    text.back() ^= 1;
    label->setString(text);
  }

 private:
  static void addTo(engine::Node& parent, Widget* widget) {
    if (auto* box = dynamic_cast<Widget*>(&parent)) return box->addWidget(widget);
    parent.addChild(widget);
  }

  engine::Vector<Widget> widgets_;
  float step_ = 1;
};

// Apart, so that a profile tells the two kinds of frame apart.
[[gnu::noinline]] void steadyFrames(int count) {
  for (int frame = 0; frame < count; ++frame) engine::director().step(test::Stage::kFrame, engine::FrameMode::Batch);
}

[[gnu::noinline]] void movingFrames(WidgetTree& tree, int count) {
  for (int frame = 0; frame < count; ++frame) {
    tree.moveAll();
    engine::director().step(test::Stage::kFrame, engine::FrameMode::Batch);
  }
}

/// Frames of a tree that stands still, against frames of the same tree in which every widget moves, at 200 and at
/// 2,000 widgets: under a plain node, flat under a box as a layout's root has them, and in cards of ten in a box.
/// `steady_over_moving` should stay at or below 0.05 under a box and 0.25 under a node at both sizes, and
/// `steady_2000_over_200` at or below 10.5.
void SteadyWidgetFrame(benchmark::State& state) {
  WidgetStage stage;
  constexpr int kFrames = 5;
  constexpr int kSamples = 21;
  const auto frames = [&](WidgetTree& tree, bool moving) {
    return bench::medianSeconds(kSamples, [&] { moving ? movingFrames(tree, kFrames) : steadyFrames(kFrames); }) /
           kFrames;
  };
  struct Case {
    std::string name;
    bool inBox;
    WidgetTree::Shape shape;
  };
  const Case cases[] = {{"", false, WidgetTree::Shape::Flat},
                        {"box_", true, WidgetTree::Shape::Flat},
                        {"cards_", true, WidgetTree::Shape::Cards}};
  for (auto _ : state) {
    for (const Case& shown : cases) {
      double steady[2] = {};
      for (int size = 0; size < 2; ++size) {
        engine::Node* root = shown.inBox ? Box::create() : engine::Node::create();
        if (auto* box = dynamic_cast<Box*>(root)) {
          box->setAnchorPoint({0, 0});
          box->setWidth(engine::director().getWinSize().width);
          box->setHeight(engine::director().getWinSize().height);
        }
        stage.scene().addChild(root);
        WidgetTree tree(*root, size == 0 ? 200 : 2000, shown.shape);
        engine::director().step(test::Stage::kFrame, engine::FrameMode::Batch);
        const double moving = frames(tree, true);
        steady[size] = frames(tree, false);
        const std::string count = shown.name + (size == 0 ? "200" : "2000");
        state.counters["steady_us_" + count] = steady[size] * 1e6;
        state.counters["moving_us_" + count] = moving * 1e6;
        state.counters["steady_over_moving_" + count] = steady[size] / moving;
        state.counters["draw_calls_" + count] =
            static_cast<double>(engine::director().getRenderer().getDrawCallCount());
        root->removeFromParent();
        engine::Object::drainPool();
      }
      state.counters["steady_" + shown.name + "2000_over_200"] = steady[1] / steady[0];
    }
  }
}
BENCHMARK(SteadyWidgetFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

/// A root box as a layout's, the size of the window.
Box* windowBox() {
  Box* box = Box::create();
  box->setAnchorPoint({0, 0});
  box->setWidth(engine::director().getWinSize().width);
  box->setHeight(engine::director().getWinSize().height);
  return box;
}

/// The first frame of a tree, flat or in cards, at 200 and 2,000 widgets: every label lays out its glyphs and every
/// picture is queued afresh, as when a screen opens. The tree is built anew before each sample, untimed; the glyphs
/// and the pictures are in their caches by then, as they are when a screen opens again.
void FirstWidgetFrame(benchmark::State& state) {
  WidgetStage stage;
  constexpr int kSamples = 15;
  const auto shape = state.range(0) == 0 ? WidgetTree::Shape::Flat : WidgetTree::Shape::Cards;
  const int count = static_cast<int>(state.range(1));
  for (auto _ : state) {
    Box* root = nullptr;
    const auto build = [&] {
      if (root) root->removeFromParent();
      engine::Object::drainPool();
      root = windowBox();
      stage.scene().addChild(root);
      const WidgetTree tree(*root, count, shape);
    };
    const double seconds = bench::medianSeconds(kSamples, build, [] { steadyFrames(1); });
    state.counters["first_frame_us"] = seconds * 1e6;
    root->removeFromParent();
    engine::Object::drainPool();
  }
}
BENCHMARK(FirstWidgetFrame)
    ->ArgNames({"cards", "widgets"})
    ->ArgsProduct({{0, 1}, {200, 2000}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

/// A frame in which one label changes among the other widgets of a tree: 2,000 side by side under a box, against 200
/// in 20 cards of ten. What stayed as it was is queued as it was kept, so the two should cost about the same:
/// `flat_2000_over_cards_200` at or below 2.
void OneLabelChangedFrame(benchmark::State& state) {
  WidgetStage stage;
  constexpr int kFrames = 5;
  constexpr int kSamples = 21;
  const auto changedFrames = [](WidgetTree& tree) {
    for (int frame = 0; frame < kFrames; ++frame) {
      tree.changeOneLabel();
      engine::director().step(test::Stage::kFrame, engine::FrameMode::Batch);
    }
  };
  struct Case {
    std::string name;
    int count;
    WidgetTree::Shape shape;
  };
  const Case cases[] = {{"flat_2000", 2000, WidgetTree::Shape::Flat}, {"cards_200", 200, WidgetTree::Shape::Cards}};
  for (auto _ : state) {
    double microseconds[2] = {};
    for (int index = 0; index < 2; ++index) {
      const Case& shown = cases[index];
      Box* root = windowBox();
      stage.scene().addChild(root);
      WidgetTree tree(*root, shown.count, shown.shape);
      // Until what stays as it is has been kept.
      for (int frame = 0; frame < 10; ++frame) changedFrames(tree);
      microseconds[index] = bench::medianSeconds(kSamples, [&] { changedFrames(tree); }) / kFrames * 1e6;
      state.counters["changed_us_" + shown.name] = microseconds[index];
      state.counters["draw_calls_" + shown.name] =
          static_cast<double>(engine::director().getRenderer().getDrawCallCount());
      root->removeFromParent();
      engine::Object::drainPool();
    }
    state.counters["flat_2000_over_cards_200"] = microseconds[0] / microseconds[1];
  }
}
BENCHMARK(OneLabelChangedFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumo
