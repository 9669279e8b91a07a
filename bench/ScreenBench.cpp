#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "Classes/app/BundleMgr.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/app/armature/ArmatureLoader.h"
#include "Classes/comm/SocketComm.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/view/common/ViewPanel.h"
#include "Classes/view/common/ViewScene.h"
#include "Classes/view/common/popup/IndicatorView.h"
#include "Classes/view/common/popup/SharedPopup.h"
#include "Classes/view/common/screen/ShownCover.h"
#include "engine/base/Object.h"
#include "engine/core/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "tests/support/Journey.h"

// Every screen that the game opens, each in a session of the veteran's against the stand-in server on loopback. The
// frames are batched and not rasterised, so the times are the game's own work on the main thread. The budgets: 2 ms
// and 150 draw calls a frame, a panel open within 3 ms once its files are cached (well inside one frame of 22 ms),
// the town within 1 s of launching apart from the splash pictures' fixed time, a panel's own settled frame within a
// tenth of its own frame drawn afresh, and no growth from opening every panel a hundred times. A figure over its budget
// is named in the benchmark's label. At shapes where a screen's pictures go on past their edges, once its files are
// cached, its opening keeps the opening's budget and the drawing of its first frame the frame's.

namespace velmora {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int kFramesMeasured = 135;
constexpr int kOpenings = 5;
constexpr float kEntrance = 0.6f;

constexpr double kFrameBudgetMs = 2;
constexpr size_t kDrawCallBudget = 150;
constexpr double kOpenBudgetMs = 3;
constexpr double kLaunchBudgetMs = 1000;
constexpr double kSettledShare = 0.1;

/// The budgets that a benchmark's figures miss, for its label; empty when it keeps them all.
class Budgets {
 public:
  void check(bool kept, const std::string& what) {
    if (!kept) missed_ += (missed_.empty() ? "over budget: " : ", ") + what;
  }
  void report(benchmark::State& state) const {
    if (!missed_.empty()) state.SetLabel(missed_);
  }

 private:
  std::string missed_;
};

double millisecondsSince(SteadyClock::time_point begin) {
  return std::chrono::duration<double, std::milli>(SteadyClock::now() - begin).count();
}

size_t residentMemory() {
  size_t pages = 0;
  size_t resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

/// What the program has taken from the allocator and not given back: unlike the resident size, it does not count
/// pages that were freed but are still mapped.
size_t heapInUse() {
  const struct mallinfo2 heap = mallinfo2();
  return heap.uordblks + heap.hblkhd;
}

size_t drawCalls() { return engine::Director::getInstance().getRenderer().getDrawCallCount(); }

ViewMgr& viewMgr() { return *ViewMgr::getInstance(); }

/// Hides every panel that the view manager opened, and lets them leave.
void closePanels(test::Journey& game) {
  while (ViewPanel* top = viewMgr().getTopPanel()) {
    if (top->isHiding()) break;
    top->hide();
    game.step();
  }
  game.wait(kEntrance);
}

/// Opens a panel until the server has answered it, and closes it: the models then hold what it asked for.
void visit(PanelType type, test::Journey& game) {
  viewMgr().showPanel(type);
  game.waitForAnswers();
  game.wait(kEntrance);
  closePanels(game);
}

/// What the screens that open a panel give it, for the panels that need to be told what to show: the example that
/// the panel's registration names, after a visit to the panel whose answers it needs while the models lack them.
Value argumentFor(PanelType type, test::Journey& game) {
  const ViewMgr::Example* example = viewMgr().findExample(type);
  if (!example) return {};
  std::optional<Value> argument = example->argument();
  if (!argument && example->after != PanelType::None) {
    visit(example->after, game);
    argument = example->argument();
  }
  return argument.value_or(Value());
}

double median(std::vector<double> values) {
  std::ranges::sort(values);
  return values[values.size() / 2];
}

double drawingMicroseconds() {
  return std::chrono::duration<double, std::micro>(engine::Director::getInstance().getLastDrawingTime()).count();
}

/// A frame's time, and the part of it that drawing took: the rest is the game's schedules and actions.
struct FrameTimes {
  double frameMs = 0;
  double drawingUs = 0;
};

FrameTimes timedFrame(test::Journey& game) {
  const auto begin = SteadyClock::now();
  game.step();
  return {millisecondsSince(begin), drawingMicroseconds()};
}

/// A frame that draws all of the screen afresh, as its first frame does once all of it is there.
FrameTimes frameDrawnAfresh(test::Journey& game) {
  engine::Director::getInstance().getRenderer().forgetKept();
  return timedFrame(game);
}

/// The drawing of a panel's own frames: one drawn afresh, and the median of those that follow unchanged. The first
/// frame after the opening is not that: a panel that waits for an answer has not drawn itself yet, and a popup pops in.
/// And what shows through a popup's dimming goes on moving, as the player sees it, at the scene's own cost, which the
/// scene's benchmark measures: so the scene is left out here, as a full screen leaves it out by hiding it.
struct OwnDrawing {
  double afreshUs = 0;
  double settledUs = 0;
};
OwnDrawing ownDrawing(test::Journey& game) {
  constexpr int kSettledFrames = 45;
  engine::Node* scene = viewMgr().getRunningScene();
  const bool sceneShown = scene && scene->isVisible();
  if (scene) scene->setVisible(false);
  const double afreshUs = frameDrawnAfresh(game).drawingUs;
  std::vector<double> settled(kSettledFrames);
  for (double& drawing : settled) drawing = timedFrame(game).drawingUs;
  if (scene) scene->setVisible(sceneShown);
  game.wait(kEntrance);
  return {afreshUs, median(settled)};
}

/// Steps the game for the benchmark's iterations, one frame each, and reports the draw calls of the busiest frame and
/// the median and the slowest frame's time, beside the first frame that drew the screen. Once the screen has settled
/// its frames draw what they drew before, so that they cost a small part of a frame that draws all of it afresh.
FrameTimes measureFrames(benchmark::State& state, test::Journey& game, Budgets& budgets, double firstFrameMs) {
  size_t mostCalls = 0;
  std::vector<double> frames;
  std::vector<double> drawings;
  for (auto _ : state) {
    const auto begin = SteadyClock::now();
    game.step();
    frames.push_back(millisecondsSince(begin));
    drawings.push_back(drawingMicroseconds());
    mostCalls = std::max(mostCalls, drawCalls());
  }
  std::ranges::sort(frames);
  state.counters["drawing_us"] = median(drawings);
  state.counters["draw_calls"] = static_cast<double>(mostCalls);
  state.counters["frame_ms"] = frames[frames.size() / 2];
  state.counters["frame_worst_ms"] = frames.back();
  budgets.check(frames[frames.size() / 2] <= kFrameBudgetMs, "frame");
  budgets.check(mostCalls <= kDrawCallBudget, "draw calls");
  state.counters["first_frame_ms"] = firstFrameMs;
  state.counters["settled_over_first"] = frames[frames.size() / 2] / firstFrameMs;
  return {frames[frames.size() / 2], median(drawings)};
}

/// The panels that open from the town without an argument, after a first opening that fills the caches.
std::vector<PanelType> openablePanels(test::Journey& game) {
  std::vector<PanelType> found;
  const auto tryOne = [&](PanelType type) {
    if (viewMgr().showPanel(type, argumentFor(type, game))) {
      found.push_back(type);
      game.wait(kEntrance);
    }
    closePanels(game);
  };
  for (const ViewMgr::Registered& view : viewMgr().getRegistered()) {
    if (!view.isScene) tryOne(PanelType{view.id});
  }
  return found;
}

/// A frame of a panel over the town, and its opening with warm caches: the call and the first frame after it.
void PanelOpen(benchmark::State& state, PanelType type) {
  test::Journey game;
  game.enterAs();
  const Value argument = argumentFor(type, game);
  if (!viewMgr().showPanel(type, argument)) {
    closePanels(game);
    return state.SkipWithError("opens nothing without an argument");
  }
  game.wait(kEntrance);
  closePanels(game);

  std::vector<double> openings;
  std::vector<double> firstFrames;
  for (int i = 0; i < kOpenings; ++i) {
    const auto begin = SteadyClock::now();
    viewMgr().showPanel(type, argument);
    const auto drawing = SteadyClock::now();
    game.step();
    firstFrames.push_back(millisecondsSince(drawing));
    openings.push_back(millisecondsSince(begin));
    game.wait(kEntrance);
    if (i + 1 < kOpenings) closePanels(game);
  }
  std::ranges::sort(openings);
  state.counters["open_ms"] = openings[openings.size() / 2];
  state.counters["open_worst_ms"] = openings.back();
  Budgets budgets;
  budgets.check(openings[openings.size() / 2] <= kOpenBudgetMs, "opening");
  // The frame with the panel up drawn afresh, as the game draws it, and the panel's own drawing.
  const FrameTimes afresh = frameDrawnAfresh(game);
  game.wait(kEntrance);
  const OwnDrawing own = ownDrawing(game);
  const FrameTimes settled = measureFrames(state, game, budgets, median(firstFrames));
  state.counters["afresh_ms"] = afresh.frameMs;
  state.counters["afresh_drawing_us"] = afresh.drawingUs;
  state.counters["drawing_settled_over_afresh"] = settled.drawingUs / afresh.drawingUs;
  state.counters["own_drawing_afresh_us"] = own.afreshUs;
  state.counters["own_drawing_us"] = own.settledUs;
  state.counters["own_settled_over_afresh"] = own.settledUs / own.afreshUs;
  budgets.check(own.settledUs <= kSettledShare * own.afreshUs, "settled frame");
  budgets.report(state);
  closePanels(game);
}

/// A frame of a scene that the veteran's session can show.
void SceneFrame(benchmark::State& state, SceneType type) {
  test::Journey game;
  game.enterAs();
  if (type != SceneType::Home && !viewMgr().showScene(type)) {
    return state.SkipWithError("opens nothing without an argument");
  }
  // The town was shown by the login, long before: its first frame is one that draws all of it afresh.
  if (type == SceneType::Home) engine::Director::getInstance().getRenderer().forgetKept();
  const auto drawing = SteadyClock::now();
  game.step();
  const double firstFrameMs = millisecondsSince(drawing);
  game.wait(1);
  Budgets budgets;
  measureFrames(state, game, budgets, firstFrameMs);
  budgets.report(state);
}

/// From the launch to the town for a returning player who logs in at once: the splashes, the loading, the login and
/// the start-up requests. The splashes' fixed waits pass on the virtual clock, so the real time is the work alone.
void LaunchToTown(benchmark::State& state) {
  test::Journey game;
  game.server().createRole(test::Journey::kVeteran);
  const auto indicatorShows = [] { return test::Stage::isShown(SharedPopup<IndicatorView>::existing()); };
  const auto enter = [&](bool firstVisit) {
    game.launch(test::Journey::kVeteran);
    BundleMgr::getInstance()->getAppConf().loginMode = LoginMode::Kestro;
    game.waitForScene(SceneType::Login, 30);
    if (firstVisit) {
      game.waitFor("btn_agree");
      game.waitUntil([&] { return !indicatorShows(); });
      game.tap("btn_agree");
      game.wait(0.5f);
    }
    game.waitUntil([&] { return !indicatorShows() && account().getSelectedServer(); });
    game.tap("btnLogin");
    game.waitForScene(SceneType::Home, 30);
    game.waitForAnswers();
  };
  // The first start writes the settings and the terms that the later ones find.
  enter(true);
  game.quit();

  double virtualSeconds = 0;
  double slowestMs = 0;
  for (auto _ : state) {
    const auto startedAt = engine::Clock::steadyNow();
    const auto begin = SteadyClock::now();
    enter(false);
    slowestMs = std::max(slowestMs, millisecondsSince(begin));
    virtualSeconds = std::chrono::duration<double>(engine::Clock::steadyNow() - startedAt).count();
    state.PauseTiming();
    game.quit();
    state.ResumeTiming();
  }
  state.counters["virtual_s"] = virtualSeconds;
  state.counters["slowest_ms"] = slowestMs;
  Budgets budgets;
  budgets.check(slowestMs <= kLaunchBudgetMs, "launch");
  budgets.report(state);
}

/// Opens and closes every panel that opens, a hundred times over, and counts what is alive after the first round and
/// after the last.
void EveryPanelAHundredTimes(benchmark::State& state) {
  test::Journey game;
  game.enterAs();
  const std::vector<PanelType> panels = openablePanels(game);
  // The few armature sets and textures kept lately are let go too: what is left is what a leak would leave.
  const auto settle = [&game] {
    game.wait(1);
    engine::Object::drainPool();
    if (ArmatureLoader* loader = ArmatureLoader::existing()) loader->releaseKept();
    engine::Director::getInstance().getTextureCache().releaseKept();
    engine::Director::getInstance().getTextureCache().removeUnused();
  };
  for (auto _ : state) {
    size_t objectsAfter[2] = {};
    size_t residentAfterFirst = 0;
    size_t heapAfter[2] = {};
    for (int round = 0; round < 100; ++round) {
      for (const PanelType type : panels) {
        viewMgr().showPanel(type, argumentFor(type, game));
        game.wait(kEntrance);
        closePanels(game);
      }
      if (round < 2) {
        settle();
        objectsAfter[round] = engine::Object::getLiveCount();
        heapAfter[round] = heapInUse();
        if (round == 0) residentAfterFirst = residentMemory();
      }
    }
    settle();
    const size_t objectsAfterLast = engine::Object::getLiveCount();
    const size_t heapAfterLast = heapInUse();
    const size_t residentAfterLast = residentMemory();
    const auto mebibytes = [](size_t bytes) { return static_cast<double>(bytes) / (1 << 20); };
    const auto growth = [](size_t before, size_t after) {
      return 100.0 * (static_cast<double>(after) - static_cast<double>(before)) / static_cast<double>(before);
    };
    state.counters["panels"] = static_cast<double>(panels.size());
    state.counters["objects_after_1"] = static_cast<double>(objectsAfter[0]);
    state.counters["objects_after_2"] = static_cast<double>(objectsAfter[1]);
    state.counters["objects_after_100"] = static_cast<double>(objectsAfterLast);
    state.counters["heap_mib_after_1"] = mebibytes(heapAfter[0]);
    state.counters["heap_mib_after_2"] = mebibytes(heapAfter[1]);
    state.counters["heap_mib_after_100"] = mebibytes(heapAfterLast);
    state.counters["heap_growth_pct"] = growth(heapAfter[0], heapAfterLast);
    state.counters["rss_mib_after_1"] = mebibytes(residentAfterFirst);
    state.counters["rss_mib_after_100"] = mebibytes(residentAfterLast);
    state.counters["rss_growth_pct"] = growth(residentAfterFirst, residentAfterLast);
    // The town lives on behind the panels, so a few objects come and go; a leak of one a round would add 99. A page
    // of small armature sheets (4 MiB) stays or goes with the sets that share it, so the heap may differ by one.
    Budgets budgets;
    budgets.check(objectsAfterLast <= objectsAfter[0] + 10, "objects grow");
    budgets.check(heapAfterLast <= heapAfter[1] + (5 << 20), "memory grows");
    budgets.report(state);
  }
}

/// The scenes that a session can show as a frame of its own: the start-up ones and the empty one need a launch or an
/// argument.
bool showsAFrame(SceneType type) {
  return type != SceneType::Logo && type != SceneType::Sdk && type != SceneType::Empty;
}

/// Whether a picture of the screen below `node` goes on past its edges.
bool showsBands(const engine::Node& node) {
  if (!node.isVisible()) return false;
  if (extendsToShown(node)) return true;
  return std::ranges::any_of(node.getChildren(), [](const Handle<Node>& child) { return showsBands(*child); });
}

/// Opens a registered screen: a scene over the town, or a panel with the argument that its opener gives it.
engine::Node* openScreen(const ViewMgr::Registered& view, test::Journey& game) {
  if (view.isScene) return viewMgr().showScene(SceneType{view.id});
  const PanelType type{view.id};
  const Value argument = argumentFor(type, game);
  return viewMgr().showPanel(type, argument) ? viewMgr().getPanel(type) : nullptr;
}

void leaveScreen(const ViewMgr::Registered& view, test::Journey& game) {
  game.wait(kEntrance);
  if (view.isScene) {
    viewMgr().showScene(SceneType::Home);
    game.wait(kEntrance);
  }
  closePanels(game);
}

/// Every screen whose pictures go on past their edges, at a shape where they do, opened three times. The first time
/// its pictures are read as it opens, and its slowest first frame is reported; the last time all that it reads is
/// cached: its opening keeps the opening's budget, and the drawing of its first frame, where its bands are laid, the
/// frame budget, for no frame that shows a band waits for a picture, nor for a fade made from one. The screens that
/// miss one are named.
void BandedScreens(benchmark::State& state, Size shape) {
  constexpr int kBandedOpenings = 3;
  test::Journey game(shape);
  game.enterAs();
  for (auto _ : state) {
    int screens = 0;
    double firstShownMs = 0;
    double cachedFirstFrameMs = 0;
    double cachedOpenMs = 0;
    double cachedDrawingMs = 0;
    std::string slowFrames;
    std::string slowOpenings;
    for (const ViewMgr::Registered& view : viewMgr().getRegistered()) {
      if (view.isScene && (!showsAFrame(SceneType{view.id}) || SceneType{view.id} == SceneType::Home)) continue;
      for (int opening = 0; opening < kBandedOpenings; ++opening) {
        const auto begin = SteadyClock::now();
        engine::Node* screen = openScreen(view, game);
        const double openMs = millisecondsSince(begin);
        const FrameTimes first = timedFrame(game);
        const double firstFrameMs = first.frameMs;
        const double firstDrawingMs = first.drawingUs / 1000;
        const bool banded = screen && showsBands(*screen);
        leaveScreen(view, game);
        if (!banded) break;
        if (opening == 0) {
          ++screens;
          firstShownMs = std::max(firstShownMs, firstFrameMs);
        }
        if (opening + 1 < kBandedOpenings) continue;
        cachedFirstFrameMs = std::max(cachedFirstFrameMs, firstFrameMs);
        cachedDrawingMs = std::max(cachedDrawingMs, firstDrawingMs);
        cachedOpenMs = std::max(cachedOpenMs, openMs);
        if (firstDrawingMs > kFrameBudgetMs) slowFrames += " " + view.name;
        if (openMs > kOpenBudgetMs) slowOpenings += " " + view.name;
      }
    }
    state.counters["screens"] = screens;
    state.counters["first_shown_worst_ms"] = firstShownMs;
    state.counters["cached_first_frame_worst_ms"] = cachedFirstFrameMs;
    state.counters["cached_open_worst_ms"] = cachedOpenMs;
    state.counters["cached_drawing_worst_ms"] = cachedDrawingMs;
    Budgets budgets;
    budgets.check(slowFrames.empty(), "first drawing of" + slowFrames);
    budgets.check(slowOpenings.empty(), "opening of" + slowOpenings);
    budgets.report(state);
  }
}

BENCHMARK(LaunchToTown)->Iterations(3)->Unit(benchmark::kMillisecond);

const bool kRegistered = [] {
  for (const ViewMgr::Registered& view : ViewMgr::listRegistered()) {
    if (view.isScene && !showsAFrame(SceneType{view.id})) continue;
    auto* benchmark =
        view.isScene ? benchmark::RegisterBenchmark(("SceneFrame/" + view.name).c_str(), SceneFrame, SceneType{view.id})
                     : benchmark::RegisterBenchmark(("PanelOpen/" + view.name).c_str(), PanelOpen, PanelType{view.id});
    benchmark->Iterations(kFramesMeasured)->Unit(benchmark::kMillisecond);
  }
  return true;
}();

BENCHMARK(EveryPanelAHundredTimes)->Iterations(1)->Unit(benchmark::kSecond);
// A wide phone's, with room beside the design's pictures, and a window taller than the design, with room above and
// below them.
BENCHMARK_CAPTURE(BandedScreens, 2400x1080, Size(2400, 1080))->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BandedScreens, 900x700, Size(900, 700))->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace velmora
