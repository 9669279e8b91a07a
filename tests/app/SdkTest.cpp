/*
 * Plays the Java side of the platform SDK against the game's native entry points and checks what
 * reaches the login record, the callback registry and the Java methods. Login messages go straight
 * into doCbLoginOK, and adapter messages find their function by request id. For Kestro, a fake
 * JavaMachine records what the game hands over, while the native exports are called as Java would
 * call them. The longest path runs from a finished login over a local HTTP server to a token for
 * the SDK, whose answer is stored and ages with the stage clock.
 */
#include <httplib.h>

#include "Classes/app/BundleMgr.h"
#include "Classes/app/platform/FunctionRegister.h"
#include "Classes/app/platform/JniExports.h"
#include "Classes/app/platform/KestroDelegate.h"
#include "Classes/app/platform/SdkCallbacks.h"
#include "Classes/comm/NetSettings.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "devkit/host/JavaMachine.h"
#include "tests/app/AppFixture.h"

namespace {

using namespace velmora;
using host::JavaMachine;
using test::Lines;

class Sdk : public test::AppFixture {};

TEST_F(Sdk, ALoginMessageFillsTheLoginRecord) {
  const auto record = [](const std::string& token) { return "{\n\t\"accessToken\" : \"" + token + "\"\n}\n"; };
  // The cases build on each other: text that does not parse, or holds a number out of range,
  // leaves the record of the case before, so "mira" is not taken over. Valid JSON replaces the
  // whole record, and a field that is absent or of the wrong type becomes empty.
  const struct {
    const char *message, *user, *token;
  } cases[] = {
      {R"({"userid": "aren", "token": "secret1"})", "aren", "secret1"},
      {R"({"userid": "mira", "token": secret2})", "aren", "secret1"},
      {R"({"userid": "mira", "n": 1e999})", "aren", "secret1"},
      {R"({"userid": 7, "token": "secret3"})", "", "secret3"},
      {R"({"userid": "mira"})", "mira", ""},
      {"[]", "", ""},
  };
  for (const auto& [message, user, token] : cases) {
    doCbLoginOK(message);
    EXPECT_EQ(account().getLoginVO()->getUserId(), user) << message;
    EXPECT_EQ(account().getLoginVO()->getUserName(), user) << message;
    EXPECT_EQ(account().getLoginVO()->getToken(), record(token)) << message;
  }
  EXPECT_TRUE(stage_.log().contains("parse error"));
  EXPECT_FALSE(stage_.log().contains("secret"));
}

TEST_F(Sdk, TheAdapterDeliversByRequestId) {
  // Static, because the registered lambda captures nothing and stays in the registry after the
  // test body ends.
  static Lines delivered;
  FunctionRegister<std::string>::add(-7, [](std::string message) {
    delivered.push_back(std::move(message));
    return FunctionRegister<std::string>::find(-7) != nullptr;  // would deadlock under the registry's lock
  });
  // Only the last message has a usable id: -7.5 is cut toward zero to -7. An array, an id given as
  // text and 1e20, which no int holds, are dropped.
  for (const char* message :
       {"[]", R"({"dsh_request_id": "-7"})", R"({"dsh_request_id": 1e20})", R"({ "z": 1, "dsh_request_id": -7.5 })"}) {
    NativeAdapter::loadJsonNonCallback(message);
  }
  EXPECT_EQ(delivered, Lines{R"({"dsh_request_id":-7.5,"z":1})"});
  EXPECT_FALSE(stage_.log().contains("going to sleep"));
}

class Kestro : public test::AppFixture {
 protected:
  Kestro() {
    BundleMgr::getInstance()->getAppConf().loginMode = LoginMode::Kestro;
    constexpr const char* kClass = "org/quillonx/cpp/KestroPlatformApi";
    java_.define(kClass, "getUserId", "()Ljava/lang/String;", [](const auto&) { return std::string("sdk-user"); });
    for (const char* method : {"authorizeToken", "setExtData"}) {
      // Both methods append to one list, so a test sees what was handed over in call order but not
      // by which method.
      java_.define(kClass, method, "(Ljava/lang/String;)V", [this](const JavaMachine::Arguments& arguments) {
        handedToSdk_.push_back(std::get<std::string>(arguments[0]));
        return JavaMachine::Datum();
      });
    }
  }
  // The settings are static and would otherwise carry this test's server address into the next
  // one.
  ~Kestro() override { NetSettings::replace(std::nullopt); }

  static KestroDelegate& sdk() { return *KestroDelegate::getInstance(); }

  void sdkAnswers(const std::string& token) {
    java_.callNative(Java_org_quillonx_cpp_KestroPlatformApi_authorizeToken, token, std::string("why"), 3);
  }

  JavaMachine java_;
  Lines handedToSdk_;
};

TEST_F(Kestro, TurnsACredentialIntoAToken) {
  httplib::Server admin;
  admin.Get("/velmora/Web/Admin/admin.php", [](const httplib::Request& request, httplib::Response& response) {
    // Other requests get an empty body. The value is URL-decoded on the way, so a%3Ab arrives at
    // the SDK as "a:b".
    if (request.get_param_value("act") == "tempToken") response.body = "oauth_token=a%3Ab&oauth_token_secret=c";
  });
  NetSettings settings;
  // The port is bound before the serving thread starts, so the address is already known here. The
  // handler's path shows that /list.php is replaced in the request.
  settings.adminUrls[0] = "http://127.0.0.1:" + std::to_string(admin.bind_to_any_port("127.0.0.1")) + "/list.php";
  NetSettings::replace(settings);
  // The thread joins when it goes out of scope, which needs admin.stop() first: until then
  // listen_after_bind does not return.
  const std::jthread serving([&] { admin.listen_after_bind(); });

  java_.callNative(Java_org_quillonx_cpp_KestroPlatformApi_onLoginComplete, std::string("42"));
  EXPECT_EQ(sdk().getUserId() + " " + sdk().getUserName(), "42 sdk-user");
  EXPECT_EQ(views().getRuningSceneType(), SceneType::Login);
  sdk().requestCredential();
  stage_.await([&] {
    stage_.step();
    return !handedToSdk_.empty();
  });
  admin.stop();
  EXPECT_EQ(handedToSdk_, Lines{"a:b"});

  sdkAnswers("granted");
  EXPECT_EQ(sdk().getToken(), "granted");
  EXPECT_THAT(ViewPanel::getPanels(), testing::IsEmpty());
  // A token of exactly 60 seconds still counts as fresh; at 61 a new one is needed.
  stage_.clock().advance(60);
  EXPECT_FALSE(sdk().isNeedGetToken());
  stage_.clock().advance(1);
  EXPECT_TRUE(sdk().isNeedGetToken());
}

TEST_F(Kestro, ARefusedTokenLogsOutInItsOwnLoginModeOnly) {
  BundleMgr::getInstance()->getAppConf().loginMode = LoginMode::AppSdk;
  sdkAnswers("");
  EXPECT_EQ(views().getRuningSceneType(), SceneType::Logo);
  BundleMgr::getInstance()->getAppConf().loginMode = LoginMode::Kestro;
  sdkAnswers("");
  EXPECT_EQ(views().getRuningSceneType(), SceneType::Login);
}

TEST_F(Kestro, ReportsRoleEventsOnceAServerIsChosen) {
  // No server is selected yet, so nothing is handed over; the single entry expected at the end
  // proves it.
  sdk().setExtData(KestroDelegate::SceneType::StartPlay);
  const auto server = engine::makeHandle<ServerVO>();
  server->setId(4);
  server->setSid(4);
  server->setName("Dawn");
  account().getServerList().push_back(server);
  account().setSelectedServer(4);
  player().setRoleName("Aren");
  // Level 0 goes out as roleLevel "1".
  player().setLv(0);
  sdk().setExtData(KestroDelegate::SceneType::LevelUp);
  EXPECT_EQ(handedToSdk_, Lines{R"({"_id":"levelUp","balance":"0","partyName":"","roleId":"sdk-user","roleLevel":"1",)"
                                R"("roleName":"Aren","vip":"0","zoneId":"4","zoneName":"Dawn"})"
                                "\n"});
}

}  // namespace
