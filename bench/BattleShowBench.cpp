#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <numeric>
#include <vector>

#include "Classes/app/SceneType.h"
#include "Classes/battle/BattleMgr.h"
#include "Classes/battle/display/BattleScene.h"
#include "Classes/battle/display/DisplayMgr.h"
#include "Classes/battle/modes/PvpBattleMgr.h"
#include "Classes/comm/CommData.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "battle.pb.h"
#include "engine/core/Services.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "tests/support/Game.h"

namespace velmora {
namespace {

constexpr double kWorstFrameBudgetMs = 2;

void fillGroup(msg::battle::CombatGroup& group, uint32_t firstCid) {
  group.set_level(30);
  group.set_firstshot(900);
  for (uint32_t position = 1; position <= 6; ++position) {
    const uint32_t cid = firstCid + position - 1;
    auto& soldier = *group.add_soldiers();
    soldier.set_id(cid);
    soldier.set_position(position);
    soldier.set_level(30);
    soldier.set_star(2);
    soldier.set_quality(2);
    auto& factor = *soldier.mutable_factor();
    factor.set_maxhp(12000);
    factor.set_attack(700);
    factor.set_defence(150);
    factor.set_hitchance(8500);
    factor.set_dodgechance(800);
    factor.set_critchance(1500);
    factor.set_critmultiple(15000);
    factor.set_counterchance(800);
    factor.set_counterdamage(5000);
    factor.set_rawsp(40);
    if (const RoleCfg* hero = cfgRow<RoleCfg>(static_cast<int>(cid))) {
      for (const int skill : hero->getSpelllist()) {
        auto& spell = *soldier.add_spells();
        spell.set_id(static_cast<uint32_t>(skill));
        spell.set_level(5);
      }
    }
  }
}

/// Starts a six-against-six duel and waits for its field: the duel's reply is given by hand.
PvpBattleMgr* startDuel(test::Game& game, uint32_t seed) {
  PvpBattleMgr* battle = PvpBattleMgr::getInstance();
  battle->startBattle(2, 1, 77);
  auto reply = std::make_shared<msg::battle::MessageChallengeResponse>();
  reply->set_seed1(seed);
  reply->set_seed2(seed * 3 + 1);
  reply->set_seed3(seed * 7 + 2);
  reply->set_seed4(seed * 11 + 3);
  reply->set_seed5(seed * 13 + 4);
  reply->set_seed6(seed * 17 + 5);
  reply->set_place(1);
  fillGroup(*reply->mutable_self(), 10001);
  fillGroup(*reply->mutable_other(), 20001);
  CommData* data = CommData::create(eMessageBattle_Challenge_S);
  data->setUserData(reply);
  battle->onSocketData(data);
  game.waitUntil([] {
    auto* scene = dynamic_cast<BattleScene*>(ViewMgr::getInstance()->getRunningScene());
    return scene && scene->getUI();
  });
  return battle;
}

void leaveBattle(test::Game& game) {
  ViewMgr::getInstance()->showScene(SceneType::Empty, engine::Value(static_cast<int>(SceneType::Home)));
  game.wait(0.5F);
  BattleMgr::destroy();
  game.wait(0.1F);
}

/// What each frame of one six-against-six duel cost, in a game launched for it alone, so that every picture, armature
/// and text shows there for the first time.
struct DuelFrames {
  std::vector<double> spentMs;
  std::vector<int> records;  ///< what the display played at each frame
  size_t mostCalls = 0;
};

DuelFrames playDuel() {
  test::Game game;
  game.launchBare();
  PvpBattleMgr* battle = startDuel(game, 4242);
  DuelFrames duel;
  while (!battle->isDecided() && duel.spentMs.size() < 45 * 600) {
    const auto begin = std::chrono::steady_clock::now();
    game.step();
    duel.spentMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    const auto* display = dynamic_cast<const DisplayMgr*>(battle->getDisplayMgr());
    duel.records.push_back(display ? static_cast<int>(display->getCurrentType()) : -1);
    duel.mostCalls = std::max(duel.mostCalls, engine::director().getRenderer().getDrawCallCount());
  }
  leaveBattle(game);
  return duel;
}

/// The game's own work for one frame of a six-against-six battle after loading: the turn loop, the display, actions,
/// armatures and the visit, without rasterising. Reports the mean and the worst frame in milliseconds. The worst
/// frame keeps the budget of any frame, 2 ms, which is some fifty times the mean: a frame that waits for a file, or
/// for a picture's fade, takes ten times that. The same duel is played in three fresh games and each frame counts
/// at the least it took in them: what a frame must do costs it every time, while the machine's own pauses (another
/// process, the system) seldom fall on the same frame twice.
void SixAgainstSixFrame(benchmark::State& state) {
  constexpr int kRuns = 3;
  for (auto _ : state) {
    std::vector<DuelFrames> runs;
    runs.reserve(kRuns);
    for (int run = 0; run < kRuns; ++run) runs.push_back(playDuel());
    size_t frames = runs.front().spentMs.size();
    for (const DuelFrames& duel : runs) frames = std::min(frames, duel.spentMs.size());
    std::vector<double> spentByFrame(runs.front().spentMs.begin(), runs.front().spentMs.begin() + frames);
    for (const DuelFrames& duel : runs) {
      for (size_t frame = 0; frame < frames; ++frame)
        spentByFrame[frame] = std::min(spentByFrame[frame], duel.spentMs[frame]);
    }
    const auto worst = std::ranges::max_element(spentByFrame);
    const double worstMs = worst == spentByFrame.end() ? 0 : *worst;
    const auto worstFrame = static_cast<size_t>(worst - spentByFrame.begin());
    const std::vector<double>& first = runs.front().spentMs;
    state.counters["draw_calls"] = static_cast<double>(runs.front().mostCalls);
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["mean_ms"] = frames ? std::accumulate(spentByFrame.begin(), spentByFrame.end(), 0.0) / frames : 0;
    state.counters["worst_ms"] = worstMs;
    state.counters["worst_frame"] = static_cast<double>(worstFrame);
    if (worstFrame < runs.front().records.size()) state.counters["worst_record"] = runs.front().records[worstFrame];
    // The first game's worst frame as it came, pauses of the machine and all.
    state.counters["worst_ms_one_run"] = first.empty() ? 0 : *std::ranges::max_element(first);
    std::ranges::sort(spentByFrame);
    state.counters["p999_ms"] = spentByFrame.empty() ? 0 : spentByFrame[spentByFrame.size() * 999 / 1000];
    if (worstMs > kWorstFrameBudgetMs) state.SetLabel("over budget: worst frame");
  }
}
BENCHMARK(SixAgainstSixFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

/// What twenty battles in a row leave alive, against what the first left.
void TwentyBattlesInARow(benchmark::State& state) {
  test::Game game;
  game.launchBare();
  for (auto _ : state) {
    size_t objectsAfterFirst = 0;
    size_t texturesAfterFirst = 0;
    for (int round = 0; round < 20; ++round) {
      PvpBattleMgr* battle = startDuel(game, 100 + static_cast<uint32_t>(round));
      game.waitUntil([battle] { return battle->isDecided(); }, 900);
      leaveBattle(game);
      engine::director().getTextureCache().removeUnused();
      if (round == 0) {
        objectsAfterFirst = engine::Object::getLiveCount();
        texturesAfterFirst = engine::director().getTextureCache().size();
      }
    }
    state.counters["objects_after_1"] = static_cast<double>(objectsAfterFirst);
    state.counters["objects_after_20"] = static_cast<double>(engine::Object::getLiveCount());
    state.counters["textures_after_1"] = static_cast<double>(texturesAfterFirst);
    state.counters["textures_after_20"] = static_cast<double>(engine::director().getTextureCache().size());
  }
}
BENCHMARK(TwentyBattlesInARow)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace velmora
