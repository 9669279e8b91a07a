#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Application.h"

union SDL_Event;
struct SDL_KeyboardEvent;
struct SDL_WindowEvent;

namespace host {

/// Runs an application in a desktop window, or offscreen, as a phone would run it.
///
/// The left mouse button is a finger, F1 (or the keyboard's own menu key) is the menu key, Enter and Escape close the
/// keyboard, Ctrl+Q quits, and minimising the window sends the application to the background. The window may be
/// resized: the application hears of it and fits its design to the new size.
class Desktop {
 public:
  explicit Desktop(engine::Application& application) : application_(application) {}
  ~Desktop();

  /// Opens the window and launches the application. False, with the reason in the log, when either fails.
  bool launch(const std::string& title, int width, int height, bool offscreen);
  /// Runs frames at the application's pace until the window is closed or `afterFrame` answers false.
  void run(const std::function<bool()>& afterFrame);
  /// Passes on the input that has arrived. False once the window has been closed.
  bool pumpInput();

  /// Hands a web address to the desktop's browser; no shell sees it. When no browser can be opened, an alert says
  /// so, with the address.
  static void openUrl(const std::string& url);
  /// Why a web address cannot be handed to a browser from a desktop with that search path; empty when it can.
  static std::string browserProblem(const std::string& url, std::string_view searchPath);
  static void showAlert(const std::string& text);

 private:
  void handle(const SDL_Event& event);
  void handleKey(const SDL_KeyboardEvent& key);
  void handleWindow(const SDL_WindowEvent& change);
  void setInBackground(bool inBackground);

  engine::Application& application_;
  bool inBackground_ = false;
  bool touching_ = false;
  bool closed_ = false;
};

}  // namespace host
