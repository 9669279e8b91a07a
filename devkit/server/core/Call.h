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

/// One request being handled. What it sends to anyone goes out, in order, only once the request's outermost
/// transaction has committed; a refusal or a failure discards it with the change. Another role that the request
/// changes joins it through `World::join`, and a step that it opens within itself (a role put off) runs through
/// `World::transact`: either gives a call of its own within this one, whose change is kept and undone with the
/// request's, and whose messages go out with the rest.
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

  /// Ends the receiver's connection after what it has been sent, once the request has committed.
  void finish(const Session& receiver) { root_->outbox_.push_back({&receiver, 0, nullptr}); }

 private:
  friend class World;

  struct Letter {
    const Session* receiver;
    uint16_t id;
    /// Shared by the letters of one message to many; none ends the connection.
    std::shared_ptr<const std::string> body;
  };
  /// How far the request had come when a step within it began, to go back to should the step alone be undone.
  struct Mark {
    size_t letters;
    size_t trailers;
    size_t undoes;
    size_t parties;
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

  Mark mark() const { return {outbox_.size(), trailers_.size(), undoes_.size(), parties_.size()}; }

  /// The only way to a connection: what has been queued, once the request has committed. Modules see other sessions
  /// read-only, so that they change another role only within a request's transaction (`World::join`); what goes out
  /// to his connection changes nothing of his.
  void flush() {
    for (const auto* box : {&outbox_, &trailers_}) {
      for (const Letter& letter : *box) {
        auto& receiver = const_cast<Session&>(*letter.receiver);
        letter.body ? receiver.write(letter.id, *letter.body) : receiver.finish();
      }
    }
  }

  /// A message told to a crowd is kept once. One that no frame can carry fails the request, which is then undone and
  /// refused instead of waiting for an answer that never comes.
  void queue(bool last, const Session& receiver, int id, const google::protobuf::Message& message) {
    std::vector<Letter>& box = last ? trailers_ : outbox_;
    message.SerializePartialToString(&scratch_);
    if (scratch_.size() > velmora::PackHead::kMaxBodySize)
      throw std::length_error("message " + std::to_string(id) + " is too large for a frame");
    std::shared_ptr<const std::string> body;
    if (!box.empty() && box.back().body && box.back().id == id && *box.back().body == scratch_) {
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
