#pragma once

#include <string>
#include <utility>

#include "engine/base/Object.h"

namespace velmora {

/// The login record, which the login screens fill.
class LoginVO : public engine::Object {
 public:
  const std::string& getUserName() const { return userName_; }
  void setUserName(std::string userName) { userName_ = std::move(userName); }
  /// The platform's account id; also the prefix of per-account setting keys.
  const std::string& getUserId() const { return userId_; }
  void setUserId(std::string userId) { userId_ = std::move(userId); }
  const std::string& getToken() const { return token_; }
  void setToken(std::string token) { token_ = std::move(token); }
  const std::string& getCredential() const { return credential_; }
  void setCredential(std::string credential) { credential_ = std::move(credential); }
  const std::string& getServerToken() const { return serverToken_; }
  void setServerToken(std::string serverToken) { serverToken_ = std::move(serverToken); }

 private:
  std::string userName_;
  std::string userId_;
  std::string token_;
  std::string credential_;
  std::string serverToken_;
};

}  // namespace velmora
