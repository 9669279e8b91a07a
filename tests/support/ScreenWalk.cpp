/*
 * Walks the registry of views and shows them one at a time, so that a caller's check sees each in
 * a settled state. Scenes and panels take separate branches, but both return to Home with the
 * panels closed before the next entry. A panel may need an argument, which can itself call for
 * opening and closing another panel first.
 */
#include "tests/support/ScreenWalk.h"

#include <optional>

#include "Classes/app/SceneType.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/view/common/ViewPanel.h"
#include "lumo/util/MathUtil.h"
#include "tests/support/Journey.h"

namespace test {
namespace {

/// Each screen opens on the same random draws, so that two launches lay it out alike.
constexpr long kSeed = 11;

}  // namespace

// A panel stays on top while it hides, so meeting one already on its way out ends the loop; the
// final settle gives it time to go.
void closePanels(Journey& game) {
  while (velmora::ViewPanel* top = Journey::views().getTopPanel()) {
    if (top->isHiding()) break;
    top->hide();
    game.step();
  }
  game.settle();
}

// The example is asked a second time only when the first gave nothing and it names a panel to open
// before it. If there is still nothing, an empty Value is passed.
engine::Value exampleArgument(Journey& game, velmora::PanelType type) {
  const velmora::ViewMgr::Example* example = Journey::views().findExample(type);
  if (!example) return {};
  std::optional<engine::Value> argument = example->argument();
  if (!argument && example->after != velmora::PanelType::None) {
    Journey::views().showPanel(example->after);
    game.settle();
    closePanels(game);
    argument = example->argument();
  }
  return argument.value_or(engine::Value());
}

std::vector<std::string> throughEveryScreen(Journey& game, int group, int groups,
                                            const std::function<void(const std::string&, engine::Node&)>& check) {
  using velmora::PanelType;
  using velmora::SceneType;
  velmora::ViewMgr& views = Journey::views();
  int index = 0;
  std::vector<std::string> unopened;
  for (const velmora::ViewMgr::Registered& view : views.getRegistered()) {
    // Counted before any entry is skipped, so the groups split the registry itself without
    // overlap: with 3 groups, group 1 takes entries 1, 4, 7. `groups` must be above 0.
    if (index++ % groups != group) continue;
    lumo::MathUtil::seed(kSeed);
    if (view.isScene) {
      const SceneType type{view.id};
      if (type == SceneType::Logo || type == SceneType::Sdk || type == SceneType::Empty) continue;
      // Home is already on stage between entries, so it is checked as it stands.
      if (type != SceneType::Home) {
        if (!views.showScene(type)) {
          unopened.push_back(view.name);
          continue;
        }
        game.settle();
      }
      check(view.name, game.scene());
      if (type != SceneType::Home) {
        views.showScene(SceneType::Home);
        game.settle();
      }
      continue;
    }
    const PanelType type{view.id};
    if (!views.showPanel(type, exampleArgument(game, type))) {
      unopened.push_back(view.name);
      continue;
    }
    game.settle();
    if (engine::Node* panel = views.getPanel(type)) check(view.name, *panel);
    closePanels(game);
  }
  return unopened;
}

}  // namespace test
