#pragma once

#include <cassert>
#include <functional>
#include <map>
#include <type_traits>
#include <utility>

#include "Classes/comm/CommData.h"
#include "Classes/comm/MsgID.h"

namespace velmora {

/// What is done with each received message. A handler gets the decoded message; what it returns becomes the user data
/// that listeners see, and a handler that returns nothing hands them the decoded message itself.
class HandlerTable {
 public:
  using UserData = CommData::UserData;

  struct Handler {
    const google::protobuf::Message* prototype;  ///< none: the body is not read
    std::function<UserData(const CommData::MessagePtr&)> run;
  };

  template <class Reply, class Work>
  void on(MsgID id, Work work) {
    add<Reply>(id, [work](const CommData::MessagePtr& message) -> UserData {
      const auto& reply = static_cast<const Reply&>(*message);
      if constexpr (std::is_void_v<decltype(work(reply))>) {
        work(reply);
        return message;
      } else {
        return toUserData(work(reply));
      }
    });
  }

  /// Gives the reply to an operation of a model.
  template <class Reply, class Model, class Result>
  void apply(MsgID id, Model& (*model)(), Result (Model::*operation)(const Reply&)) {
    on<Reply>(id, [model, operation](const Reply& reply) { return (model().*operation)(reply); });
  }

  template <class Reply, class Model>
  void sync(MsgID id, Model& (*model)()) {
    apply<Reply, Model, void>(id, model, &Model::sync);
  }

  /// Hands the decoded message itself to the listeners.
  template <class Reply>
  void pass(MsgID id) {
    add<Reply>(id, &keep);
  }

  /// Only makes sure that the body decodes.
  template <class Reply>
  void check(MsgID id) {
    add<Reply>(id, &discard);
  }

  /// For a message whose arrival is all that it says.
  void onNotice(MsgID id, void (*work)());

  const std::map<MsgID, Handler>& getHandlers() const { return handlers_; }

 private:
  template <class Reply>
  void add(MsgID id, decltype(Handler::run) run) {
    assert(static_cast<int>(Reply::default_instance().id()) == id);
    handlers_[id] = {&Reply::default_instance(), std::move(run)};
  }

  static UserData keep(const CommData::MessagePtr& message) { return message; }
  static UserData discard(const CommData::MessagePtr&) { return {}; }
  static UserData toUserData(engine::ValueMap fields) { return fields; }
  static UserData toUserData(engine::Value value) { return value.isNull() ? UserData() : UserData(std::move(value)); }
  template <class T>
  static UserData toUserData(const engine::Handle<T>& object) {
    return engine::Handle<engine::Object>(object);
  }

  std::map<MsgID, Handler> handlers_;
};

/// Utilities, the role, heroes, the shared map, friends and mail.
void addPlayerHandlers(HandlerTable& table);
/// The bag, forging and shops.
void addItemHandlers(HandlerTable& table);
/// The story, battles, teams, arena, tower, dice board and escort.
void addModeHandlers(HandlerTable& table);
/// Quests, activities, sign-in and events.
void addDailyHandlers(HandlerTable& table);

}  // namespace velmora
