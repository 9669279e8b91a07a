#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Classes/app/AppDelegate.h"
#include "Classes/app/ViewMgr.h"
#include "devkit/host/JavaSide.h"
#include "lumo/widget/Widget.h"

namespace lumo {
class Label;
}
#include "tests/support/Edges.h"
#include "tests/support/Stage.h"

namespace test {

/// The real game on a `Stage`, with the stand-in Java side and no server, handled as a player would: by what shows.
///
/// Widgets are named by id, or by a path of ids ("box_left/btn_ok"). Only those that show are found, the topmost first.
class Game : public Stage {
 public:
  using Stage::hold;
  using Stage::tap;

  explicit Game(engine::Size pixels = defaultSize());
  ~Game() override;

  /// Starts the app as a phone would, up to the first splash picture, and has the SDK layer report the user.
  /// With `firstStart`, only the packaged files are there and the expansion archive is on offer.
  void launch(const std::string& user = "veteran", bool firstStart = false);
  /// Starts the app with its tables loaded and a plain scene showing: for tests of single panels and widgets.
  void launchBare(const std::string& user = "veteran");
  /// Ends the app. The home folder stays for the next launch.
  void quit();

  engine::Application& app() { return *app_; }
  /// Also tells the app, as the desktop does.
  void resize(engine::Size pixels) override;
  host::JavaSide& java() { return *java_; }
  /// What the game has handed to the operating system.
  std::vector<std::string> openedUrls;
  std::vector<std::string> nativeAlerts;

  // Screens

  static velmora::ViewMgr& views() { return *velmora::ViewMgr::getInstance(); }
  /// Opens it as another screen would, and waits for its entrance.
  velmora::ViewPanel* open(velmora::PanelType type, const engine::Value& argument = {});
  bool isOpen(velmora::PanelType type) const { return views().getPanel(type) != nullptr; }
  /// Switches to the registered scene of that name, as `./dev play --scene NAME` does, and lets a frame pass.
  velmora::ViewScene* openScene(std::string_view name, Where where = Where::current());
  bool waitForScene(velmora::SceneType type, float seconds = 10, Where where = Where::current());
  /// Steps until the screen holds still: no request waits for its answer, and no panel is entering or leaving (a toast
  /// comes and goes on its own). For what a player waits for after a touch, in place of a fixed time.
  bool settle(float seconds = 10, Where where = Where::current());
  /// Also waits for its entrance.
  bool waitForPanel(velmora::PanelType type, float seconds = 10, Where where = Where::current());

  // What shows

  /// Null when none shows. `root` narrows the search: to a panel or a cell, say.
  template <class T = lumo::Widget>
  T* find(std::string_view path, const engine::Node* root = nullptr) {
    const std::vector<lumo::Widget*> all = findAll(path, root);
    return all.empty() ? nullptr : dynamic_cast<T*>(all.front());
  }
  std::vector<lumo::Widget*> findAll(std::string_view path, const engine::Node* root = nullptr);
  /// Every node of that class that shows, in reading order: from the top row down, and from left to right.
  template <class T>
  std::vector<T*> findEvery(const engine::Node* root = nullptr) {
    std::vector<T*> found;
    for (engine::Node* node : inReadingOrder(root)) {
      if (auto* match = dynamic_cast<T*>(node)) found.push_back(match);
    }
    return found;
  }
  bool shows(std::string_view path) { return find(path) != nullptr; }
  /// The text of a label, field or button, or the mark-up of a rich label. Fails the test when it does not show.
  std::string text(std::string_view path, const engine::Node* root = nullptr, Where where = Where::current());
  /// The topmost widget whose text contains this one, or null.
  lumo::Widget* findText(std::string_view part, const engine::Node* root = nullptr);
  bool showsText(std::string_view part) { return findText(part) != nullptr; }
  bool waitFor(std::string_view path, float seconds = 10, Where where = Where::current());
  bool waitForText(std::string_view part, float seconds = 10, Where where = Where::current());
  /// The ids and texts that show, for finding out why a test fails.
  std::string describe();

  // Where things are drawn

  /// What of a node shows through the lists that hold it, in the window; empty where nothing does.
  static engine::Rect shownPart(const engine::Node& node);
  /// Where a label's lines lie in the world: of a text box of a fixed size, only the part that its text takes.
  static engine::Rect textBox(const lumo::Label& label);
  /// Whether two boxes overlap by more than `graze` both ways. A negative graze asks for that much room between them.
  static bool meets(const engine::Rect& a, const engine::Rect& b, float graze);

  // Touches. These fail when the widget does not show, is off the screen, or takes touches but is covered.

  void tap(std::string_view path, Where where = Where::current()) { hold(path, 0, where); }
  void hold(std::string_view path, float seconds, Where where = Where::current());
  void tapText(std::string_view part, Where where = Where::current());
  /// Taps the widget as `tap` does, but one that takes touches and is covered fails nothing: it says who took the
  /// touch instead. Empty when the widget got the touch, or takes none.
  std::string tapSaying(const lumo::Widget& widget, Where where = Where::current());
  /// Drags from the widget's centre.
  void swipe(std::string_view path, engine::Vec2 distance, float seconds = 0.3f, Where where = Where::current());
  /// Whether the frames are looked at for bare edges (`EdgeWatch`), as they are unless a test says otherwise.
  void watchEdges(bool watching) { edges_.setWatching(watching); }

 private:
  /// From the front of the picture to its back.
  std::vector<engine::Node*> shownNodes(const engine::Node* root);
  std::vector<engine::Node*> inReadingOrder(const engine::Node* root);
  bool expectFound(const lumo::Widget* widget, std::string_view name, Where where);
  /// `settle`, or with `withAnswers` false only until no panel enters or leaves.
  bool holdStill(bool withAnswers, float seconds, Where where);

  std::unique_ptr<host::JavaSide> java_;
  std::unique_ptr<velmora::AppDelegate> app_;
  EdgeWatch edges_;
};

}  // namespace test
