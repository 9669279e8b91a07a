/*
 * Sends requests through `Http` and `HttpComm` to a local web server and checks which callbacks
 * run, with what outcome, and what the account data holds afterwards. A test queues the server's
 * answers, sends its requests and calls `settle`, which steps the stage until both the client and
 * `Http` are idle. The first fixture records packages and delegate events; the second builds on
 * it, points the network settings at the local server and fills in an account. The singletons
 * outlive a single test, so each fixture registers their destruction with the stage.
 */
#include "Classes/comm/http/Http.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Classes/app/BundleMgr.h"
#include "Classes/comm/NetSettings.h"
#include "Classes/comm/http/HttpComm.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "engine/platform/HttpClient.h"
#include "tests/comm/WebPeer.h"
#include "tests/support/Stage.h"

namespace velmora {
namespace {

using testing::ElementsAre;

// The fixture is itself the delegate, so what `Http` reports ends up as text in `events`, in the
// order in which it happened.
class HttpTest : public testing::Test, public HttpDelegate {
 protected:
  HttpTest() {
    stage.atEnd([this] {
      results.clear();
      Http::destroy();
    });
  }

  /// Lets every request run to its callback.
  void settle() {
    // `existing` does not create an instance, unlike `getInstance`, so waiting does not bring back
    // an `Http` that a test destroyed; a missing one counts as idle.
    stage.await([&] {
      stage.step();
      return !engine::HttpClient::getInstance().isBusy() && !(Http::existing() && Http::existing()->isBusy());
    });
  }
  // The package is kept in a handle, which holds it alive after the callback has returned.
  HttpCallback keep() {
    return [this](HPackage* package) { results.push_back(package); };
  }

  void onHttpResponse(HPackage* package) override { events.push_back("response " + package->getResponseData()); }
  void onHttpLoading(bool loading) override { events.push_back(loading ? "loading" : "idle"); }
  void onHttpRetry(const std::string&, unsigned attempts, unsigned) override {
    events.push_back("retry " + std::to_string(attempts));
  }

  std::vector<engine::Handle<HPackage>> results;
  std::vector<std::string> events;
  test::WebPeer web;
  test::Stage stage;
};

// The requests share one tag, so the tag cannot tell them apart. Each carries a pointer to its
// case as user data, by which the loop at the end matches answer and expectation; `cases` must
// therefore outlive `settle`.
TEST_F(HttpTest, RequestsWithOneTagEachGetTheirOwnAnswer) {
  struct Case {
    std::string body;
    int status;
    bool decodeJson;
    bool success;
    bool decoded;
  };
  // Decoding accepts an object or an array only: "12" is valid JSON and still fails. A 404 fails
  // although its body would decode. Without decoding, a 200 is a success whose decoded data stays
  // null.
  Case cases[] = {{R"({"a": 1})", 200, true, true, true}, {"[]", 200, true, true, true},
                  {"12", 200, true, false, false},        {"<html>", 200, true, false, false},
                  {"{}", 404, true, false, false},        {"{}", 200, false, true, false}};
  for (Case& c : cases) {
    web.answer(c.body, c.status);
    Http::getInstance()->send({.url = web.url(), .tag = "same", .userData = &c, .decodeJson = c.decodeJson}, keep());
  }
  settle();

  ASSERT_EQ(results.size(), std::size(cases));
  for (const HPackage* result : results) {
    const Case& c = *static_cast<Case*>(result->getUserData());
    EXPECT_EQ(result->getResponseData(), c.body);
    EXPECT_EQ(result->getIsSuccess(), c.success) << c.body;
    EXPECT_EQ(!result->getDecodedData().isNull(), c.decoded) << c.body;
  }
}

// Two retries make three attempts. The failures of the first two show only as retries, and the
// delegate receives the last answer alone, between one "loading" and one "idle". The body has to
// be sent again with each attempt, which the last request shows.
TEST_F(HttpTest, TheDelegateHearsOfLoadingRetriesAndTheLastFailure) {
  for (const char* body : {"first", "second", "third"}) web.answer(body, 500);
  Http::getInstance()->setDelegate(this);
  Http::getInstance()->send({.url = web.url(), .body = "data", .showLoading = true, .retries = 2});
  settle();

  EXPECT_THAT(events, ElementsAre("loading", "retry 1", "retry 2", "response third", "idle"));
  ASSERT_EQ(web.requests().size(), 3u);
  EXPECT_EQ(web.requests().back().body, "data");
}

TEST_F(HttpTest, DestroyedFromACallbackItCallsNobodyElse) {
  // `Http` is destroyed while it is still inside this callback, so it must not touch its own state
  // after the call returns. The second request is pending at that moment, and its callback has to
  // be dropped.
  Http::getInstance()->send({.url = web.url()}, [](HPackage*) { Http::destroy(); });
  Http::getInstance()->send({.url = web.url()}, keep());
  settle();
  EXPECT_FALSE(Http::existing());
  EXPECT_TRUE(results.empty());
}

class HttpCommTest : public HttpTest {
 protected:
  HttpCommTest() {
    // The base fixture is built first, so the server is already running and can give its addresses
    // here.
    NetSettings::replace(NetSettings{{web.url("/first"), web.url("/second")}, web.url("/tag/"), "c2VjcmV0", {}});
    AppConf& conf = BundleMgr::getInstance()->getAppConf();
    conf.loginMode = LoginMode::AppSdk;
    // Selects the second admin address, counted from 1, which is why the server list is fetched
    // from /second.
    conf.adminServer = 2;
    conf.pid = 7;
    // The space, the slashes and the question mark must be escaped in the tag's address; otherwise
    // the id would change the path or begin a query.
    account().getLoginVO()->setUserId("a b/../c?");
    stage.atEnd([] {
      HttpComm::destroy();
      DataMgr::destroy();
      BundleMgr::destroy();
      NetSettings::replace(std::nullopt);
    });
  }

  void fetchServers(const std::string& body, int status = 200) {
    web.answer(body, status);
    HttpComm::getInstance()->getServerList(keep(), nullptr);
    settle();
  }
  /// Whether the callback ran.
  bool fetchTag(const std::string& body, int status = 200) {
    // Emptied first, so that a result at the end can only come from this call.
    results.clear();
    web.answer(body, status);
    HttpComm::getInstance()->getServerTag(keep(), nullptr);
    settle();
    return !results.empty();
  }

  // The first row has strings throughout and the last has numbers and a null, and both must be
  // read; the two between them are too short and not a row at all.
  static constexpr char kServers[] = R"({"servers": [
      ["1", "1", "101", "S1", "1", "", "10.0.0.1", "8000", "0"], ["too", "short"], "no row",
      [2, 1, 102, 2, 3, null, "10.0.0.2", 8001, 2]]})";
};

TEST_F(HttpCommTest, TheServerListIsReplacedAndBadRowsAreSkipped) {
  fetchServers(kServers);
  EXPECT_EQ(web.requests().back().target, "/second?mod=Servers&act=getServers&visitType=1&pid=7");
  // A reference to the account's own list, so it shows each later fetch without being asked for
  // again.
  const auto& servers = account().getServerList();
  ASSERT_EQ(servers.size(), 2u);
  const auto row = [](const ServerVO* s) {
    return std::tuple(s->getId(), s->getSid(), s->getName(), s->getCommend(), s->getIp(), s->getPort(), s->getClosed());
  };
  // A recommendation mark of 1 counts and 3 does not, while any closed mark but 0 closes a server,
  // as the 2 in the second row does. The number 2 given as a name becomes the text "2".
  EXPECT_EQ(row(servers[0]), std::tuple(1, 101, "S1", true, "10.0.0.1", 8000, false));
  EXPECT_EQ(row(servers[1]), std::tuple(2, 102, "2", false, "10.0.0.2", 8001, true));

  // The list is filled anew before each bad answer, so an empty list proves that the old servers
  // were removed. The callback reports success for a 200 even if the body holds no list.
  for (const auto& [body, status] : {std::pair{"[1]", 200}, {R"({"servers": 5})", 200}, {kServers, 500}}) {
    fetchServers(kServers);
    results.clear();
    fetchServers(body, status);
    EXPECT_TRUE(servers.empty()) << body;
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]->getIsSuccess(), status == 200);
  }
}

TEST_F(HttpCommTest, TheTagSelectsAServerOrOneIsPickedAndStored) {
  // A Sid of "0" names no server, and with an empty list there is none to pick, so the callback
  // does not run. The later Sid of 205 is taken although the list is still empty.
  EXPECT_FALSE(fetchTag(R"({"data": {"Sid": "0"}})")) << "no server to pick from";
  EXPECT_FALSE(fetchTag(R"({"data": {"Sid": "205"}})", 401));
  EXPECT_TRUE(fetchTag(R"({"data": {"Sid": "205"}})"));
  EXPECT_EQ(account().getSelectedServerId(), 205);
  // One request for each of the three calls: nothing was stored for the two without a selection,
  // nor for a tag that already named a server.
  ASSERT_EQ(web.requests().size(), 3u);
  EXPECT_EQ(web.requests().back().target, "/tag/a%20b%2F..%2Fc%3F");

  fetchServers(kServers);
  // The data is an array instead of an object, so it names no server and one is picked. Server 102
  // is closed, which leaves 101 as the only choice and makes the outcome certain.
  EXPECT_TRUE(fetchTag(R"({"data": [1]})"));
  EXPECT_EQ(account().getSelectedServerId(), 101) << "the only open one";
  const httplib::Request stored = web.requests().back();
  EXPECT_EQ(stored.method, "POST");
  EXPECT_EQ(stored.get_header_value("Authorization"), "Basic c2VjcmV0");
  EXPECT_THAT(stored.body, testing::MatchesRegex(R"(\{\s*"data" :\s*\{\s*"Sid" : 101\s*\}\s*\}\s*)"));
  // The credential goes out in the header and must not appear in the log.
  EXPECT_FALSE(stage.log().contains("c2VjcmV0"));
}

TEST_F(HttpCommTest, OnlyTheLatestCallbackRunsAndNoneThatWasWithdrawn) {
  HttpComm& comm = *HttpComm::getInstance();
  // The second call takes the place of this callback before any answer has arrived, so only one
  // result is counted.
  comm.getServerList([](HPackage*) { ADD_FAILURE() << "replaced"; }, nullptr);
  comm.getServerList(keep(), nullptr);
  settle();
  EXPECT_EQ(results.size(), 1u);

  const auto owner = engine::makeHandle<engine::Object>();
  web.answer(R"({"update": "res", "ver": "2", "url": "u"})");
  comm.getUpdateInfo([](HPackage*) { ADD_FAILURE() << "withdrawn"; }, owner);
  // Withdraws the callback by its owner while the request is still running. The answer is
  // processed all the same, so the update data is filled in although nobody is called.
  comm.removeCallfunc(owner);
  settle();
  EXPECT_EQ(account().getUpdateVO()->getUpdateType(), UpdateVO::Type::Resource);
  EXPECT_EQ(account().getUpdateVO()->getResVer(), "2");
}

}  // namespace
}  // namespace velmora
