#include "engine/platform/Window.h"

#include <SDL.h>

#include <string_view>

#include "engine/base/Log.h"
#include "engine/render/GlName.h"

namespace engine {
namespace {

constexpr const char* kOffscreenDriver = "offscreen";

/// Video stays up, and the GL driver loaded, until the process ends: a driver that is unloaded leaks its tables.
bool startVideo(bool offscreen) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  if (offscreen) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, kOffscreenDriver, SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // nobody may be polling for the quit event that a signal becomes
  }
  return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

/// Without a display SDL settles for its offscreen driver, and the player would wait for a window for ever.
bool fellBackToOffscreen() {
  return !SDL_GetHint(SDL_HINT_VIDEODRIVER) && std::string_view(SDL_GetCurrentVideoDriver()) == kOffscreenDriver;
}

void requestContext(const ContextAttributes& attributes) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attributes.red);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attributes.green);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attributes.blue);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attributes.alpha);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attributes.depth);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attributes.stencil);
}

std::nullptr_t fail(const char* reason) {
  logError("cannot open a window: %s", reason);
  return nullptr;
}

}  // namespace

std::unique_ptr<Window> Window::create(const Options& options) {
  if (GlName::hasContext()) return fail("one is open already");
  if (!startVideo(options.offscreen)) return fail(SDL_GetError());
  if (fellBackToOffscreen()) return fail("there is no display");
  requestContext(options.attributes);
  if (SDL_GL_LoadLibrary(nullptr) != 0) return fail(SDL_GetError());

  std::unique_ptr<Window> window(new Window);
  window->window_ =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                       options.height, SDL_WINDOW_OPENGL | (options.offscreen ? 0 : SDL_WINDOW_RESIZABLE));
  if (!window->window_) return fail(SDL_GetError());
  window->context_ = SDL_GL_CreateContext(window->window_);
  if (!window->context_) return fail(SDL_GetError());
  GlName::contextCreated();
  return window;
}

Window::~Window() {
  if (context_) {
    GlName::contextDestroyed();
    SDL_GL_DeleteContext(context_);
  }
  if (window_) SDL_DestroyWindow(window_);
}

void Window::setTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

Size Window::getFrameSize() const {
  int width = 0;
  int height = 0;
  SDL_GL_GetDrawableSize(window_, &width, &height);
  return {width, height};
}

void Window::present() { SDL_GL_SwapWindow(window_); }

}  // namespace engine
