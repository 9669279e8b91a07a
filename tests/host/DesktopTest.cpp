/*
 * Drives a desktop host with hand-made SDL events and checks what reaches the application and when
 * the host asks to end. The two event tests launch a 400 by 200 window, fill SDL's queue and let
 * pumpInput turn it into touches, keys and application callbacks, which Recorder writes into one
 * list in order of arrival. pumpInput answers false once a quit is in the queue. The last test
 * opens no window and checks only the text told when a web address cannot be opened.
 */
#include "devkit/host/Desktop.h"

#include <SDL.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ranges>

#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Window.h"
#include "tests/support/Stage.h"

namespace {

using namespace engine;

/// Writes down what reaches it, in a world half as large as the window.
struct Recorder : Application {
  std::vector<std::string> seen;

  bool onLaunched() override {
    Director::getInstance().setDesignSize({200, 100});
    // The outer lambda runs once for a phase, the inner one at each touch. The inner one keeps
    // only the pointer to the phase, which holds because string literals last as long as the
    // program.
    const auto record = [this](const char* phase) {
      return [this, phase](Touch* touch, Event*) {
        const Vec2 at = touch->getLocation();
        // The phase becomes a std::string because PrintToString writes a bare char pointer with
        // its address, which differs between runs.
        seen.push_back(testing::PrintToString(std::tuple(std::string(phase), std::lround(at.x), std::lround(at.y))));
        return true;
      };
    };
    auto* touches = TouchListener::create();
    touches->onBegan = record("began");
    touches->onMoved = record("moved");
    touches->onEnded = record("ended");
    touches->onCancelled = record("cancelled");
    auto* keys = KeyListener::create();
    keys->onPressed = [this](KeyCode key, Event*) { seen.push_back("key " + std::to_string(static_cast<int>(key))); };
    Director::getInstance().getEventDispatcher().addListener(touches, 1);
    Director::getInstance().getEventDispatcher().addListener(keys, 1);
    return true;
  }
  void onEnterBackground() override { seen.emplace_back("background"); }
  void onEnterForeground() override { seen.emplace_back("foreground"); }
};

SDL_Event button(Uint32 type, int x, int y, Uint8 which = SDL_BUTTON_LEFT) {
  return {.button = {.type = type, .button = which, .x = x, .y = y}};
}
SDL_Event motion(int x, int y) { return {.motion = {.type = SDL_MOUSEMOTION, .x = x, .y = y}}; }
// The sizes in data1 and data2 stay zero, so a test of resizing must change the window itself.
SDL_Event window(Uint8 change) { return {.window = {.type = SDL_WINDOWEVENT, .event = change}}; }

TEST(Desktop, TheMouseIsAFingerAndMinimisingIsTheBackground) {
  test::Stage stage;
  Recorder application;
  host::Desktop desktop(application);
  ASSERT_TRUE(desktop.launch("test", 400, 200, true));

  // Motion with no button down, the right button and a restore with no minimise before it leave no
  // entry. Window pixels are halved and y is turned upwards: (40, 20) becomes (20, 100 - 10) =
  // (20, 90), and (0, 200) becomes (0, 0). Minimising cancels the held touch before the background
  // is told, so the later release adds nothing.
  for (SDL_Event event :
       {motion(1, 1), button(SDL_MOUSEBUTTONDOWN, 2, 2, SDL_BUTTON_RIGHT), button(SDL_MOUSEBUTTONDOWN, 40, 20),
        motion(60, 20), button(SDL_MOUSEBUTTONUP, 60, 20), window(SDL_WINDOWEVENT_RESTORED),
        SDL_Event{.key = {.type = SDL_KEYDOWN, .state = SDL_PRESSED, .keysym = {.sym = SDLK_F1}}},
        button(SDL_MOUSEBUTTONDOWN, 0, 200), window(SDL_WINDOWEVENT_MINIMIZED), button(SDL_MOUSEBUTTONUP, 0, 200),
        window(SDL_WINDOWEVENT_RESTORED), SDL_Event{SDL_QUIT}}) {
    SDL_PushEvent(&event);
  }
  EXPECT_FALSE(desktop.pumpInput());
  EXPECT_THAT(application.seen,
              testing::ElementsAre(R"(("began", 20, 90))", R"(("moved", 30, 90))", R"(("ended", 30, 90))", "key 18",
                                   R"(("began", 0, 0))", R"(("cancelled", 0, 0))", "background", "foreground"));
}

TEST(Desktop, CtrlQQuitsAndAResizedWindowShowsTheWholeDesign) {
  test::Stage stage;
  Recorder application;
  host::Desktop desktop(application);
  ASSERT_TRUE(desktop.launch("test", 400, 200, true));

  SDL_Event plainQ{.key = {.type = SDL_KEYDOWN, .state = SDL_PRESSED, .keysym = {.sym = SDLK_q}}};
  SDL_PushEvent(&plainQ);
  EXPECT_TRUE(desktop.pumpInput()) << "a q that is typed quits nothing";

  SDL_SetWindowSize(Director::getInstance().getWindow()->getNativeWindow(), 400, 400);
  SDL_Event resized = window(SDL_WINDOWEVENT_SIZE_CHANGED);
  SDL_PushEvent(&resized);
  EXPECT_TRUE(desktop.pumpInput());
  EXPECT_EQ(Director::getInstance().getFrameSize(), Size(400, 400));
  EXPECT_EQ(Director::getInstance().getWinSize(), Size(200, 100));
  // The width would allow 400 / 200 = 2 and the height 400 / 100 = 4; only at the smaller factor
  // do both sides fit.
  EXPECT_FLOAT_EQ(Director::getInstance().getPixelsPerPoint(), 2) << "the whole design shows in the taller window";

  SDL_Event quit{.key = {.type = SDL_KEYDOWN, .state = SDL_PRESSED, .keysym = {.sym = SDLK_q, .mod = KMOD_LCTRL}}};
  SDL_PushEvent(&quit);
  EXPECT_FALSE(desktop.pumpInput());
}

// A desktop without the opener of web addresses, as a bare machine is, says so with the address, where it once did
// nothing that could be seen.
TEST(Desktop, AWebAddressWithNoBrowserToOpenItSaysWhy) {
  const std::filesystem::path root = std::filesystem::temp_directory_path() / ("desktop-" + std::to_string(getpid()));
  std::filesystem::create_directories(root / "with");
  std::filesystem::create_directories(root / "without");
  { std::ofstream(root / "with/xdg-open") << "#!/bin/sh\n"; }
  // ofstream makes files without execute permission, which a program found along a search path
  // needs.
  std::filesystem::permissions(root / "with/xdg-open", std::filesystem::perms::owner_all);
  const std::string page = "http://127.0.0.1:1/transform.php?path=3";

  // The opener is only in the second folder, so the search must go on past the first.
  EXPECT_EQ(host::Desktop::browserProblem(page, (root / "without").string() + ":" + (root / "with").string()), "");
  const std::string problem = host::Desktop::browserProblem(page, (root / "without").string());
  EXPECT_THAT(problem, testing::HasSubstr("No web browser"));
  EXPECT_THAT(problem, testing::HasSubstr(page));
  // The desktop's message box does not wrap its text.
  for (const auto line : std::views::split(problem, '\n')) EXPECT_LE(std::ranges::distance(line), 72);
  EXPECT_NE(host::Desktop::browserProblem(page, ""), "");
  std::filesystem::remove_all(root);
}

}  // namespace
