/*
 * Drives the engine frame by frame for a test: touches, typing and waits all end in `runFrame`,
 * which moves the virtual clock and steps the director. The director, audio, input and files are
 * process-wide singletons, so the stage resets what an earlier one left when it starts, and again
 * when it ends. No window exists until the first capture, which makes an offscreen one that later
 * captures reuse. Failures are reported through gtest, mostly at the caller's own line.
 */
#include "tests/support/Stage.h"

#include <SDL.h>

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <thread>

#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Files.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Window.h"
#include "engine/render/TextureCache.h"
#include "engine/text/TextInput.h"
#include "engine/text/Utf8.h"

namespace test {
namespace {

using namespace std::chrono_literals;
using engine::Vec2;

// Real time, unlike the rest of the stage: it bounds waits on other threads, which the virtual
// clock cannot hurry.
constexpr auto kRealTimeLimit = 20s;
constexpr engine::Size kRoomySurface{2732, 2048};

engine::Director& director() { return engine::Director::getInstance(); }

// Rounds up to whole frames. The small subtraction absorbs float error, so 0.2 s is 9 frames
// rather than 10, while 0.25 s (11.25 frames) is 12 and 0 s is none.
int framesIn(float seconds) { return static_cast<int>(std::ceil(seconds / Stage::kFrame - 0.001f)); }

/// Writes the picture as PNG for a person to look at, packed for speed rather than size: a journey takes a hundred of
/// them, and the engine's own writer, which packs hard, spent more time on them than the journey on its play.
bool writeShot(const engine::Bitmap& picture, const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool written = false;
  // libpng reports an error by jumping back here with a non-zero value, which skips the body and
  // goes on to the clean-up. `written` is set after the last libpng call, so it is still false
  // after such a jump.
  if (info && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_set_compression_level(png, 1);
    // Naming one filter spares libpng from trying several on each row.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    const int width = picture.getWidth();
    png_set_IHDR(png, info, width, picture.getHeight(), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    // Relies on the picture holding its rows without padding and each Color being four bytes in
    // the order R, G, B, A.
    for (const engine::Color* row = picture.begin(); row != picture.end(); row += width)
      png_write_row(png, reinterpret_cast<png_const_bytep>(row));
    png_write_end(png, nullptr);
    written = true;
  }
  png_destroy_write_struct(&png, &info);
  // `fclose` comes first so that the file is closed even after a failed write; its result counts
  // because buffered bytes may only reach the disk here.
  return std::fclose(file) == 0 && written;
}

}  // namespace

engine::Size Stage::defaultSize() {
  engine::Size size{1136, 640};
  // What does not parse keeps its default: "800x600" sets both sides, "800" only the width.
  if (const char* text = std::getenv("VELMORA_SIZE")) std::sscanf(text, "%fx%f", &size.width, &size.height);
  return size;
}

Stage::Stage(engine::Size pixels) : pixels_(pixels) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("TZ", "UTC", 1);
  tzset();

  // The live count is taken after this restart, so objects freed by clearing away an earlier stage
  // do not raise the baseline.
  restartEngine();
  objectsBefore_ = engine::Object::getLiveCount();

  engine::Files& files = engine::Files::getInstance();
  files.setPackagedRoot(assetFolder());
  files.setWritablePath(home_.path());
  files.setSearchPaths({home_.path(), "assets/zh-cn/"});
  beforeEachFrame([] { director().getTextureCache().waitForLoads(); });
}

// The order matters. Tear-downs run last added first while the engine still works, then the
// callbacks are dropped, since handles they captured would keep objects alive. Only after the
// restart has released the engine's own objects are the log and the live count judged.
Stage::~Stage() {
  engine::TextInput::getInstance().close();
  std::for_each(tearDowns_.rbegin(), tearDowns_.rend(), [](const auto& tearDown) { tearDown(); });
  tearDowns_.clear();
  settlers_.clear();
  watchers_.clear();
  restartEngine();

  checkNothingMissing();
  EXPECT_LE(engine::Object::getLiveCount(), objectsBefore_) << "engine objects were left alive";
}

void Stage::restartEngine() {
  engine::HttpClient::getInstance().shutDown();
  engine::Audio::getInstance().shutDown();
  director().reset();
  // Drained after the reset, so that objects the reset left in the pool are freed too.
  engine::Object::drainPool();
  director().setWindow(nullptr);
  // Forgotten along with the window, so the next capture picks a surface size afresh.
  surface_ = {};
  director().setFrameSize(pixels_);
}

void Stage::checkNothingMissing() const {
  const std::vector<std::string> reports = log_.lines(engine::LogLevel::Missing);
  // The set folds repeats, so something missing in every frame fails the test once.
  for (const std::string& report : std::set(reports.begin(), reports.end())) {
    const auto excuses = [&report](const std::string& text) { return report.find(text) != std::string::npos; };
    if (std::ranges::none_of(excused_, excuses)) ADD_FAILURE() << "missing " << report;
  }
}

engine::Scene& Stage::scene() {
  if (!director().getRunningScene()) director().runScene(engine::Scene::create());
  return *director().getRunningScene();
}

// Settlers run first, so that work from other threads is in place before the frame uses it. When
// the loop has stopped the clock still advances, but no frame is stepped and the watchers are not
// called.
void Stage::runFrame(float seconds) {
  for (const auto& settle : settlers_) settle();
  clock_.advance(seconds);
  if (!director().isLoopRunning()) return;
  director().step(seconds, engine::FrameMode::Batch);
  for (const auto& watch : watchers_) watch();
}

void Stage::step(int frames) {
  for (int i = 0; i < frames; ++i) runFrame(kFrame);
}

void Stage::wait(float seconds) { step(framesIn(seconds)); }

bool Stage::waitUntil(const std::function<bool()>& condition, float seconds, Where where) {
  // The condition is tested before the first frame and again after the last: 10 s allows 450
  // frames and 451 tests, and 0 s a single test with no frame.
  for (int left = framesIn(seconds); !condition(); --left) {
    if (left == 0) {
      ADD_FAILURE_AT(where.file_name(), where.line()) << "still not so after " << seconds << " s";
      return false;
    }
    step();
  }
  return true;
}

bool Stage::await(const std::function<bool()>& condition, Where where) {
  const auto deadline = std::chrono::steady_clock::now() + kRealTimeLimit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE_AT(where.file_name(), where.line()) << "another thread never got there";
      return false;
    }
    std::this_thread::sleep_for(500us);
    // A frame of zero length lets the engine take up finished work without moving the virtual
    // clock.
    runFrame(0);
  }
  return true;
}

// The point is remembered in `finger_`, where `moveTo` starts from and `release` lets go.
void Stage::press(Vec2 point) {
  finger_ = point;
  director().getEventDispatcher().touchBegan(point);
  step();
}

void Stage::moveTo(Vec2 point, float seconds) {
  const Vec2 from = finger_;
  // At least one frame, so a move in 0 s still sends its touch. In 0.2 s the finger goes in ninths
  // of the way, ending on the point.
  const int frames = std::max(1, framesIn(seconds));
  for (int i = 1; i <= frames; ++i) {
    finger_ = from + (point - from) * (static_cast<float>(i) / frames);
    director().getEventDispatcher().touchMoved(finger_);
    step();
  }
}

void Stage::release() {
  director().getEventDispatcher().touchEnded(finger_);
  step();
}

// Even with 0 s, the press and the release each take a frame, so a tap lasts two.
void Stage::hold(Vec2 point, float seconds) {
  press(point);
  wait(seconds);
  release();
}

void Stage::drag(Vec2 from, Vec2 to, float seconds) {
  press(from);
  moveTo(to, seconds);
  release();
}

bool Stage::expectTouchable(const engine::Node* node, Where where) {
  if (!isShown(node)) {
    ADD_FAILURE_AT(where.file_name(), where.line()) << "cannot touch what is " << (node ? "hidden" : "not there");
    return false;
  }
  const Vec2 point = centreOf(*node);
  if (director().getVisibleRect().containsPoint(point)) return true;
  ADD_FAILURE_AT(where.file_name(), where.line()) << "cannot touch off the screen: " << point.x << ", " << point.y;
  return false;
}

void Stage::hold(const engine::Node* node, float seconds, Where where) {
  if (expectTouchable(node, where)) hold(centreOf(*node), seconds);
}

// Without an open field the failure is recorded and typing goes on. Characters are cut at UTF-8
// boundaries, so one of several bytes is inserted whole; the frame passes only after the last.
void Stage::type(std::string_view text, Where where) {
  engine::TextInput& input = engine::TextInput::getInstance();
  if (!input.isOpen()) ADD_FAILURE_AT(where.file_name(), where.line()) << "no field has the keyboard";
  while (!text.empty()) {
    const size_t size = engine::utf8::offsetOf(text, 1);
    input.insertText(text.substr(0, size));
    text.remove_prefix(size);
  }
  step();
}

void Stage::eraseTyped(int characters) {
  for (int i = 0; i < characters; ++i) engine::TextInput::getInstance().deleteBackward();
  step();
}

void Stage::closeKeyboard() {
  engine::TextInput::getInstance().close();
  step();
}

Vec2 Stage::centreOf(const engine::Node& node) {
  const engine::Size size = node.getContentSize();
  return node.convertToWorldSpace({size.width / 2, size.height / 2});
}

bool Stage::isShown(const engine::Node* node) {
  if (!node || !node->isRunning()) return false;
  for (; node; node = node->getParent()) {
    if (!node->isVisible()) return false;
  }
  return true;
}

// Built from two opposite corners in world space, so scale counts: content 100 wide shown at half
// size gives a width of 50.
engine::Rect Stage::worldBox(const engine::Node& node) {
  const engine::Size size = node.getContentSize();
  const engine::Vec2 low = node.convertToWorldSpace({0, 0});
  const engine::Vec2 high = node.convertToWorldSpace({size.width, size.height});
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

void Stage::resize(engine::Size pixels) {
  pixels_ = pixels;
  if (engine::Window* window = director().getWindow()) {
    SDL_SetWindowSize(window->getNativeWindow(), static_cast<int>(pixels.width), static_cast<int>(pixels.height));
  }
  director().setFrameSize(pixels);
}

engine::Bitmap Stage::capture(engine::Color background) {
  if (!director().getWindow()) {
    // The offscreen window keeps the surface that it is made with, so it is made as large as a tablet's window, or
    // as the frame: a test that pictures its frame and then widens the window still pictures all of it.
    surface_ = {std::max(pixels_.width, kRoomySurface.width), std::max(pixels_.height, kRoomySurface.height)};
    director().setWindow(engine::Window::create(
        {.width = static_cast<int>(surface_.width), .height = static_cast<int>(surface_.height), .offscreen = true}));
    // The window is usually larger than the frame, so the frame's own size is set again once the
    // window is in place.
    director().setFrameSize(pixels_);
  }
  engine::Bitmap frame = director().captureFrame(background);
  EXPECT_FALSE(frame.empty()) << "nothing could be rendered";
  return frame;
}

bool Stage::capturesWholeFrame() const {
  if (!(pixels_.width >= 1 && pixels_.height >= 1)) return false;  // a window folded away draws nothing
  // With no window yet the answer is yes, as the next capture makes a surface at least as large as
  // the frame.
  return !director().getWindow() || (pixels_.width <= surface_.width && pixels_.height <= surface_.height);
}

// The size in the name is that of the picture itself, so "town" at 1136×640 becomes
// "town-1136x640". A failed write fails the test, but the picture is still returned.
engine::Bitmap Stage::shot(const std::string& name) {
  engine::Bitmap frame = capture();
  EXPECT_TRUE(writeShot(
      frame, shotPath(name + "-" + std::to_string(frame.getWidth()) + "x" + std::to_string(frame.getHeight()))));
  return frame;
}

}  // namespace test
