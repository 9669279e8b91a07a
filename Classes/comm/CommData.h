#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <utility>
#include <variant>

#include "Classes/comm/MsgID.h"
#include "engine/base/Handle.h"
#include "engine/base/Value.h"

namespace google::protobuf {
class Message;
}

namespace velmora {

/// The custom event that carries each received message; its user data is the `CommData`.
inline constexpr char kSocketCommEvent[] = "socketCommEvent";

/// The error code of a request that a lost connection took with it, before its answer came. No server sends it, and
/// it shows no text: the reconnection, or the alert when there is none, tells the player already.
inline constexpr int kConnectionLost = -1;

/// One received message as listeners see it, after the models have absorbed it. A refusal arrives under the id of the
/// refused request, with an error code.
class CommData : public engine::Object {
 public:
  using MessagePtr = std::shared_ptr<const google::protobuf::Message>;
  /// Nothing, the decoded message, a map of result fields, a single value, or a value object.
  using UserData =
      std::variant<std::monostate, MessagePtr, engine::ValueMap, engine::Value, engine::Handle<engine::Object>>;

  static CommData* create(MsgID id = eMessage_None, int errorCode = 0) { return engine::make<CommData>(id, errorCode); }
  bool init(MsgID id, int errorCode) {
    msgId_ = id;
    errorCode_ = errorCode;
    return true;
  }

  MsgID getMsgId() const { return msgId_; }
  void setMsgId(MsgID id) { msgId_ = id; }
  /// 0 unless the request was refused, `kConnectionLost` when the connection went with it.
  int getErrorCode() const { return errorCode_; }
  void setErrorCode(int code) { errorCode_ = code; }
  bool isConnectionLost() const { return errorCode_ == kConnectionLost; }

  /// The user data if it is a `T`, else null: a generated message class, `ValueMap`, `Value` or a value object's class.
  template <class T>
  const T* getUserData() const {
    if constexpr (std::same_as<T, engine::ValueMap> || std::same_as<T, engine::Value>) {
      return std::get_if<T>(&userData_);
    } else {
      using Holder =
          std::conditional_t<std::derived_from<T, engine::Object>, engine::Handle<engine::Object>, MessagePtr>;
      const Holder* holder = std::get_if<Holder>(&userData_);
      return holder ? dynamic_cast<const T*>(holder->get()) : nullptr;
    }
  }
  bool hasUserData() const { return userData_.index() != 0; }
  void setUserData(UserData data) { userData_ = std::move(data); }

  /// One field of the result map; the null value when there is no such field or no map.
  const engine::Value& getResult(const std::string& key) const {
    const auto* fields = getUserData<engine::ValueMap>();
    return fields ? engine::valueAt(*fields, key) : engine::Value::kNull;
  }

 private:
  MsgID msgId_ = eMessage_None;
  int errorCode_ = 0;
  UserData userData_;
};

}  // namespace velmora
