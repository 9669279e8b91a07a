/*
 * Takes accounts through the login scene in its different modes and through what may go wrong
 * there: services that are silent, refuse the connection or come back, and a role that cannot be
 * read. Most cases launch the game, set the login mode, accept the terms and wait for a selected
 * server before they tap the login button. The test server is switched off, killed and restarted
 * between the steps, and its saved file is changed while it is stopped. Some cases start a bare
 * game to look at the server list and the support pages alone, and one asks the web pages
 * directly.
 */
#include <gmock/gmock.h>
#include <httplib.h>

#include <functional>

#include "Classes/comm/NetSettings.h"
#include "Classes/comm/http/HttpComm.h"
#include "Classes/view/common/popup/AlertView.h"
#include "Classes/view/entry/login/GameServerPanel.h"
#include "Classes/view/entry/qmv/QmvPanels.h"
#include "devkit/AccessToken.h"
#include "engine/platform/Settings.h"
#include "lumo/widget/GridView.h"
#include "lumo/widget/Label.h"
#include "lumo/widget/TextField.h"
#include "tests/journeys/entry/EntryJourney.h"
#include "tests/support/SavedFile.h"

namespace velmora {
namespace {

class Login : public EntryJourney {
 protected:
  /// Up to the login scene, with the terms accepted.
  void reachLogin(const std::string& user, LoginMode mode, bool firstVisit = true) {
    launch(user);
    // The mode is set after the launch and before the login scene is waited for, so that the scene
    // comes up with it.
    setLoginMode(mode);
    waitForScene(SceneType::Login);
    // Accepted terms stay accepted on the device. A later visit must pass false, or agreeToTerms
    // would wait for a button that does not appear.
    if (firstVisit) agreeToTerms();
    waitForLogin();
  }
};

TEST_F(Login, ADeveloperAccountIsTypedAndItsServerChosenFromTheList) {
  server().createRole("veteran");
  reachLogin("veteran", LoginMode::TypedAccount);
  EXPECT_EQ(text("labelServer"), kFirstServer);
  tap("btnLogin");
  waitForText("Please enter your account name.");
  wait(0.5f);
  shot("entry/no_account");
  tapText("OK");
  wait(0.5f);

  // The words "Account name" are refused like an empty field and do not pass as an account.
  typeInto("tfUsername", "Account name");
  tap("btnLogin");
  waitForText("Please enter your account name.");
  wait(0.5f);
  tapText("OK");
  wait(0.5f);
  // Emptied directly, so that the name typed further down stands alone in the field.
  find<lumo::TextField>("tfUsername")->setString("");

  tap("boxSelServer");
  waitUntil([this] { return findEvery<ServerItem>().size() == 3; });
  wait(0.5f);
  shot("entry/server_list");
  EXPECT_EQ(text("labelMenuName"), "1-10 Servers");
  tap(findEvery<ServerItem>().at(0));
  wait(0.5f);
  EXPECT_EQ(GameServerPanel::existing(), nullptr);
  EXPECT_EQ(text("labelServer"), kFirstServer);

  // The blanks around the name are dropped: the user id and the stored name below are plain
  // "veteran".
  typeInto("tfUsername", "  veteran ");
  typeInto("tfPassword", devkit::accessTokenFor("veteran"));
  shot("entry/login_typed");
  tap("btnLogin");
  waitUntilPlaying();
  EXPECT_EQ(account().getLoginVO()->getUserId(), "veteran");
  EXPECT_EQ(engine::Settings::getInstance().getString("username"), "veteran");
}

TEST_F(Login, ThePlatformLoginsReachTheGame) {
  server().createRole("veteran");
  // Both turns share one device, so the terms are accepted in the first turn only. The requests
  // are forgotten at the end of a turn, which is why the count of entries is 1 in both.
  for (const LoginMode mode : {LoginMode::Kestro, LoginMode::AppSdk}) {
    SCOPED_TRACE(static_cast<int>(mode));
    reachLogin("veteran", mode, mode == LoginMode::Kestro);
    EXPECT_EQ(text("labelServer"), kFirstServer);
    EXPECT_FALSE(shows("btnChangeServer"));
    tap("btnLogin");
    waitUntilPlaying();
    EXPECT_EQ(server().countRequests(eMessageRole_EnterGame_C), 1);
    quit();
    server().forgetRequests();
  }
}

// The HTTP services read their endpoints when they are made: a game that ends takes them along, or the next game in
// the same process would ask the last one's servers.
TEST_F(Login, AnEndedGameLeavesNoHttpServiceBehind) {
  reachLogin("veteran", LoginMode::Kestro);
  // Shows that the service existed while the game ran. Otherwise finding none after the quit would
  // prove nothing.
  ASSERT_NE(HttpComm::existing(), nullptr);
  quit();
  EXPECT_EQ(HttpComm::existing(), nullptr);
}

TEST_F(Login, WithTheServicesDownAtFirstTheIndicatorClearsOnceTheyAreUp) {
  server().setHttpDown(true);
  launch("veteran");
  waitForScene(SceneType::Login);
  wait(6);
  EXPECT_TRUE(indicatorShows());
  // The terms wait for consent over the login, which keeps its controls out of sight meanwhile.
  const auto serverLabel = [this] {
    // A std::function, because the search calls itself for the children. It walks the nodes
    // without asking whether they are visible, and so reads the label that shows() does not
    // report.
    const std::function<const lumo::Label*(const engine::Node&)> search =
        [&search](const engine::Node& node) -> const lumo::Label* {
      const auto* label = dynamic_cast<const lumo::Label*>(&node);
      if (label && label->getId() == "labelServer") return label;
      for (const engine::Node* child : node.getChildren()) {
        if (const lumo::Label* found = search(*child)) return found;
      }
      return nullptr;
    };
    const lumo::Label* label = search(scene());
    // A missing label gives a text of its own, so a failed comparison tells it apart from a wrong
    // server name.
    return label ? label->getString() : std::string("no label");
  };
  EXPECT_FALSE(shows("labelServer"));
  EXPECT_EQ(serverLabel(), "Finding servers...");
  shot("entry/servers_down");

  server().setHttpDown(false);
  // Nothing is tapped in between: the game has to keep asking by itself and find the servers once
  // they answer.
  wait(6);
  EXPECT_FALSE(indicatorShows());
  EXPECT_EQ(serverLabel(), kFirstServer);
  agreeToTerms();
  EXPECT_EQ(text("labelServer"), kFirstServer);
}

TEST_F(Login, ServicesThatNeverAnswerAreGivenUpWithAWayToTryAgain) {
  server().createRole("veteran");
  server().setHttpDown(true);
  launch("veteran");
  setLoginMode(LoginMode::Kestro);
  waitForScene(SceneType::Login);
  // Silent services are given up only after a while, hence the long limit. A refused connection is
  // told within 2 seconds in a later case.
  ASSERT_TRUE(waitForText("The game's servers cannot be reached.", 30));
  EXPECT_FALSE(indicatorShows()) << "nothing goes on behind the alert";
  wait(0.5f);
  shot("entry/servers_unreachable");

  // Tried again while they are still down: the same again.
  tap("btn_positive");
  wait(1);
  // The indicator shows that the button really started another round, so the alert that follows is
  // a new one.
  EXPECT_TRUE(indicatorShows());
  ASSERT_TRUE(waitForText("The game's servers cannot be reached.", 30));
  wait(0.5f);

  server().setHttpDown(false);
  tap("btn_positive");
  wait(0.5f);
  agreeToTerms();
  waitForLogin();
  EXPECT_EQ(text("labelServer"), kFirstServer);
  tap("btnLogin");
  waitUntilPlaying();
}

// Servers that are not there refuse the connection at once, and the player hears at once that they cannot be reached:
// from the start, before the terms are accepted, and when Start finds the game's server gone after the list came.
TEST_F(Login, ServersThatRefuseTheConnectionAreSaidToBeUnreachableAtOnce) {
  server().createRole("veteran");
  // Killing the server closes its port, so connections are refused, whereas setHttpDown above
  // leaves the game without answers.
  server().kill();
  launch("veteran");
  setLoginMode(LoginMode::Kestro);
  waitForScene(SceneType::Login);
  ASSERT_TRUE(waitForText("The game's servers cannot be reached.", 2)) << "the refusal is known at once";
  EXPECT_FALSE(indicatorShows());
  wait(0.5f);
  shot("entry/servers_refused");

  server().restart();
  tap("btn_positive");
  settle();
  agreeToTerms();
  waitForLogin();
  EXPECT_EQ(text("labelServer"), kFirstServer);
  // The list has come and a server is selected, so this failure meets the game connection and not
  // the web services. The alert speaks of one server instead of several.
  server().kill();
  tap("btnLogin");
  ASSERT_TRUE(waitForText("The game's server cannot be reached.", 5)) << describe();
  EXPECT_FALSE(findText("has been lost")) << "no connection was ever made";
  EXPECT_FALSE(indicatorShows());
  wait(0.5f);
  shot("entry/server_refused");
}

TEST_F(Login, ARoleThatCannotBeReadIsRefusedInPlainWordsAndKeptAsItWas) {
  server().createRole("ann", "Ann");
  server().createRole("bob", "Bob");
  // The server is stopped before its saved file is cut and restarted after the SavedFile has gone
  // out of scope, so the two do not work on the file at the same time.
  server().kill();
  // Declared outside the block, because the damaged state is compared again at the end, when the
  // file is opened anew.
  std::string damaged;
  {
    test::SavedFile file(server().databasePath());
    file.cutShort("ann");
    damaged = file.stateOf("ann");
  }
  server().restart();

  reachLogin("ann", LoginMode::Kestro);
  tap("btnLogin");
  // The refusal is told in the device's own dialog, and the login waits for another try.
  waitUntil([this] { return !nativeAlerts.empty(); });
  EXPECT_THAT(nativeAlerts,
              testing::ElementsAre("Your role cannot be loaded. It is kept as it was: please contact support."));
  wait(0.5f);
  EXPECT_FALSE(indicatorShows());
  EXPECT_TRUE(waitForScene(SceneType::Login));
  shot("entry/role_unreadable");
  // The refusal must not write anything over the role: its state is still the shortened one from
  // before the login.
  EXPECT_EQ(test::SavedFile(server().databasePath()).stateOf("ann"), damaged);
  quit();

  // Another player of the same server plays on.
  reachLogin("bob", LoginMode::Kestro, false);
  tap("btnLogin");
  waitUntilPlaying();
}

TEST_F(Login, TheLabelNamesTheServerThatTheLoginWillTake) {
  // The user chose the second server on another device.
  httplib::Client tags("127.0.0.1", server().httpPort());
  // Stores server 2 as the account's choice through the web service, past the game, with the
  // credential that the game's own settings hold.
  const auto stored =
      tags.Post("/rest/tag/veteran", {{"Authorization", "Basic " + NetSettings::current().tagCredential}},
                R"({"data": {"Sid": 2}})", "application/json");
  // The result is tested before its status, since a request without an answer leaves no response
  // to read.
  ASSERT_TRUE(stored && stored->status == 200);

  reachLogin("veteran", LoginMode::AppSdk);
  EXPECT_EQ(account().getSelectedServerId(), 2);
  EXPECT_EQ(text("labelServer"), "Mistwood");
  // Opening and closing a support panel over the login must leave the chosen server's name in the
  // label.
  open(PanelType::OuterSupport);
  tap("btn_close");
  wait(0.5f);
  EXPECT_EQ(text("labelServer"), "Mistwood");
}

TEST_F(Login, TheServerListKeepsOnePageForEachTenAndOffersTheLastServer) {
  launchBare("veteran");
  // The last server is read from the device's settings. Id 1 is in the list, so the panel offers
  // it in a box of its own.
  engine::Settings::getInstance().setInt("CacheServerId", 1);
  std::vector<int> chosen;
  GameServerPanel::showPanel([&chosen](const ServerVO& server) { chosen.push_back(server.getSid()); });
  waitUntil([this] { return shows("boxLatest"); });
  // Another answer while the panel is open.
  GameServerPanel::existing()->loadHttp();
  wait(1);
  // The second answer must replace the first: still one page and three servers, not two and six.
  EXPECT_EQ(findEvery<ServerMenuItem>().size(), 1u);
  EXPECT_EQ(findEvery<ServerItem>().size(), 3u);
  // The name is looked up beneath the box, because the same label name could be met elsewhere in
  // the panel.
  EXPECT_EQ(text("labelName", find("boxLatest")), kFirstServer);

  tap("boxLatest");
  wait(0.5f);
  // One tap on the shortcut calls back once with server 1 and closes the panel.
  EXPECT_EQ(chosen, std::vector<int>{1});
  EXPECT_EQ(GameServerPanel::existing(), nullptr);
}

TEST_F(Login, AServerNoLongerListedIsOfferedNoShortcut) {
  launchBare("veteran");
  engine::Settings::getInstance().setInt("CacheServerId", 9);
  GameServerPanel::showPanel([](const ServerVO&) {});
  // The list has to be filled first. Before that the shortcut would be absent for any id, not just
  // for 9, which is not listed.
  waitUntil([this] { return findEvery<ServerItem>().size() == 3; });
  EXPECT_FALSE(shows("boxLatest"));
}

TEST_F(Login, SupportPagesNameTheAccountSafely) {
  // The name holds a blank and an ampersand, which have to be encoded as %20 and %26. A bare
  // ampersand would end the userid parameter after "a%20b".
  launchBare("a b&c");
  const std::string root = NetSettings::current().webPageUrl + "/transform.php?path=";
  open(PanelType::Feedback);
  shot("entry/feedback");
  tap("btn_setting");
  tap("btn_gift_code");
  tap("btn_close");
  wait(0.5f);
  open(PanelType::InnerSupport);
  shot("entry/inner_support");
  tap("btn_official_site");
  tap("btn_copyright");
  EXPECT_EQ(openedUrls, (std::vector<std::string>{root + "2&userid=a%20b%26c", root + "1", root + "4", root + "5"}));

  tap("btn_change_device");
  waitForText("Moving your account to another device is not open yet.");
  tap("btn_qmv_info");
  waitForPanel(PanelType::QmvInfo);
  EXPECT_EQ(text("txtInfo").substr(0, 20), "Welcome to VelMoRa. ");
  tap("btnPrivacy");
  EXPECT_EQ(openedUrls.back(), root + "3");
  shot("entry/terms");
  tap("btn_close");
  wait(0.5f);
  EXPECT_FALSE(isOpen(PanelType::QmvInfo));

  open(PanelType::OuterSupport);
  shot("entry/outer_support");
  tap("btn_setting");
  waitForText("This is not open yet.");
}

TEST_F(Login, TheStandInServesThePagesAndQuotesTheAccount) {
  httplib::Client web("127.0.0.1", server().httpPort());
  // The user id decodes to "<b>ann". The page has to show it as text, with the brackets escaped,
  // and must not contain the tag itself.
  const auto settings = web.Get("/transform.php?path=2&userid=%3Cb%3Eann");
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->status, 200);
  EXPECT_NE(settings->body.find("Account settings"), std::string::npos);
  EXPECT_NE(settings->body.find("&lt;b&gt;ann"), std::string::npos);
  EXPECT_EQ(settings->body.find("<b>"), std::string::npos);
  // A page number that the server does not know is answered with status 400, so the request itself
  // still succeeds.
  const auto unknown = web.Get("/transform.php?path=9");
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->status, 400);
}

}  // namespace
}  // namespace velmora
