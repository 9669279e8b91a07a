/*
 * Drives an engine application from SDL on a desktop. launch creates the window and hooks up the
 * keyboard switch, and run then alternates between draining SDL's events and running a frame.
 * Events are translated into touches, keys, text and life cycle calls for the engine's singletons
 * and the application. Three flags carry the state between events: whether a touch is down,
 * whether the application is in the background, and whether closing was asked for.
 */
#include "devkit/host/Desktop.h"

#include <SDL.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <ranges>
#include <thread>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Memory.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Settings.h"
#include "engine/platform/Window.h"
#include "engine/text/TextInput.h"

namespace host {
namespace {

engine::Director& director() { return engine::Director::getInstance(); }

engine::EventDispatcher& events() { return director().getEventDispatcher(); }

/// The mouse is reported in the window's own units, which need not be pixels.
engine::Vec2 toWorld(int x, int y) {
  // The ratio of frame to window width converts both axes: a window 800 units wide with a frame of
  // 1600 pixels has scale 2, so the mouse at (100, 50) is pixel (200, 100). The max avoids a
  // division by zero.
  int width = 0;
  SDL_GetWindowSize(director().getWindow()->getNativeWindow(), &width, nullptr);
  const float scale = director().getFrameSize().width / static_cast<float>(std::max(width, 1));
  return director().pixelToWorld(engine::Vec2(x, y) * scale);
}

engine::Rect switchKeyboard(bool open) {
  open ? SDL_StartTextInput() : SDL_StopTextInput();
  return {};  // a physical keyboard covers nothing
}

}  // namespace

Desktop::~Desktop() {
  // TextInput is a singleton and can outlive this object, so the switch is taken back here.
  engine::TextInput::getInstance().setKeyboardSwitch({});
  engine::Settings::getInstance().flush();
}

bool Desktop::launch(const std::string& title, int width, int height, bool offscreen) {
  auto window = engine::Window::create({.title = title,
                                        .width = width,
                                        .height = height,
                                        .offscreen = offscreen,
                                        .attributes = application_.getContextAttributes()});
  if (!window) return false;
  director().setWindow(std::move(window));
  // SDL may start with text input on, so it is turned off until a text field asks for it. The
  // window and the switch are in place before onLaunched, which can then use both.
  switchKeyboard(false);
  engine::TextInput::getInstance().setKeyboardSwitch(switchKeyboard);
  return application_.onLaunched();
}

// Input comes before each frame, so a request to close ends the loop without drawing another one.
// afterFrame has to hold a callable.
void Desktop::run(const std::function<bool()>& afterFrame) {
  using Clock = std::chrono::steady_clock;
  Clock::time_point due = Clock::now();
  while (pumpInput()) {
    director().runFrame();
    if (!afterFrame()) return;

    // A late frame is not made up for.
    const std::chrono::duration<double> interval(director().getFrameInterval());
    // Counting from the last due time, not from now, keeps small oversleeps from adding up. At 20
    // ms a frame, one that takks 50 ms gets the present as its due time, so the next starts at
    // once and the pace counts from there. The interval is read anew each time, so a changed rate
    // takes effect.
    due = std::max(due + std::chrono::duration_cast<Clock::duration>(interval), Clock::now());
    std::this_thread::sleep_until(due);
  }
}

// Drains the whole queue before it answers. A lost window ends the run just as closing does, and
// having no window yet does not.
bool Desktop::pumpInput() {
  for (SDL_Event event; SDL_PollEvent(&event);) handle(event);
  const engine::Window* window = director().getWindow();
  return !closed_ && !(window && window->isLost());
}

void Desktop::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: closed_ = true; break;
    case SDL_WINDOWEVENT: handleWindow(event.window); break;
    case SDL_APP_LOWMEMORY:
      // The application lets go of its memory first, so that the call after it has something to
      // release.
      application_.onLowMemory();
      engine::releaseFreedMemory();
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: handleKey(event.key); break;
    case SDL_TEXTINPUT: engine::TextInput::getInstance().insertText(event.text.text); break;
    case SDL_MOUSEBUTTONDOWN:
      // The button is tested before the exchange, so that other buttons leave touching_ alone. A
      // second press without a release begins no second touch.
      if (event.button.button == SDL_BUTTON_LEFT && !std::exchange(touching_, true)) {
        events().touchBegan(toWorld(event.button.x, event.button.y));
      }
      break;
    case SDL_MOUSEMOTION:
      if (touching_) events().touchMoved(toWorld(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT && std::exchange(touching_, false)) {
        events().touchEnded(toWorld(event.button.x, event.button.y));
      }
      break;
    default: break;
  }
}

void Desktop::handleKey(const SDL_KeyboardEvent& key) {
  const bool down = key.state == SDL_PRESSED;
  switch (key.keysym.sym) {
    case SDLK_F1:
    case SDLK_MENU:
    case SDLK_APPLICATION:
      if (!down) events().keyReleased(engine::KeyCode::Menu);
      // A held key repeats its down event; the engine hears of the first one.
      if (down && !key.repeat) events().keyPressed(engine::KeyCode::Menu);
      break;
    case SDLK_q:
      if (down && (key.keysym.mod & KMOD_CTRL)) closed_ = true;
      break;
    case SDLK_BACKSPACE:
      // Repeats count here, so holding the key goes on deleting.
      if (down) engine::TextInput::getInstance().deleteBackward();
      break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_ESCAPE:
      if (down) engine::TextInput::getInstance().close();
      break;
    default: break;
  }
}

void Desktop::handleWindow(const SDL_WindowEvent& change) {
  if (change.event == SDL_WINDOWEVENT_MINIMIZED) setInBackground(true);
  if (change.event == SDL_WINDOWEVENT_RESTORED) setInBackground(false);
  if (change.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
    const engine::Size frame = director().getWindow()->getFrameSize();
    // The size may be reported without a change in pixels, and the application is then left alone.
    if (frame == director().getFrameSize()) return;
    director().setFrameSize(frame);
    application_.onResized();
  }
}

void Desktop::setInBackground(bool inBackground) {
  // Handles a change of state only, so that a repeated window event does not notify the
  // application twice.
  if (std::exchange(inBackground_, inBackground) == inBackground) return;
  if (!inBackground) return application_.onEnterForeground();

  // The finger is lifted before the application goes to the background. The later release of the
  // button finds touching_ false and is ignored.
  if (std::exchange(touching_, false)) events().touchCancelled();
  application_.onEnterBackground();
  // Comes after onEnterBackground, so that settings changed there are written too.
  engine::Settings::getInstance().flush();
}

std::string Desktop::browserProblem(const std::string& url, std::string_view searchPath) {
  // The desktop's opener is started from a process of its own, which tells nobody when it is missing.
  constexpr std::string_view kOpener = "xdg-open";
  // Goes through the path as a shell would, but passes over empty parts: "/usr/bin::/bin" tries
  // two folders.
  for (const auto part : std::views::split(searchPath, ':')) {
    const std::filesystem::path folder(std::string_view(part.begin(), part.end()));
    if (!folder.empty() && ::access((folder / kOpener).c_str(), X_OK) == 0) return {};
  }
  // Line by line: the desktop's message box does not wrap, and a long line would run off the screen.
  return "No web browser can be opened here: this desktop has no " + std::string(kOpener) + ".\nThe page is at " + url;
}

void Desktop::openUrl(const std::string& url) {
  if (!url.starts_with("http://") && !url.starts_with("https://")) return engine::logError("not a web address");
  const char* searchPath = std::getenv("PATH");
  // An unset PATH is treated as an empty one, because a string_view cannot be made from null.
  if (const std::string problem = browserProblem(url, searchPath ? searchPath : ""); !problem.empty()) {
    return showAlert(problem);
  }
  if (SDL_OpenURL(url.c_str()) != 0) showAlert(std::string("No web browser could be opened: ") + SDL_GetError());
}

// Needs the window that launch sets. The text goes through "%s" because an address may hold
// percent signs, as in "%20".
void Desktop::showAlert(const std::string& text) {
  engine::logWarning("%s", text.c_str());
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "VelMoRa", text.c_str(), director().getWindow()->getNativeWindow());
}

}  // namespace host
