// The desktop launcher: starts the stand-in server and runs the game in a window, playing its Java side.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "Classes/app/AppDelegate.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/view/common/popup/IndicatorView.h"
#include "devkit/host/Desktop.h"
#include "devkit/host/JavaSide.h"
#include "devkit/host/PortOwners.h"
#include "devkit/host/ServerProcess.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Files.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Window.h"
#include "engine/render/Bitmap.h"

namespace {

namespace fs = std::filesystem;

struct Options {
  std::string user = "player";
  std::string size = "1136x640";
  std::string home;
  std::string open;
  std::string scene;
  bool offscreen = false;
  // 0 sets no limit.
  int frames = 0;
  std::string shot;
  bool verbose = false;
};

/// The registered view of that name or id.
std::optional<velmora::ViewMgr::Registered> findView(const std::string& nameOrId) {
  // The first match in the order of registration wins, whether by name or by id.
  for (const velmora::ViewMgr::Registered& view : velmora::ViewMgr::listRegistered()) {
    if (view.name == nameOrId || std::to_string(view.id) == nameOrId) return view;
  }
  return std::nullopt;
}

// A check in CLI11's form: an empty text accepts the value, any other is the error shown to the
// user. It runs while the command line is parsed, so the list of views must be available before
// the game object exists.
std::string knownView(const std::string& nameOrId) {
  if (findView(nameOrId)) return {};
  std::string names;
  for (const velmora::ViewMgr::Registered& view : velmora::ViewMgr::listRegistered()) names += " " + view.name;
  return "no such scene or panel; there are" + names;
}

std::string knownScene(const std::string& name) {
  const std::optional<velmora::ViewMgr::Registered> view = findView(name);
  // A panel's name is refused here, though `knownView` accepts it: `openSceneWhenReady` casts the
  // id to a SceneType without asking what kind of view it is.
  if (view && view->isScene) return {};
  std::string names;
  for (const velmora::ViewMgr::Registered& scene : velmora::ViewMgr::listRegistered()) {
    if (scene.isScene) names += " " + scene.name;
  }
  return "no such scene; there are" + names;
}

void describe(CLI::App& app, Options& options) {
  app.add_option("--user", options.user, "The account; \"veteran\" and \"veteran2\" start with everything open")
      ->capture_default_str();
  app.add_option("--size", options.size, "Of the window")->type_name("WxH")->capture_default_str();
  app.add_option("--home", options.home, "The game's data folder; by default one for each user in build/play/");
  app.add_option("--open", options.open, "The name or id of a scene or panel to open once the town shows")
      ->check(knownView);
  app.add_option("--scene", options.scene,
                 "The name of a scene, such as a development scene, to open as soon as the tables are loaded, "
                 "without logging in")
      ->check(knownScene);
  app.add_flag("--offscreen", options.offscreen, "Run without a display");
  app.add_option("--frames", options.frames, "Quit after so many frames");
  app.add_option("--shot", options.shot, "Save the last frame as this PNG file");
  app.add_flag("--verbose", options.verbose, "Print the whole log, not only its warnings and errors");
}

void printProblemsOnly(engine::LogLevel level, std::string_view line) {
  if (level != engine::LogLevel::Info) engine::printLogLine(level, line);
}

/// Opens the view, and forgets it, once the town shows.
void openWhenHome(std::string& nameOrId) {
  using velmora::SceneType;
  velmora::ViewMgr* views = velmora::ViewMgr::getInstance();
  if (nameOrId.empty() || views->getRuningSceneType() != SceneType::Home) return;
  // The exchange empties the option itself, since `nameOrId` refers to it. Later calls then return
  // above, and the view is opened once, not again at each return to the town.
  const std::optional<velmora::ViewMgr::Registered> view = findView(std::exchange(nameOrId, {}));
  if (!view) return;
  // A frame later, when the switch to the town is through.
  engine::Director::getInstance().getScheduler().post([views, view = *view] {
    if (view.isScene) {
      views->showScene(static_cast<SceneType>(view.id));
    } else {
      views->showPanel(static_cast<velmora::PanelType>(view.id));
    }
  });
}

/// Opens the scene, and forgets it, as soon as the tables are loaded: when the login shows. It needs no server.
void openSceneWhenReady(std::string& name) {
  using velmora::SceneType;
  velmora::ViewMgr* views = velmora::ViewMgr::getInstance();
  const SceneType running = views->getRuningSceneType();
  // Home counts as well as Login, so the scene still opens if the login has already passed when
  // this looks.
  if (name.empty() || (running != SceneType::Login && running != SceneType::Home)) return;
  const std::optional<velmora::ViewMgr::Registered> view = findView(std::exchange(name, {}));
  if (!view) return;
  // Some scenes do all their work as they open, for half a minute: a frame that says so is drawn first.
  engine::Scheduler& scheduler = engine::Director::getInstance().getScheduler();
  // Takes copies of the type and the name, because `view` is gone when this runs. The scheduler is
  // held by reference, as the Director owns it.
  scheduler.post([views, &scheduler, type = static_cast<SceneType>(view->id), name = view->name] {
    velmora::IndicatorView::ShowIndicator("Opening " + name + "...");
    // Posted from inside the first task and not beside it. Two tasks posted together could run
    // back to back, and the indicator would not be drawn before the scene blocks.
    scheduler.post([views, type] {
      views->showScene(type);
      // The login was still asking for its servers; nothing waits for that now.
      velmora::IndicatorView::HideIndicator();
    });
  });
}

// False when the window could not be opened or the picture not saved. The options are a copy,
// because the loop uses them up: it empties the names and counts the frames down.
bool play(Options options, int width, int height, host::JavaSide& java) {
  velmora::AppDelegate game;
  // Declared after the game that it refers to, so it is destroyed first.
  host::Desktop desktop(game);
  if (!desktop.launch(velmora::AppDelegate::kWindowTitle, width, height, options.offscreen)) return false;
  java.reportLogin();
  desktop.run([&options] {
    openWhenHome(options.open);
    openSceneWhenReady(options.scene);
    // With 3 frames the count goes to 2, 1 and 0, and the third call ends the loop. With 0 the
    // first test holds and nothing is counted.
    return options.frames == 0 || --options.frames > 0;
  });
  // Taken while the game and the desktop still live; both are destroyed as this function returns.
  return options.shot.empty() || engine::Director::getInstance().captureFrame().savePng(options.shot);
}

// For the engine's singletons, which outlive the objects in `play`. Called once that has returned,
// with `java` still alive for anything that reaches it on the way down.
void shutDownEngine() {
  engine::HttpClient::getInstance().shutDown();
  engine::Audio::getInstance().shutDown();
  engine::Director::getInstance().reset();
  engine::Director::getInstance().setWindow(nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> shared{"--shared"};
  const std::vector<std::string> alone;
  Options options;
  CLI::App app("Plays VelMoRa against the stand-in server. The mouse is a finger, and F1 the menu key.");
  describe(app, options);
  CLI11_PARSE(app, argc, argv);
  int width = 0;
  int height = 0;
  // Both numbers must be there and above zero: `1136` alone yields one match and is refused, and
  // so is `0x640`, whose width is 0.
  if (std::sscanf(options.size.c_str(), "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
    return app.exit(CLI::ValidationError("--size", "give it as 1136x640"));
  }
  if (!options.verbose) engine::setLogSink(printProblemsOnly);

  // From the program's own place, not the working folder: `/x/build/desktop/bin/game` makes
  // `build` `/x/build/desktop` and `saves` `/x/build/play`. Builds side by side therefore share
  // one play folder and one database.
  const fs::path build = fs::canonical("/proc/self/exe").parent_path().parent_path();
  const fs::path saves = build.parent_path() / "play";
  // For the user `player` this is `home-player` below `saves`; a folder given with `--home` is
  // taken as it stands.
  const fs::path home =
      options.home.empty() ? saves / fs::path("home-" + options.user).filename() : fs::path(options.home);
  engine::Files::createTree(saves);
  engine::Files::getInstance().setPackagedRoot(build / "expansion/packaged");
  engine::Files::getInstance().setWritablePath(home);

  const fs::path database = saves / "server.db";
  std::unique_ptr<host::ServerProcess> server;
  std::string squatter;
  // Three outcomes: joined; null with `squatter` empty, when nobody answers and a shared server
  // can be started; null with `squatter` filled, when something unsuitable answers there.
  std::unique_ptr<host::JoinedServer> joined = host::JoinedServer::join(database, &squatter);
  server::control::Reply failure;
  // Where something else holds the meeting place, no copy can join this one: it plays on a server of its own.
  if (!joined) server = host::ServerProcess::start(build, database, squatter.empty() ? shared : alone, &failure);
  // Two copies launched together may both find nobody, and both start a server. The one whose
  // server fails tries once more to join the other's. After a refusal there is no second try.
  if (!joined && !server && squatter.empty()) {
    joined = host::JoinedServer::join(database, &squatter);  // another copy started one just now
  }
  if (joined) {
    std::printf(
        "Joined the server that another copy of the game started (game port %u); it stays up while any copy "
        "plays.\n",
        joined->getGamePort());
  } else if (server && !squatter.empty()) {
    // Here `squatter` dates from the first attempt, since the second is made only when there is no
    // server. A shared server that started normally prints nothing.
    std::printf("%s: this copy plays on a server of its own, which no other copy can join.\n", squatter.c_str());
  } else if (!server) {
    // The failed server's reply names the ports that it wanted. If it sent none, both are 0 and
    // this text is empty.
    const std::string taken = host::explainTakenPorts(failure.game_port(), failure.http_port());
    std::fprintf(stderr, "The game's server could not start%s%s.\n%s", failure.has_error() ? ": " : "",
                 failure.error().c_str(), taken.c_str());
    return 1;
  }
  // Output to a file or pipe is buffered; without this the message might appear only after the
  // game has ended.
  std::fflush(stdout);

  host::JavaSide java(options.user, {host::Desktop::openUrl, host::Desktop::showAlert});
  // Must precede `play`, which launches the game: the paths have to be known by then.
  java.offerExpansion(build / "expansion/main.obb", home);
  const bool played = play(options, width, height, java);
  shutDownEngine();
  // Not left to the destructor, whose `stop` would wait for as long as other copies play on the
  // server. A joined server needs no call: its place is given up when `joined` goes at the end of
  // `main`.
  if (server) server->leave();
  return played ? 0 : 1;
}
