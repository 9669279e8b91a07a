#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Classes/app/AppDelegate.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/comm/transport/SocketDelegate.h"
#include "Classes/view/common/ViewPanel.h"
#include "Classes/view/common/ViewScene.h"
#include "tests/support/LoopbackPeer.h"
#include "tests/support/Stage.h"

namespace test {

using Lines = std::vector<std::string>;

/// A scene or panel that writes the calls of its hooks into a trace, as "4002 focus".
template <class Base>
class Spy : public Base {
 public:
  Spy(Lines& trace, engine::Value argument) : argument(std::move(argument)), trace_(trace) {}

  void onFocus() override { note("focus"); }
  void onBlur() override { note("blur"); }
  void onCrossDay() override { note("day"); }

  const engine::Value argument;

 private:
  void note(const char* hook) { trace_.push_back(std::to_string(this->getTag()) + " " + hook); }

  Lines& trace_;
};
using SpyScene = Spy<velmora::ViewScene>;
using SpyPanel = Spy<velmora::ViewPanel>;

/// The launched application, with spies in place of all feature screens.
class AppFixture : public testing::Test, private velmora::SocketDatasource {
 protected:
  explicit AppFixture(engine::Size pixels = Stage::defaultSize());
  ~AppFixture() override;

  /// Ends the running application, if any, and starts it again with the same home folder.
  void launch();

  static velmora::ViewMgr& views() { return *velmora::ViewMgr::getInstance(); }
  /// A panel of 400 × 300, not yet shown.
  SpyPanel* makePanel(const velmora::ViewPanel::Options& options = {}, const engine::Value& argument = {});
  /// The hooks called since the last time.
  Lines takeTrace() { return std::exchange(trace_, {}); }

  /// Adds rows, given as XML elements, to a configuration table.
  static void addRows(const std::string& table, const std::string& rows);

  /// Opens a bare connection, without a login, so that requests can be read back.
  void connect();
  /// The frames sent since the last time.
  Lines takeFrames();
  /// The same, all of which must be a `Request`.
  template <class Request>
  std::vector<Request> takeRequests() {
    std::vector<Request> requests;
    for (const std::string& frame : takeFrames()) {
      Request& request = requests.emplace_back();
      EXPECT_EQ(idOf(frame), request.id());
      EXPECT_TRUE(request.ParsePartialFromString(bodyOf(frame)));
    }
    return requests;
  }
  static int idOf(const std::string& frame);
  static std::string bodyOf(const std::string& frame);

  Stage stage_;
  std::optional<velmora::AppDelegate> app_;

 private:
  velmora::SocketParameters parameters() override { return {"127.0.0.1", server_.port()}; }
  void registerSpies();
  void quit();

  Lines trace_;
  LoopbackPeer server_;
  size_t framesTaken_ = 0;
};

/// Whether any label on the screen shows that text.
bool isTextShown(const std::string& text);

}  // namespace test
