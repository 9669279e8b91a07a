// Every scene and panel of the game opened on a saved player whose every integer place holds one far value: what a
// counter reads after long enough, or what a careless hand left. What the client reads from the wire as an index, a
// divisor, a count against its allowance or a kind of a message must not overflow, run outside a list or divide by
// nothing on the way (the sanitizers stop at any), and the game must stay on its feet to the last screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "Classes/app/ViewMgr.h"
#include "Classes/view/common/ViewPanel.h"
#include "devkit/server/core/Numbering.h"
#include "tests/support/Journey.h"
#include "tests/support/SavedNumbers.h"
#include "tests/support/ScreenWalk.h"

namespace velmora::saved_numbers {
namespace {

/// The screens are shared out among this many tests for each value, each a process of its own.
constexpr int kGroups = 3;

/// The places that say whose or which a number is, rather than count: with another id or zone the account has no role
/// there at all, another day clears the day's counters before anyone reads them, and a map's keys, all alike, would
/// fold its entries into one.
bool namesWhatIsCounted(const std::string& place) {
  return place == "id" || place == "zone" || place == "day" || place.ends_with(".key");
}

/// A counter of the day for each of the server's counters and the first few subjects (pools, articles, floors), so
/// that each of them reaches the client at the far value.
void countEverythingToday(test::SavedPlayer& saved) {
  constexpr uint32_t kCounters = 340;
  constexpr uint32_t kSubjects = 6;
  for (uint32_t counter = 1; counter < kCounters; ++counter) {
    for (uint32_t subject = 0; subject < kSubjects; ++subject)
      (*saved.mutable_daily())[server::dailyKey(counter, subject)] = 0;
  }
}

class FarValues : public test::Journey {
 public:
  /// The veteran, with every integer place that counts set to `value`, in the town.
  explicit FarValues(uint64_t value) {
    server().createRole(kVeteran);
    server().edit(kVeteran, [value](test::SavedPlayer& saved) {
      countEverythingToday(saved);
      for (const std::string& place : test::integerPlaces(*saved.GetDescriptor())) {
        if (!namesWhatIsCounted(place)) test::setEverywhere(saved, place, value);
      }
    });
    enterAs();
    settle();
  }

  /// Opens each screen of the group in turn and goes back to the town; returns how many of them opened. A panel whose
  /// subject is an item or a hero that no table holds does not open, as the screen that leads to it would not offer it.
  int throughEveryScreen(int group) {
    int index = 0;
    int opened = 0;
    for (const ViewMgr::Registered& view : views().getRegistered()) {
      if (index++ % kGroups != group) continue;
      SCOPED_TRACE(view.name);
      if (!open(view)) continue;
      ++opened;
      settle();
      step();
      backToTheTown(view);
      EXPECT_EQ(views().getRuningSceneType(), SceneType::Home) << "the game does not come back to the town";
    }
    return opened;
  }
  int screensIn(int group) const {
    const auto count = static_cast<int>(views().getRegistered().size());
    return count / kGroups + (group < count % kGroups ? 1 : 0);
  }

 private:
  bool open(const ViewMgr::Registered& view) {
    if (!view.isScene)
      return views().showPanel(PanelType{view.id}, test::exampleArgument(*this, PanelType{view.id})) != nullptr;
    const SceneType type{view.id};
    // The start-up scenes come with a launch, and the empty one with a scene to return to.
    if (type == SceneType::Logo || type == SceneType::Sdk || type == SceneType::Empty) return true;
    return type == SceneType::Home || views().showScene(type);
  }

  void backToTheTown(const ViewMgr::Registered& view) {
    while (ViewPanel* top = views().getTopPanel()) {
      if (top->isHiding()) break;
      top->hide();
      step();
    }
    if (view.isScene && SceneType{view.id} != SceneType::Home) views().showScene(SceneType::Home);
    settle();
  }
};

class SavedNumbers : public testing::TestWithParam<std::tuple<uint64_t, int>> {};

TEST_P(SavedNumbers, EveryScreenOpensOnASavedPlayerWhoseNumbersLieAtTheEnds) {
  const auto [value, group] = GetParam();
  FarValues game(value);
  ASSERT_EQ(game.views().getRuningSceneType(), SceneType::Home) << "the player does not reach the town";
  const int opened = game.throughEveryScreen(group);
  EXPECT_GE(opened * 4, game.screensIn(group) * 3) << "too few of the screens opened to tell";
  EXPECT_TRUE(game.server().isRunning());
}

INSTANTIATE_TEST_SUITE_P(Screens, SavedNumbers,
                         testing::Combine(testing::ValuesIn(test::kSavedExtremes), testing::Range(0, kGroups)),
                         [](const testing::TestParamInfo<std::tuple<uint64_t, int>>& param) {
                           return "at" + std::to_string(std::get<0>(param.param)) + "_group" +
                                  std::to_string(std::get<1>(param.param));
                         });

}  // namespace
}  // namespace velmora::saved_numbers
