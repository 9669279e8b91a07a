#include "engine/platform/Window.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_syswm.h>

#include <string_view>

#include "engine/base/Log.h"
#include "engine/render/Bitmap.h"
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

#ifdef SDL_VIDEO_DRIVER_X11
/// An X window can be destroyed by another client (a window manager, a kill tool), and the program hears of it only
/// afterwards: the requests already on their way fail with BadWindow, and Xlib's default answer to any failed request
/// is to end the process there and then. Failures that concern the lost window are expected and only mark it lost, as
/// does the notice of its destruction; any other failure keeps the default answer.
namespace x11 {

Display* connection = nullptr;
::Window watched = 0;
bool* lost = nullptr;
XErrorHandler previous = nullptr;
/// GLX's own error for a drawable that is no more, which a swap meets; none when the display has no GLX.
int glxBadDrawable = -1;

int onError(Display* display, XErrorEvent* error) {
  const bool gone =
      error->error_code == BadWindow || error->error_code == BadDrawable || error->error_code == glxBadDrawable;
  if (gone && watched != 0 && error->resourceid == watched) {
    if (lost) *lost = true;
    return 0;
  }
  return previous ? previous(display, error) : 0;
}

int onEvent(void*, SDL_Event* event) {
  if (event->type != SDL_SYSWMEVENT || event->syswm.msg->subsystem != SDL_SYSWM_X11) return 1;
  const XEvent& raw = event->syswm.msg->msg.x11.event;
  if (raw.type == DestroyNotify && watched != 0 && raw.xdestroywindow.window == watched && lost) *lost = true;
  return 1;
}

/// Done for every window, since a video driver that shuts down puts back the default answer and drops its watches.
void watch(SDL_Window* window, bool* flag) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  connection = info.info.x11.display;
  watched = info.info.x11.window;
  lost = flag;

  constexpr int kGlxBadDrawable = 2;  // its number among GLX's errors
  int opcode = 0;
  int firstEvent = 0;
  int firstError = 0;
  glxBadDrawable =
      XQueryExtension(connection, "GLX", &opcode, &firstEvent, &firstError) ? firstError + kGlxBadDrawable : -1;
  if (const XErrorHandler before = XSetErrorHandler(onError); before != onError) previous = before;
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  SDL_DelEventWatch(onEvent, nullptr);
  SDL_AddEventWatch(onEvent, nullptr);
}

/// After the window's destruction: the failures of the requests that destroyed a lost window come in while the answer
/// above still holds.
void forget(bool wasLost) {
  if (wasLost && connection) XSync(connection, False);
  connection = nullptr;
  watched = 0;
  lost = nullptr;
}

}  // namespace x11
#endif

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
  // Asked once for each context, as the loaders that decode on other threads must not touch GL.
  GLint largestTexture = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largestTexture);
  Bitmap::setRendererLargestSide(largestTexture);
#ifdef SDL_VIDEO_DRIVER_X11
  x11::watch(window->window_, &window->lost_);
#endif
  return window;
}

Window::~Window() {
  if (context_) {
    GlName::contextDestroyed();
    SDL_GL_DeleteContext(context_);
  }
  if (window_) SDL_DestroyWindow(window_);
#ifdef SDL_VIDEO_DRIVER_X11
  x11::forget(lost_);
#endif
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
