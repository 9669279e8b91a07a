#pragma once

#include <concepts>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Classes/comm/CommData.h"
#include "Classes/comm/MsgID.h"
#include "engine/base/Handle.h"
#include "engine/base/Log.h"

namespace engine {
class EventListener;
}

namespace velmora {

/// Mix-in for whatever reacts to the game server's replies. While reception is on, every reply reaches `onSocketData`,
/// also when the object is hidden, paused or off the screen.
///
/// A screen declares the replies it handles once, in `init`, and the carriers below switch reception on as it enters
/// the stage and off as it leaves:
///
///     onReply(eMessageMail_GotAttachment_C, [this](CommData&) { showTaken(); });
///     onReply<msg::quest::MessageSubmitQuestResponse>(eMessageQuest_SubmitQuest_S, [this](const auto& reply) { … });
///
/// A request's id stands for its reply, through the response table. A refusal of a declared request shows its text as
/// a toast, unless `onRefusal` gives it something else to do. A request that a lost connection took with it comes back
/// as a refusal too, with `kConnectionLost` and no text, so that whatever waited for its answer goes on; that refusal
/// is all that a screen does about a lost connection.
class DataProtocol {
 public:
  using ReplyHandler = std::function<void(CommData& data)>;

  virtual void setReceiveSocketData(bool enable);
  /// `data` is valid during the call only. It comes after the declared handler, if any.
  virtual void onSocketData(CommData* /*data*/) {}

 protected:
  DataProtocol() = default;
  DataProtocol(const DataProtocol&) = delete;
  virtual ~DataProtocol();

  /// `id` is a request, a reply or a message that the server sends unasked.
  void onReply(MsgID id, ReplyHandler handler);
  /// With what the reply handlers have left in the reply: the decoded message or a model's value object. A reply
  /// without one is logged and otherwise ignored.
  template <class Reply, class Handler>
  requires std::invocable<Handler&, const Reply&>
  void onReply(MsgID id, Handler handler) {
    onReply(id, [id, handler = std::move(handler)](CommData& data) mutable {
      if (const Reply* reply = data.getUserData<Reply>()) {
        handler(*reply);
      } else {
        engine::logWarning("the reply %d carries no decoded message", static_cast<int>(id));
      }
    });
  }
  /// What a refusal of `request` does instead of the toast. Without a handler it only toasts: for a request that the
  /// screen sends but whose reply it leaves to the models.
  void onRefusal(MsgID request, ReplyHandler handler = nullptr);
  /// A message that the object only hears, whoever asked for it: a notice, or another screen's reply. Its refusals are
  /// left to the screen that sent the request. Without a handler it reaches `onSocketData` alone.
  void onNotice(MsgID id, ReplyHandler handler = nullptr);
  /// The answer that the object cannot show without, to a request that changes nothing on the server. The request,
  /// which says whether it went out, is sent now; while its answer has not come it goes out again each time the game
  /// is back on a new connection with the object on the stage:
  ///
  ///     ask([] { return requests::getInBox(); });  // on entering
  ///
  /// Asking for the same request again replaces the earlier ask, as does one that could not go out. A lost connection
  /// does not refuse an ask: the answer is only late. On each return an ask goes out once, and only if the connection
  /// that carried it is gone: one already sent on the present connection is waited for.
  void ask(std::function<bool()> request);
  bool isAsking() const { return !asks_.empty(); }
  /// A choice that the player makes once, such as one box of a row: the tap whose request goes out makes it, and the
  /// answer leaves it made, however late a further tap comes. Only a refusal of that request, a lost connection
  /// among them, takes it back, before the refusal's own handler runs, so that the player may choose again:
  ///
  ///     if (!choose(eMessageRich_OpenBox_C, [index] { return requests::openPrizeBox(index); })) return;
  ///
  /// Says whether the request went out; a choice already made sends nothing. The request guard of a paid request
  /// lets a second tap through once its double tap's moment has passed, so it is no such rule.
  bool choose(MsgID request, const std::function<bool()>& send);
  bool hasChosen(MsgID request) const { return chosen_.contains(request); }
  bool hasReplies() const { return !replies_.empty() || !refusals_.empty() || !asks_.empty(); }

  /// Reception follows the stage for an object that has declared replies, and so does the news of the connection for
  /// one that is also a `SocketObserver`: it is registered as it enters and removed as it leaves, and never registers
  /// itself. The carriers call these from their `onEnter` and `onExit`.
  void enterStage();
  void leaveStage();

 private:
  struct Ask {
    MsgID request = eMessage_None;  ///< none when it could not go out yet
    unsigned connection = 0;        ///< the socket's connection that carried it
    std::function<bool()> send;
  };

  void receive(CommData& data);
  bool isAsked(MsgID request) const;
  void settleAsks(const CommData& data);
  void askAgain();
  void stopListening();

  engine::Handle<engine::EventListener> listener_;
  std::unordered_map<MsgID, ReplyHandler> replies_;
  std::unordered_map<MsgID, ReplyHandler> refusals_;  ///< by request; an empty handler toasts
  std::vector<Ask> asks_;
  std::unordered_set<MsgID> chosen_;  ///< requests of choices made, until a refusal
};

/// An engine node that hears the replies it declares while it is on the stage.
template <class Node>
class Replying : public Node, public DataProtocol {
 public:
  void onEnter() override {
    Node::onEnter();
    enterStage();
  }
  void onExit() override {
    leaveStage();
    Node::onExit();
  }
};

/// Shows a refusal's text as a toast, once however many hear it, and says whether the reply was one:
/// `if (toastIfRefused(data)) return;`. A lost connection shows nothing here.
bool toastIfRefused(const CommData* data);

}  // namespace velmora
