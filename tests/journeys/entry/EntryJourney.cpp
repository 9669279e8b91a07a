/*
 * Carries out the steps that the entry journeys share, from the loading scene to the town. Most of
 * them end in a wait on a scene, a label or the server's answers, so that the next step finds its
 * controls ready. The loading needs more than game frames, because a worker unpacks in real time
 * beside them; startAgain chains the steps into a complete second start.
 */
#include "tests/journeys/entry/EntryJourney.h"

#include <chrono>
#include <filesystem>

#include "Classes/comm/SocketComm.h"
#include "Classes/view/common/popup/IndicatorView.h"
#include "Classes/view/common/popup/SharedPopup.h"
#include "Classes/view/entry/login/SdkScene.h"
#include "lumo/widget/Label.h"
#include "lumo/widget/TextField.h"
#include "tests/journeys/battle/TutorialPlay.h"

namespace velmora {

void EntryJourney::stepAlongsideUnpacking(const std::function<bool()>& condition, Where where) {
  using Clock = std::chrono::steady_clock;
  // The limit runs on the real clock, since the worker's progress does not depend on how many
  // frames are stepped.
  const auto deadline = Clock::now() + std::chrono::seconds(60);
  while (!condition()) {
    if (Clock::now() > deadline) {
      ADD_FAILURE_AT(where.file_name(), where.line()) << "the loading scene did not come so far";
      return;
    }
    step();
    const auto* loading = dynamic_cast<const SdkScene*>(views().getRunningScene());
    // Without a loading scene, or with the unpacking done, there is no worker to wait for and the
    // frames follow each other without a pause.
    if (!loading || loading->isUnpackFinished()) continue;
    // Each frame grants the worker up to 5 milliseconds, cut short when it finishes.
    const auto pause = Clock::now() + std::chrono::milliseconds(5);
    await([&] { return loading->isUnpackFinished() || Clock::now() > pause; }, where);
  }
}

std::vector<int> EntryJourney::waitThroughLoading(const char* shotName) {
  std::vector<int> seen;
  waitForScene(SceneType::Sdk);
  stepAlongsideUnpacking([&] {
    if (const auto* label = find<lumo::Label>("labelProgress")) {
      // std::stoi stops at the percent sign, so "42%" gives 42.
      const int percent = std::stoi(label->getString());
      // Repeats in a row are dropped, so 1, 1, 2 is kept as 1, 2. A step backwards would still be
      // recorded, which lets a caller check the order.
      if (seen.empty() || seen.back() != percent) seen.push_back(percent);
      // The exchange clears the name, so one picture is taken at most, at a percent from 2 to 99.
      if (shotName && percent > 1 && percent < 100) shot(std::exchange(shotName, nullptr));
    }
    return views().getRuningSceneType() != SceneType::Sdk;
  });
  return seen;
}

void EntryJourney::waitForLogin() {
  waitForScene(SceneType::Login);
  waitUntil([this] { return !indicatorShows() && account().getSelectedServer(); });
}

void EntryJourney::agreeToTerms() {
  waitFor("btn_agree");
  // The busy indicator lies over the consent until the servers have answered.
  waitUntil([this] { return !indicatorShows(); });
  tap("btn_agree");
  wait(0.5f);
}

void EntryJourney::playTutorial(const std::string& shots, Where where) {
  TutorialPlay play(*this, shots);
  if (!play.playToRoleCreation()) ADD_FAILURE_AT(where.file_name(), where.line()) << "the tutorial did not end";
  EXPECT_TRUE(play.heldStill()) << "the tutorial went on under a dialogue or a guide";
  waitForScene(SceneType::CreateRole, 10, where);
}

void EntryJourney::typeInto(std::string_view field, std::string_view text) {
  // A field takes its touches on its own, out of sight of the widgets' touch record.
  const engine::Node* node = find<lumo::TextField>(field);
  tap(node);
  type(text);
  closeKeyboard();
}

void EntryJourney::waitUntilPlaying() {
  waitUntil([] { return account().hasRoleCurrent(); });
  waitForScene(SceneType::Home);
  waitForAnswers();
  wait(1);
}

void EntryJourney::startAgain(const std::string& user) {
  quit();
  launch(user);
  // The terms were accepted on this device before, so no consent step follows the loading.
  waitThroughLoading();
  waitForLogin();
  tap("btnLogin");
  waitUntilPlaying();
}

bool EntryJourney::indicatorShows() { return isShown(SharedPopup<IndicatorView>::existing()); }

bool EntryJourney::archiveIsOffered() const { return std::filesystem::exists(home().path() / "main.obb"); }

}  // namespace velmora
