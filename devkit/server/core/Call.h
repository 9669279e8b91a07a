#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Classes/comm/MsgID.h"
#include "Classes/comm/transport/Frame.h"
#include "devkit/server/core/Player.h"
#include "devkit/server/core/Refusal.h"
#include "devkit/server/core/Session.h"

namespace server {

class World;

/// One request being handled. What it sends goes out, in order, only after the player's change is committed; a refusal
/// discards both. Another role that the request changes joins it through `World::join`, which gives a call of his own
/// within this one: his change is kept and undone with the caller's, and what he is told goes out with the rest.
class Call {
 public:
  Call(World& world, Session& session) : world(world), session(session) {}
  Call(const Call&) = delete;
  Call& operator=(const Call&) = delete;

  World& world;
  Session& session;
  Player& player() { return *session.player; }

  /// A reply or a push to the caller, under the message's own id.
  template <class Message>
  void send(const Message& message) {
    sendTo(session, message);
  }
  /// For the few messages whose schema gives them another's id.
  void send(velmora::MsgID id, const google::protobuf::Message& message) { root_->queue(false, session, id, message); }
  template <class Message>
  void sendTo(const Session& receiver, const Message& message) {
    root_->queue(false, receiver, message.id(), message);
  }
  /// Follows everything else that this call sends.
  template <class Message>
  void sendLast(const Message& message) {
    root_->queue(true, session, message.id(), message);
  }

  /// Runs should the request be refused or fail, the latest first: what puts back what the server keeps in memory only
  /// (`Kept`), as the rollback does the database.
  void onUndo(std::function<void()> undo) { root_->undoes_.push_back(std::move(undo)); }

  /// Writes out what has been queued.
  void flush() {
    for (const auto* box : {&outbox_, &trailers_}) {
      for (const Letter& letter : *box) writeOut(*letter.receiver, letter.id, *letter.body);
    }
  }

 private:
  friend class World;

  struct Letter {
    const Session* receiver;
    uint16_t id;
    std::shared_ptr<const std::string> body;  ///< shared by the letters of one message to many
  };
  /// Another role that the request has joined: his session, or one that stands in for him while he is away, and what
  /// he was before, to go back to when the request is undone.
  struct Party {
    uint64_t roleId = 0;
    std::unique_ptr<AbsentSession> absent;
    std::string before;
    std::unique_ptr<Call> call;
  };

  Call(Call& root, Session& session) : world(root.world), session(session), root_(&root) {}

  /// A message told to a crowd is kept once. One that no frame can carry fails the request, which is then undone and
  /// refused instead of waiting for an answer that never comes.
  void queue(bool last, const Session& receiver, int id, const google::protobuf::Message& message) {
    std::vector<Letter>& box = last ? trailers_ : outbox_;
    message.SerializePartialToString(&scratch_);
    if (scratch_.size() > velmora::PackHead::kMaxBodySize)
      throw std::length_error("message " + std::to_string(id) + " is too large for a frame");
    std::shared_ptr<const std::string> body;
    if (!box.empty() && box.back().id == id && *box.back().body == scratch_) {
      body = box.back().body;
    } else {
      body = std::make_shared<const std::string>(scratch_);
    }
    box.push_back({&receiver, static_cast<uint16_t>(id), std::move(body)});
  }

  Call* root_ = this;  ///< the request's own call, which holds the letters and the parties
  std::vector<Party> parties_;
  std::vector<Letter> outbox_;
  std::vector<Letter> trailers_;
  std::vector<std::function<void()>> undoes_;
  std::string scratch_;
};

}  // namespace server
