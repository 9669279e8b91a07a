#pragma once

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "Classes/comm/transport/SocketDelegate.h"
#include "tests/model/Tables.h"
#include "tests/support/LoopbackPeer.h"
#include "tests/support/Stage.h"

namespace test {

/// A message from protobuf's text format; required fields may be left out.
template <class Message>
Message message(const std::string& text = {}) {
  google::protobuf::TextFormat::Parser parser;
  parser.AllowPartialMessage(true);
  Message parsed;
  EXPECT_TRUE(parser.ParseFromString(text, &parsed)) << text;
  return parsed;
}

/// One field of every element of a list, for comparing with ElementsAre.
template <class List, class Getter>
auto each(const List& list, Getter getter) {
  std::vector<std::remove_cvref_t<decltype(std::invoke(getter, list.front()))>> values;
  values.reserve(list.size());
  for (const auto& element : list) values.push_back(std::invoke(getter, element));
  return values;
}

/// Empty models on a virtual clock, with the game's own texts and the test's tables.
class ModelTest : public TablesTest, private velmora::SocketDelegate, private velmora::SocketDatasource {
 protected:
  ModelTest();

  /// Sets the server clock to a date text; the stage starts at "2026-06-10 12:00:00", a Wednesday.
  static void setTime(const std::string& date);
  static uint64_t now();
  void pass(int seconds) { stage.clock().advance(seconds); }

  /// Counts a custom event from now on.
  const int& count(const std::string& event);

  /// Opens a bare connection, so that what the models send can be read back.
  void connect();
  /// The frames sent since the last call.
  std::vector<std::string> takeSent();
  /// The same as requests, which must all be of one kind.
  template <class Request>
  std::vector<Request> sent() {
    std::vector<Request> requests;
    for (const std::string& frame : takeSent()) {
      Request& request = requests.emplace_back();
      EXPECT_TRUE(request.ParsePartialFromString(frame.substr(kHeaderSize)));
      EXPECT_EQ(frame.substr(0, kIdSize), test::frame(Request().id()).substr(0, kIdSize));
    }
    return requests;
  }

  Stage stage;

 private:
  static constexpr size_t kIdSize = 2;
  static constexpr size_t kHeaderSize = 6;

  void onConnecting() override {}
  void onReconnecting(unsigned, unsigned) override {}
  void onConnected(bool, const std::string&) override {}
  void onFlashOff() override {}
  void onDisconnected() override {}
  void onRecvData(velmora::SPackage*) override {}
  velmora::SocketParameters parameters() override { return {"127.0.0.1", peer_.port()}; }

  LoopbackPeer peer_;
  size_t framesRead_ = 0;
};

}  // namespace test
