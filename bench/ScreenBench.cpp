#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "Classes/app/BundleMgr.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/comm/SocketComm.h"
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/dataInfo/modes/ActivityInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/dataInfo/social/MailInfo.h"
#include "Classes/model/vo/item/BaseItemVO.h"
#include "Classes/model/vo/item/DressItemVO.h"
#include "Classes/view/common/ViewPanel.h"
#include "Classes/view/common/popup/IndicatorView.h"
#include "Classes/view/common/popup/SharedPopup.h"
#include "engine/base/Object.h"
#include "engine/core/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "tests/support/Journey.h"

// Every screen that the game opens, each in a session of the veteran's against the stand-in server on loopback. The
// frames are batched and not rasterised, so the times are the game's own work on the main thread. The budgets: 2 ms
// and 150 draw calls a frame, a panel open within one frame of 22 ms once its files are cached, the town within 1 s of
// launching apart from the splash pictures' fixed time, and no growth from opening every panel a hundred times.

namespace velmora {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int kFramesMeasured = 135;
constexpr int kOpenings = 5;
constexpr float kEntrance = 0.6f;

double millisecondsSince(SteadyClock::time_point begin) {
  return std::chrono::duration<double, std::milli>(SteadyClock::now() - begin).count();
}

size_t residentMemory() {
  size_t pages = 0;
  size_t resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

size_t drawCalls() { return engine::Director::getInstance().getRenderer().getDrawCallCount(); }

ViewMgr& viewMgr() { return *ViewMgr::getInstance(); }

constexpr uint32_t kTea = 1001;
constexpr int kFirstZone = 106;
constexpr int kMeadowRoad = 101;  ///< a level that the veteran has won with three stars
constexpr int kGoldDungeon = 301;
constexpr int kRuby = 5101;  ///< a gem that merges into a higher one

std::string entityOf(uint32_t itemId) {
  const BaseItemVO* item = bag().getItemForCID(itemId);
  return item ? std::to_string(item->getEntityID()) : "";
}

std::string firstEquipment() {
  for (const auto& [entityId, item] : bag().getDict()) {
    if (bag().getEquipment(entityId)) return std::to_string(entityId);
  }
  return "";
}

/// The first hero of the formation.
int leader() { return heroes().getFormation().empty() ? 0 : static_cast<int>(heroes().getFormation().front()); }

/// Hides every panel that the view manager opened, and lets them leave.
void closePanels(test::Journey& game) {
  while (ViewPanel* top = viewMgr().getTopPanel()) {
    if (top->isHiding()) break;
    top->hide();
    game.step();
  }
  game.wait(kEntrance);
}

/// What the screens that open a panel give it, for the panels that need to be told what to show.
Value argumentFor(PanelType type, test::Journey& game) {
  switch (type) {
    case PanelType::EquipmentInfo: return ValueMap{{"itemID", firstEquipment()}};
    case PanelType::ItemSell: return Value(entityOf(kTea));
    case PanelType::ItemUseToHero: return ValueMap{{"entityID", entityOf(kTea)}};
    case PanelType::ItemOrigin: return Value(static_cast<int>(kTea));
    case PanelType::Level: return Value(kFirstZone);
    case PanelType::EquipmentList: return ValueMap{{"heroID", leader()}, {"palceID", 1}, {"version", 0}};
    case PanelType::EquipReplace: {
      const DressItemVO* piece = bag().getDressItem(std::stoull("0" + firstEquipment()));
      if (!piece) return {};
      return ValueMap{{"heroID", leader()},
                      {"itemID", std::to_string(piece->getEntityID())},
                      {"palceID", static_cast<int>(piece->getDressPlace())}};
    }
    case PanelType::ForgeGemMerge: return ValueMap{{"entityID", firstEquipment()}, {"gemBaseID", kRuby}, {"slot", 1}};
    case PanelType::StoryHosting: return ValueMap{{"levelid", kMeadowRoad}, {"count", 1}};
    case PanelType::RankFormation: return ValueMap{{"type", 0}, {"roleid", std::to_string(player().getRoleID())}};
    case PanelType::MailDetail:
      // The reader opens on a mail of the box, once the server has listed it.
      if (mailbox().getMailList().empty()) {
        viewMgr().showPanel(PanelType::Mail);
        game.waitForAnswers();
        game.wait(kEntrance);
        closePanels(game);
      }
      if (mailbox().getMailList().empty()) return {};
      return Value(std::to_string(mailbox().getMailList().at(0)->getId()));
    case PanelType::ActivityStoryDifficulty:
      // The adventures' list, once the server has sent it, chooses the activity before it opens the panel.
      if (activities().getActivityList().empty()) {
        viewMgr().showPanel(PanelType::ActivityStory);
        game.waitForAnswers();
        game.wait(kEntrance);
        closePanels(game);
      }
      activities().doOpenActivity(kGoldDungeon, true);
      return {};
    default: return {};
  }
}

/// Steps the game for the benchmark's iterations, one frame each, and reports the draw calls of the busiest frame.
void measureFrames(benchmark::State& state, test::Journey& game) {
  size_t mostCalls = 0;
  for (auto _ : state) {
    game.step();
    mostCalls = std::max(mostCalls, drawCalls());
  }
  state.counters["draw_calls"] = static_cast<double>(mostCalls);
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
  for (int i = 0; i < kOpenings; ++i) {
    const auto begin = SteadyClock::now();
    viewMgr().showPanel(type, argument);
    game.step();
    openings.push_back(millisecondsSince(begin));
    game.wait(kEntrance);
    if (i + 1 < kOpenings) closePanels(game);
  }
  std::ranges::sort(openings);
  state.counters["open_ms"] = openings[openings.size() / 2];
  state.counters["open_worst_ms"] = openings.back();
  measureFrames(state, game);
  closePanels(game);
}

/// A frame of a scene that the veteran's session can show.
void SceneFrame(benchmark::State& state, SceneType type) {
  test::Journey game;
  game.enterAs();
  if (type != SceneType::Home) {
    if (!viewMgr().showScene(type)) return state.SkipWithError("opens nothing without an argument");
    game.wait(1);
  }
  measureFrames(state, game);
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
  for (auto _ : state) {
    const auto startedAt = engine::Clock::steadyNow();
    enter(false);
    virtualSeconds = std::chrono::duration<double>(engine::Clock::steadyNow() - startedAt).count();
    state.PauseTiming();
    game.quit();
    state.ResumeTiming();
  }
  state.counters["virtual_s"] = virtualSeconds;
}

/// Opens and closes every panel that opens, a hundred times over, and counts what is alive after the first round and
/// after the last.
void EveryPanelAHundredTimes(benchmark::State& state) {
  test::Journey game;
  game.enterAs();
  const std::vector<PanelType> panels = openablePanels(game);
  const auto settle = [&game] {
    game.wait(1);
    engine::Object::drainPool();
    engine::Director::getInstance().getTextureCache().removeUnused();
  };
  for (auto _ : state) {
    size_t objectsAfterFirst = 0;
    size_t objectsAfterSecond = 0;
    size_t bytesAfterFirst = 0;
    for (int round = 0; round < 100; ++round) {
      for (const PanelType type : panels) {
        viewMgr().showPanel(type, argumentFor(type, game));
        game.wait(kEntrance);
        closePanels(game);
      }
      if (round == 0) {
        settle();
        objectsAfterFirst = engine::Object::getLiveCount();
        bytesAfterFirst = residentMemory();
      } else if (round == 1) {
        settle();
        objectsAfterSecond = engine::Object::getLiveCount();
      }
    }
    settle();
    const size_t bytesAfterLast = residentMemory();
    state.counters["panels"] = static_cast<double>(panels.size());
    state.counters["objects_after_1"] = static_cast<double>(objectsAfterFirst);
    state.counters["objects_after_2"] = static_cast<double>(objectsAfterSecond);
    state.counters["objects_after_100"] = static_cast<double>(engine::Object::getLiveCount());
    state.counters["rss_mib_after_1"] = static_cast<double>(bytesAfterFirst) / (1 << 20);
    state.counters["rss_mib_after_100"] = static_cast<double>(bytesAfterLast) / (1 << 20);
    state.counters["rss_growth_pct"] = 100.0 *
                                       (static_cast<double>(bytesAfterLast) - static_cast<double>(bytesAfterFirst)) /
                                       static_cast<double>(bytesAfterFirst);
  }
}

/// The scenes that a session can show as a frame of its own: the start-up ones and the empty one need a launch or an
/// argument.
bool showsAFrame(SceneType type) {
  return type != SceneType::Logo && type != SceneType::Sdk && type != SceneType::Empty;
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

}  // namespace
}  // namespace velmora
