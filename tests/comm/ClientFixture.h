#pragma once

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/support/Game.h"
#include "tests/support/LoopbackPeer.h"

namespace test {

/// The frame of a message given in text format.
template <class Message>
std::string frameOf(const std::string& text = {}) {
  google::protobuf::TextFormat::Parser parser;
  parser.AllowPartialMessage(true);
  Message message;
  EXPECT_TRUE(parser.ParseFromString(text, &message)) << text;
  return frame(message.id(), message.SerializePartialAsString());
}

/// A body that no message decodes: a length that points beyond its end.
inline constexpr std::string_view kGarbage = "\x10\x07\x1a\x7f\x01";

/// The app with its tables, on an empty scene.
class ClientFixture : public testing::Test {
 protected:
  ClientFixture() { game.launchBare(); }

  Game game;
};

}  // namespace test
