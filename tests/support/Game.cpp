/*
 * Runs the game's app on a stage within a gtest process and drives it by what shows: searches walk
 * the visible nodes from the front, and touches go to the centre of the widget found. `launch`
 * sets up the Java side and the packaged files before it makes the app, and `quit` ends the app
 * before the Java side, so one launch may follow another. The waits step frames until a condition
 * holds or the time is up. Failed searches and touches are reported at the caller's `where`, not
 * at a line in here.
 */
#include "tests/support/Game.h"

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "Classes/app/BundleMgr.h"
#include "Classes/app/armature/ArmatureLoader.h"
#include "Classes/app/guide/NewbieMgr.h"
#include "Classes/comm/SocketComm.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/view/common/ViewPanel.h"
#include "Classes/view/common/ViewScene.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/widget/rich/RichLabel.h"
#include "engine/base/Handle.h"
#include "engine/core/Services.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "engine/text/Label.h"
#include "lumo/widget/Label.h"
#include "lumo/widget/ScrollView.h"
#include "lumo/widget/TextField.h"

namespace test {
namespace {

using engine::Node;
using lumo::Widget;

/// The text of a widget that has one of its own.
const std::string* ownText(const Node* node) {
  if (const auto* label = dynamic_cast<const lumo::Label*>(node)) return &label->getString();
  if (const auto* field = dynamic_cast<const lumo::TextField*>(node)) return &field->getString();
  if (const auto* rich = dynamic_cast<const velmora::RichLabel*>(node)) return &rich->getText();
  return nullptr;
}

/// Parents come before their children, and siblings in front before those behind.
void collectShown(Node& node, std::vector<Node*>& nodes) {
  // A hidden node takes all that lies beneath it out of the search, visible children included.
  if (!node.isVisible()) return;
  nodes.push_back(&node);
  // The children are gathered first because they are walked in reverse, which puts the one in
  // front ahead of its siblings.
  std::vector<Node*> children;
  node.forEachChild([&children](Node* child) { children.push_back(child); });
  std::for_each(children.rbegin(), children.rend(), [&nodes](Node* child) { collectShown(*child, nodes); });
}

std::string kindOf(const Node& node) {
  const char* mangled = typeid(node).name();
  // The demangled name is allocated with malloc, hence `free` as the deleter. When demangling
  // fails the pointer is null and the mangled name serves.
  const std::unique_ptr<char, decltype(&std::free)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, nullptr),
                                                          &std::free);
  return plain ? plain.get() : mangled;
}

/// A node as a failure names it: its kind, its id, and the panel or scene that holds it.
std::string nameOf(const Node* node) {
  if (!node) return "a listener of no node";
  std::string name = kindOf(*node);
  if (const auto* widget = dynamic_cast<const Widget*>(node); widget && !widget->getId().empty())
    name += " \"" + widget->getId() + '"';
  // Climbs to the nearest panel or scene and stops there; a node held by neither goes by its own
  // name alone.
  for (const Node* holder = node->getParent(); holder; holder = holder->getParent()) {
    if (dynamic_cast<const velmora::ViewPanel*>(holder) || dynamic_cast<const velmora::ViewScene*>(holder))
      return name + " in " + kindOf(*holder);
  }
  return name;
}

/// Who took the touch that is down, for a widget that did not get it.
std::string takersOfTheTouch() {
  std::string takers;
  for (const engine::TouchListener* listener : engine::eventDispatcher().claimantsOf()) {
    takers += (takers.empty() ? "" : ", ") + nameOf(listener->getNode());
  }
  return takers.empty() ? "nothing took the touch" : "the touch went to " + takers;
}

}  // namespace

Game::Game(engine::Size pixels) : Stage(pixels) {
  // Waiting for the armature loader's workers before each frame keeps what a frame shows from
  // depending on how fast those threads run.
  beforeEachFrame([] {
    if (auto* loader = velmora::ArmatureLoader::existing()) loader->waitForWorkers();
  });
  // Every frame that the game draws reaches the window's edges, at any shape.
  afterEachFrame([this] {
    if (app_) edges_.look(*this);
  });
}

// Ends the app here, while the members and the stage beneath that `quit` uses still exist.
Game::~Game() { quit(); }

void Game::launch(const std::string& user, bool firstStart) {
  // Ends any app that still runs, so a test may launch again without calling `quit` itself.
  quit();
  edges_.newGame();
  java_ = std::make_unique<host::JavaSide>(
      user, host::JavaSide::Outside{[this](const std::string& url) { openedUrls.push_back(url); },
                                    [this](const std::string& text) { nativeAlerts.push_back(text); }});
  // The file root and the expansion on offer are settled before the app is made, since it looks
  // for its files as it starts.
  engine::Files::getInstance().setPackagedRoot(firstStart ? buildFolder() / "expansion/packaged" : assetFolder());
  if (firstStart) java_->offerExpansion(buildFolder() / "expansion/main.obb", home().path());

  app_ = std::make_unique<velmora::AppDelegate>(velmora::AppDelegate::Display::None);
  EXPECT_TRUE(app_->onLaunched());
  java_->reportLogin();
}

void Game::resize(engine::Size pixels) {
  // The stage takes its new size first, so that the app finds it in place when told. With no app
  // running, the stage alone changes.
  Stage::resize(pixels);
  if (app_) app_->onResized();
}

void Game::launchBare(const std::string& user) {
  launch(user);
  velmora::CfgMgr::getInstance()->parse();
  views().showScene(engine::make<velmora::ViewScene>());
  step();
}

void Game::quit() {
  // Does nothing without an app, so a test, `launch` and the destructor may each call it in turn.
  if (!app_) return;
  // Settings are written out while the app still stands, so that the next launch can read them
  // from the home folder.
  engine::Settings::getInstance().flush();
  app_.reset();
  // What the app leaves to the end of the process.
  velmora::NewbieMgr::destroy();
  velmora::BundleMgr::destroy();
  // The engine restarts before the count is taken, so that references held by its objects are
  // given back first. The Java side must outlive the check, as it owns the machine that counts.
  restartEngine();
  EXPECT_EQ(java_->getMachine().getReferenceCount(), 0u) << "JNI references were left";
  java_.reset();
}

velmora::ViewPanel* Game::open(velmora::PanelType type, const engine::Value& argument) {
  EXPECT_TRUE(views().showPanel(type, argument)) << "panel " << static_cast<int>(type) << " did not open";
  // Waits for entrances but not for answers: there need be no server to reply to a request that
  // the panel sends as it opens.
  holdStill(false, 10, Where::current());
  return views().getPanel(type);
}

velmora::ViewScene* Game::openScene(std::string_view name, Where where) {
  // Panels and scenes are looked up in the same register, so `isScene` must hold before the id may
  // be read as a `SceneType`.
  const velmora::ViewMgr::Registered* view = views().findRegistered(name);
  if (!view || !view->isScene) {
    ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << "no scene is registered as " << name;
    return nullptr;
  }
  velmora::ViewScene* scene = views().showScene(static_cast<velmora::SceneType>(view->id));
  EXPECT_TRUE(scene) << "scene " << name << " did not open";
  step();
  return scene;
}

bool Game::settle(float seconds, Where where) { return holdStill(true, seconds, where); }

bool Game::holdStill(bool withAnswers, float seconds, Where where) {
  // True when no panel but a toast is entering or leaving and, if answers matter, no request is
  // waiting. Before a `SocketComm` exists there are no requests to wait for.
  const auto still = [withAnswers] {
    const velmora::SocketComm* comm = velmora::SocketComm::existing();
    if (withAnswers && comm && !comm->getWaitingRequests().empty()) return false;
    return std::ranges::none_of(velmora::ViewPanel::getPanels(), [](const velmora::ViewPanel* panel) {
      return panel->isInTransition() && !dynamic_cast<const velmora::ToastView*>(panel);
    });
  };
  // What an answer or an entrance sets off in its last frame shows in the next.
  if (!waitUntil(still, seconds, where)) return false;
  // The extra frame lets a panel opened by the last answer begin its entrance; the second wait
  // then sees it through. Each of the two waits has the full `seconds` to itself.
  step();
  return waitUntil(still, seconds, where);
}

bool Game::waitForScene(velmora::SceneType type, float seconds, Where where) {
  // The result is taken before the extra step, so it tells whether the scene was reached in time,
  // even if that frame changes the scene again.
  const bool reached = waitUntil([type] { return views().getRuningSceneType() == type; }, seconds, where);
  step();
  return reached;
}

bool Game::waitForPanel(velmora::PanelType type, float seconds, Where where) {
  const bool opened = waitUntil([&] { return isOpen(type); }, seconds, where);
  // Whether the panel opened decides the result; an entrance that outlasts this wait does not turn
  // it false.
  holdStill(false, seconds, where);
  return opened;
}

std::vector<Node*> Game::shownNodes(const Node* root) {
  std::vector<Node*> nodes;
  collectShown(root ? const_cast<Node&>(*root) : scene(), nodes);
  return nodes;
}

std::vector<Node*> Game::inReadingOrder(const Node* root) {
  std::vector<Node*> nodes = shownNodes(root);
  // Higher centres come first, and y is rounded so that a fraction of a point does not split a
  // row. Centres (50, 100.3), (20, 99.8) and (10, 140) have the row keys -100, -100 and -140, so
  // the third comes first, then the second, then the first. Being stable, the sort leaves nodes
  // with equal keys front first.
  std::ranges::stable_sort(nodes, {}, [](const Node* node) {
    const engine::Vec2 centre = centreOf(*node);
    return std::pair(-std::round(centre.y), centre.x);
  });
  return nodes;
}

std::vector<Widget*> Game::findAll(std::string_view path, const Node* root) {
  const size_t slash = path.find('/');
  std::vector<Widget*> found;
  for (Node* node : shownNodes(root)) {
    auto* widget = dynamic_cast<Widget*>(node);
    // Without a slash, `substr(0, npos)` is the whole path, so the last id is compared by the same
    // line as the others.
    if (!widget || widget->getId() != path.substr(0, slash)) continue;
    if (slash == std::string_view::npos) {
      found.push_back(widget);
    } else {
      // The rest of the path is searched within each match at any depth: `box_left/btn_ok` also
      // finds a button that lies several nodes below the box.
      std::ranges::copy(findAll(path.substr(slash + 1), widget), std::back_inserter(found));
    }
  }
  return found;
}

std::string Game::text(std::string_view path, const Node* root, Where where) {
  const Widget* widget = find(path, root);
  if (!expectFound(widget, path, where)) return {};
  // Takes the first text from the widget inward, so a button gives the text of the label inside
  // it. A widget that shows but holds no text gives an empty string and fails nothing.
  for (const Node* node : shownNodes(widget)) {
    if (const std::string* text = ownText(node)) return *text;
  }
  return {};
}

Widget* Game::findText(std::string_view part, const Node* root) {
  for (Node* node : shownNodes(root)) {
    const std::string* text = ownText(node);
    // The cast is unchecked and relies on each type that `ownText` knows being a `Widget`. Keep to
    // that when adding a type there.
    if (text && text->find(part) != std::string::npos) return static_cast<Widget*>(node);
  }
  return nullptr;
}

bool Game::waitFor(std::string_view path, float seconds, Where where) {
  // Once the time is up, `expectFound` with null records what shows instead and returns false, so
  // the result stays false.
  return waitUntil([&] { return shows(path); }, seconds, where) || expectFound(nullptr, path, where);
}

bool Game::waitForText(std::string_view part, float seconds, Where where) {
  return waitUntil([&] { return showsText(part); }, seconds, where) || expectFound(nullptr, part, where);
}

std::string Game::describe() {
  std::string description;
  for (const Node* node : shownNodes(nullptr)) {
    const auto* widget = dynamic_cast<const Widget*>(node);
    const std::string* text = ownText(node);
    // Widgets with neither id nor text are left out. The front comes first, so a listing cut short
    // keeps what lies topmost.
    if (widget && (text || !widget->getId().empty()))
      description += widget->getId() + (text ? '"' + *text + "\" " : " ");
  }
  return description;
}

engine::Rect Game::shownPart(const engine::Node& node) {
  engine::Rect part = worldBox(node);
  // Cuts the part down to its overlap with the window: x from 10 to 60 against a window from 40 to
  // 100 leaves 40 to 60. Boxes that merely touch leave nothing.
  const auto clip = [&part](const engine::Rect& window) {
    const float x = std::max(part.getMinX(), window.getMinX());
    const float y = std::max(part.getMinY(), window.getMinY());
    const float w = std::min(part.getMaxX(), window.getMaxX()) - x;
    const float h = std::min(part.getMaxY(), window.getMaxY()) - y;
    part = w > 0 && h > 0 ? engine::Rect(engine::Vec2{x, y}, engine::Size{w, h}) : engine::Rect();
  };
  // Starts at the parent, so a list is not clipped by its own view, though it is by any list
  // around it.
  for (const engine::Node* at = node.getParent(); at; at = at->getParent()) {
    if (const auto* list = dynamic_cast<const lumo::ScrollView*>(at)) clip(list->getViewRect());
  }
  clip(engine::director().getVisibleRect());
  return part;
}

engine::Rect Game::textBox(const lumo::Label& label) {
  const engine::Label* inner = label.getInnerLabel();
  if (!inner) return worldBox(label);
  const engine::Size box = inner->getContentSize();
  engine::Size text = box;
  if (const engine::Size fixed = inner->getDimensions(); fixed.width > 0 || fixed.height > 0) {
    // The same text in the same font without a box is as large as the text.
    using Kind = engine::Label::Kind;
    const std::string& shown = inner->getString();
    const engine::Handle<engine::Label> free =
        inner->getKind() == Kind::TrueType ? engine::Label::createTrueType(inner->getTrueTypeConfig(), shown)
        : inner->getKind() == Kind::Bitmap
            ? engine::Label::createBitmap(inner->getFontName(), shown)
            : engine::Label::createSystem(inner->getFontName(), inner->getFontSize(), shown);
    // Measured without a box, the text shows its natural size. If that is wider than the box,
    // `text` keeps the size of the whole box; if the box has no width, nothing wraps and the
    // natural width stands.
    const engine::Size own = free->getContentSize();
    // A text wider than its box wraps, and fills it.
    if (own.width <= box.width || box.width <= 0)
      text = {own.width, box.height > 0 ? std::min(own.height, box.height) : own.height};
  }
  // The share of the spare room that goes before the text. It is turned round for the vertical, as
  // y grows upward: in a box of 200 by 50, a text of 80 by 20 with both alignments 1 starts at
  // (60, 15), and with vertical alignment 0 at y 30.
  const auto share = [](int align) { return align == 0 ? 0.f : align == 1 ? 0.5f : 1.f; };
  const float x = (box.width - text.width) * share(static_cast<int>(inner->getHorizontalAlignment()));
  const float y = (box.height - text.height) * (1 - share(static_cast<int>(inner->getVerticalAlignment())));
  const engine::Vec2 low = inner->convertToWorldSpace({x, y});
  const engine::Vec2 high = inner->convertToWorldSpace({x + text.width, y + text.height});
  // A flipped or turned label can swap the two corners, so the lower of each pair is taken and the
  // size is made positive.
  return {engine::Vec2{std::min(low.x, high.x), std::min(low.y, high.y)},
          engine::Size{std::abs(high.x - low.x), std::abs(high.y - low.y)}};
}

bool Game::meets(const engine::Rect& a, const engine::Rect& b, float graze) {
  // Boxes that lie apart give a negative overlap: spans 0 to 10 and 15 to 25 give -5. With a graze
  // of -8 that counts as meeting, with -3 it does not.
  const float w = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
  const float h = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
  return w > graze && h > graze;
}

bool Game::expectFound(const Widget* widget, std::string_view name, Where where) {
  constexpr size_t kLongestListing = 700;
  if (widget) return true;
  ADD_FAILURE_AT(where.file_name(), where.line())
      << name << " does not show; in front there are: " << describe().substr(0, kLongestListing);
  return false;
}

void Game::hold(std::string_view path, float seconds, Where where) {
  // The handle keeps the widget alive to the end, as the touch may close the panel that holds it.
  const engine::Handle<Widget> widget = find(path);
  if (!expectFound(widget, path, where) || !expectTouchable(widget, where)) return;

  // Read before the press, which may itself disable the widget.
  const bool takesTouches = widget->isTouchEnabled() && widget->isEnabled() && Widget::isAncestorsEnabled(widget);
  press(centreOf(*widget));
  // A widget that the press has hidden or disabled is no longer asked whether it holds the touch,
  // so it is not reported as covered.
  if (takesTouches && isShown(widget) && widget->isEnabled() && !widget->getTouch()) {
    ADD_FAILURE_AT(where.file_name(), where.line()) << path << " is covered or clipped: " << takersOfTheTouch();
  }
  // Runs after a failure too: the touch must be lifted, or it would still be down for the test's
  // next one.
  wait(seconds);
  release();
}

std::string Game::tapSaying(const Widget& widget, Where where) {
  if (!expectTouchable(&widget, where)) return "it could not be touched";
  const bool takesTouches = widget.isTouchEnabled() && widget.isEnabled() && Widget::isAncestorsEnabled(&widget);
  press(centreOf(widget));
  std::string missed;
  // Asked before the release, while the touch is still down and its takers can be named.
  if (takesTouches && isShown(&widget) && widget.isEnabled() && !widget.getTouch()) missed = takersOfTheTouch();
  release();
  return missed;
}

void Game::tapText(std::string_view part, Where where) {
  const Widget* widget = findText(part);
  // `tap` with a widget is the stage's own, not the one here that looks up a path.
  if (expectFound(widget, part, where)) tap(widget, where);
}

void Game::swipe(std::string_view path, engine::Vec2 distance, float seconds, Where where) {
  const Widget* widget = find(path);
  if (!expectFound(widget, path, where) || !expectTouchable(widget, where)) return;
  // `distance` is added to the centre, so the drag starts on the widget but may end outside it.
  drag(centreOf(*widget), centreOf(*widget) + distance, seconds);
}

}  // namespace test
