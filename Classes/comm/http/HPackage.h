#pragma once

#include <string>
#include <utility>

#include "engine/base/Object.h"
#include "engine/base/Value.h"

namespace velmora {

/// The result of one HTTP request.
class HPackage : public engine::Object {
 public:
  const std::string& getTag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }

  /// The body as it came, also that of a failure.
  const std::string& getResponseData() const { return responseData_; }
  void setResponseData(std::string data) { responseData_ = std::move(data); }

  /// The body as JSON; null unless that was asked for and it is an object or an array.
  const engine::Value& getDecodedData() const { return decodedData_; }
  void setDecodedData(engine::Value data) { decodedData_ = std::move(data); }

  /// The pointer that the caller gave with the request.
  void* getUserData() const { return userData_; }
  void setUserData(void* data) { userData_ = data; }

  bool getIsSuccess() const { return isSuccess_; }
  void setIsSuccess(bool success) { isSuccess_ = success; }
  /// The server's address took no connection: nothing listens there.
  bool getIsRefused() const { return isRefused_; }
  void setIsRefused(bool refused) { isRefused_ = refused; }

 private:
  std::string tag_;
  std::string responseData_;
  engine::Value decodedData_;
  void* userData_ = nullptr;
  bool isSuccess_ = false;
  bool isRefused_ = false;
};

}  // namespace velmora
