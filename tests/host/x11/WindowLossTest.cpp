#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "engine/platform/Window.h"

// Last, since Xlib's macros (None, Bool, Status) would clash with names in the headers above.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace {

/// An X server of the test's own, on the first display number free.
class PrivateDisplay {
 public:
  PrivateDisplay() {
    int ready[2];
    if (pipe(ready) != 0) return;
    server_ = fork();
    if (server_ == 0) {
      close(ready[0]);
      prctl(PR_SET_PDEATHSIG, SIGTERM);  // a test that dies takes its server with it
      const std::string fd = std::to_string(ready[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "320x240x24", nullptr);
      _exit(127);
    }
    close(ready[1]);
    // The server writes its display number once it accepts clients, and nothing when it cannot start.
    std::string number;
    for (char c; read(ready[0], &c, 1) == 1 && c != '\n';) number += c;
    close(ready[0]);
    if (!number.empty()) name_ = ":" + number;
  }
  ~PrivateDisplay() {
    if (server_ <= 0) return;
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
  }
  PrivateDisplay(const PrivateDisplay&) = delete;
  PrivateDisplay& operator=(const PrivateDisplay&) = delete;

  const std::string& name() const { return name_; }

 private:
  pid_t server_ = -1;
  std::string name_;
};

// A window manager or a kill tool may destroy the window without a close request. Xlib's default answer to the
// requests that then fail ends the process at once, with whatever was unsaved.
TEST(WindowLoss, DestroyedFromOutsideIsReportedAndTheProcessLives) {
  // A test run before it in this process may have left its video driver up; this one needs the X11 driver afresh.
  while (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  const PrivateDisplay display;
  ASSERT_FALSE(display.name().empty()) << "no X server could start: ./dev installs the package xvfb";
  setenv("DISPLAY", display.name().c_str(), 1);
  unsetenv("SDL_VIDEODRIVER");
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);  // an offscreen window made before it asks for that driver by a hint

  auto window = engine::Window::create({.title = "lost", .width = 64, .height = 48});
  ASSERT_TRUE(window);
  ASSERT_FALSE(window->isLost());
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  ASSERT_TRUE(SDL_GetWindowWMInfo(window->getNativeWindow(), &info));
  ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);

  Display* other = XOpenDisplay(display.name().c_str());
  ASSERT_NE(other, nullptr);
  XDestroyWindow(other, info.info.x11.window);
  XSync(other, False);
  XCloseDisplay(other);

  // The game goes on drawing and reading input until it hears of the loss.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!window->isLost() && std::chrono::steady_clock::now() < until) {
    SDL_PumpEvents();
    window->present();
  }
  EXPECT_TRUE(window->isLost());
  window->present();
  SDL_PumpEvents();
  window.reset();  // its destruction sends requests about the lost window too
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
