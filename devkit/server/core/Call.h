#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/comm/MsgID.h"
#include "devkit/server/core/Player.h"
#include "devkit/server/core/Refusal.h"
#include "devkit/server/core/Session.h"

namespace server {

class World;

/// One request being handled. What it sends goes out, in order, only after the player's change is committed; a refusal
/// discards both.
class Call {
 public:
  Call(World& world, Session& session) : world(world), session(session) {}

  World& world;
  Session& session;
  Player& player() { return *session.player; }

  /// A reply or a push to the caller, under the message's own id.
  template <class Message>
  void send(const Message& message) {
    sendTo(session, message);
  }
  /// For the few messages whose schema gives them another's id.
  void send(velmora::MsgID id, const google::protobuf::Message& message) { queue(outbox_, session, id, message); }
  template <class Message>
  void sendTo(Session& receiver, const Message& message) {
    queue(outbox_, receiver, message.id(), message);
  }
  /// Follows everything else that this call sends.
  template <class Message>
  void sendLast(const Message& message) {
    queue(trailers_, session, message.id(), message);
  }

  /// Writes out what has been queued.
  void flush() {
    for (const auto* box : {&outbox_, &trailers_}) {
      for (const Letter& letter : *box) letter.receiver->write(letter.id, letter.body);
    }
  }

 private:
  struct Letter {
    Session* receiver;
    uint16_t id;
    std::string body;
  };

  static void queue(std::vector<Letter>& box, Session& receiver, int id, const google::protobuf::Message& message) {
    box.push_back({&receiver, static_cast<uint16_t>(id), message.SerializePartialAsString()});
  }

  std::vector<Letter> outbox_;
  std::vector<Letter> trailers_;
};

}  // namespace server
