#pragma once

#include <cstdint>
#include <string>

#include "Classes/base/util/Singleton.h"

namespace velmora {

/// The native side of a login through the Kestro SDK (`LoginMode::Kestro`): keeps what the SDK reported, and runs the
/// token cycle of credential, token request and authorisation.
class KestroDelegate : public Singleton<KestroDelegate> {
 public:
  /// The custom event that announces an authorised token.
  static constexpr const char* kAuthorizeTokenEvent = "onKestroAuthorizeToken";

  /// The role events that are reported to the SDK.
  enum class SceneType : int32_t { CreateRole = 0, StartPlay = 1, LevelUp = 2, ExitGame = 3 };

  const std::string& getToken() const { return token_; }
  const std::string& getCredential() const { return credential_; }
  const std::string& getUserId() const { return userId_; }
  const std::string& getUserName() const { return userName_; }

  void onLoginComplete(const std::string& userId);
  void onLoginError() {}
  /// An empty token is a refusal, and logs the player out.
  void onAuthorizeToken(const std::string& token, int code, const std::string& error);

  bool isNeedGetToken() const;
  /// Makes the token count as expired.
  void clear() { tokenTime_ = 0; }
  /// Fetches a temporary credential from the administration service, then calls `didAuthorizeToken`.
  void requestCredential();
  /// Asks the SDK to turn the credential into a token.
  void didAuthorizeToken();

  void setExtData(SceneType event);
  /// Only some affiliates have the SDK's floating menu bar.
  void switchMenuBar(bool show);

 private:
  friend Singleton;
  KestroDelegate() = default;

  uint64_t tokenTime_ = 0;
  std::string token_;
  std::string credential_;
  std::string userId_;
  std::string userName_;
};

}  // namespace velmora
