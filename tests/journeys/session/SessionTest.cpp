/*
 * Runs the client against a test server and checks a session from login to its end: start-up
 * order, refusals, cut or stalled connections, stray frames, the day change and a return from the
 * background. The tests act on the client through `game` and watch or disturb the other end
 * through `server`, a reference into the same Journey. Two kinds of evidence recur: the ordered
 * request ids the server recorded, and the client's models held against the role the server saved.
 * Where a test forgets the recorded requests first, its later counts cover only what follows.
 */
#include <gmock/gmock.h>

#include "Classes/comm/SocketComm.h"
#include "Classes/comm/transport/Socket.h"
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "role.pb.h"
#include "tests/support/Bot.h"
#include "tests/support/Journey.h"

namespace {

using namespace velmora;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

// A fragment of the alert's text. Tests use it both to wait for the alert and to prove its
// absence.
constexpr const char* kLostAlert = "has been lost";
constexpr uint32_t kSomeRefusal = 0xFFFFFF;

/// From entering the game to the last of the start-up data, with one kind of chapter open, and the goals of the open
/// level rush and arena rank events.
const std::vector<uint32_t> kStartUp = {eMessageRole_EnterGame_C,
                                        eMessageOperation_GetOperationInfo_C,
                                        eMessageRole_DailyDoTimes_C,
                                        eMessageRole_DailyDoTimes_C,
                                        eMessageRole_DailyDoTimes_C,
                                        eMessageRole_DailyDoTimes_C,
                                        eMessageRole_DailyDoTimes_C,
                                        eMessageRole_DailyDoTimes_C,
                                        eMessageRole_DailyDoTimes_C,
                                        eMessageOperation_GetLevelupInfo_C,
                                        eMessageOperation_GetArenaRankInfo_C,
                                        eMessageLevel_ChapterList_C,
                                        eMessageLevel_Chapter_C,
                                        eMessageItem_DetailInfos_C,
                                        eMessageRole_GetSoulInfo_C,
                                        eMessageHero_HeroList_C,
                                        eMessageSocial_GetRelation_C,
                                        eMessageSocial_GetInvitation_C,
                                        eMessageArena_ArenaInfo_C,
                                        eMessageRole_GetOpenSystem_C,
                                        eMessageItem_GetShopList_C,
                                        eMessageOperation_GetSevenOnlineInfo_C,
                                        eMessageOperation_GetGardenInfo_C,
                                        eMessageOperation_QuerySigninInfo_C,
                                        eMessageRole_GetTiroGuideInfo_C,
                                        eMessageRole_GetDialogue_C};

// GoogleTest builds a new fixture for each test, so the Journey and the requests recorded by its
// server start afresh every time.
class Session : public testing::Test {
 protected:
  /// What the server was asked up to the end of the start-up, pings aside, with the chapter requests counted once.
  std::vector<uint32_t> startUpRequests() {
    std::vector<uint32_t> ids = server.requestIds();
    std::erase(ids, eMessageUtils_Ping_CS);
    // Merges only neighbouring repeats of id 5123: a run of three becomes one. Other repeats must
    // stay, as the seven DailyDoTimes requests in a row are part of the expected order.
    ids.erase(std::unique(ids.begin(), ids.end(), [](uint32_t a, uint32_t b) { return a == b && a == 5123; }),
              ids.end());
    // Cuts after the first request that ends the start-up, so later traffic can't upset the
    // comparison. If that request never came, the list stays whole and the comparison shows how
    // far the start-up got.
    if (const auto last = std::ranges::find(ids, kStartUp.back()); last != ids.end()) ids.erase(last + 1, ids.end());
    return ids;
  }

  // `login` holds the ids expected before EnterGame, which is itself the first entry of kStartUp.
  // It is taken by value, so the caller's list is untouched.
  static std::vector<uint32_t> startUpAfter(std::vector<uint32_t> login) {
    login.insert(login.end(), kStartUp.begin(), kStartUp.end());
    return login;
  }

  // Checks what the server saved against the client, so a property known only to the client goes
  // unnoticed. Heroes are compared by number alone, the formation in order too.
  void expectModelsToMatchServer(const std::string& user) {
    const test::SavedPlayer saved = server.player(user);
    EXPECT_EQ(player().getRoleID(), saved.id());
    EXPECT_EQ(player().getRoleName(), saved.name());
    for (const auto& [property, value] : saved.properties()) {
      EXPECT_EQ(player().getProperty(static_cast<PropertyTypeEnum>(property)), value) << "property " << property;
    }
    EXPECT_THAT(heroes().getFormation(), ElementsAreArray(saved.formation()));
    EXPECT_EQ(heroes().getHeroList().size(), static_cast<size_t>(saved.heroes_size()));
    // Equal sizes catch items that only the client holds; the loop below catches missing items and
    // wrong counts.
    EXPECT_EQ(bag().getDict().size(), static_cast<size_t>(saved.items_size()));
    for (const auto& item : saved.items()) {
      const BaseItemVO* held = bag().getItemForEntityID(item.base().entityid());
      EXPECT_TRUE(held && held->getCount() == item.base().count()) << item.ShortDebugString();
    }
  }

  void buyStrength() { SocketComm::getInstance()->send(eMessageRole_BuyStrength_C, true); }

  test::Journey game;
  // Must stay below `game`: members are initialised in the order of their declaration, and this
  // reference is taken from it.
  test::TestServer& server = game.server();
};

TEST_F(Session, AReturningAccountStartsUpInOrderAndHoldsWhatTheServerHolds) {
  game.enterAs("veteran");
  EXPECT_EQ(startUpRequests(), startUpAfter({eMessageRole_Login_C}));
  EXPECT_THAT(SocketComm::getInstance()->getWaitingRequests(), IsEmpty());
  // Guards the comparison below, which would also pass if both sides held nothing.
  EXPECT_GT(bag().getDict().size(), 50u);
  EXPECT_GT(player().getBattlePoint(), 0u);
  expectModelsToMatchServer("veteran");

  buyStrength();
  game.waitForText("Stamina restored");
  expectModelsToMatchServer("veteran");
}

TEST_F(Session, ANewAccountStartsUpOnceItsRoleIsMade) {
  game.launchBare("ann");
  game.connect();
  // The role may be made only after the login has been received and answered, hence the two waits
  // before CreateRole is sent.
  game.waitUntil([this] { return server.countRequests(eMessageRole_Login_C) == 1; });
  game.waitForAnswers();
  SocketComm::getInstance()->send(eMessageRole_CreateRole_C, true, "ann", 1, "Ann", "16", "0.6");
  game.wait(1);

  EXPECT_EQ(startUpRequests(), startUpAfter({eMessageRole_Login_C, eMessageRole_CreateRole_C}));
  EXPECT_EQ(player().getLv(), 1u);
  expectModelsToMatchServer("ann");
}

TEST_F(Session, StrengthAndSkillPointsGrowAlikeOnBothSides) {
  server.createRole("veteran");
  // The saved role is changed before the client enters, so both sides start from 3 strength and no
  // skill points.
  server.edit("veteran", [](test::SavedPlayer& saved) {
    (*saved.mutable_properties())[msg::eRoleProp_Strength] = 3;
    (*saved.mutable_properties())[msg::eRoleProp_SkillPoint] = 0;
  });
  game.enterAs("veteran");
  game.clock().advance(1000);
  game.wait(2);

  // Three points must have grown on top of the 3 saved. The skill points' exact number is left to
  // the comparison with the server.
  EXPECT_EQ(player().getStrength(), 6u);
  EXPECT_GT(player().getSkillPoint(), 0u);
  expectModelsToMatchServer("veteran");
}

TEST_F(Session, RefusedStartUpRequestsDoNotHangTheLogin) {
  for (const MsgID id : {eMessageOperation_GetOperationInfo_C, eMessageLevel_Chapter_C, eMessageArena_ArenaInfo_C}) {
    // Each of the three requests is refused once, and none may be left waiting afterwards.
    server.refuseNext(id, kSomeRefusal);
  }
  game.enterAs("veteran");
  EXPECT_THAT(SocketComm::getInstance()->getWaitingRequests(), IsEmpty());
  expectModelsToMatchServer("veteran");
}

TEST_F(Session, ACutConnectionResumesSilently) {
  game.enterAs("veteran");
  server.forgetRequests();
  server.drop();
  game.waitUntil([this] { return server.countRequests(eMessageRole_EnterGame_C) == 1; });
  game.wait(1);

  // Resuming takes a login and an EnterGame alone; the rest of the start-up isn't asked for again.
  EXPECT_THAT(server.requestIds(), ElementsAre(eMessageRole_Login_C, eMessageRole_EnterGame_C));
  EXPECT_FALSE(game.showsText(kLostAlert));
  buyStrength();
  game.waitForText("Stamina restored");
}

TEST_F(Session, APingAnsweredWhileTheClockLeapsKeepsTheConnection) {
  game.enterAs("veteran");
  server.forgetRequests();
  // The frame that sends the heartbeat's ping; its answer is in before the next, as far ahead as that comes.
  const size_t sent = Socket::existing()->getSentCount();
  ASSERT_TRUE(game.waitUntil([sent] { return Socket::existing()->getSentCount() > sent; }, 15));
  // The ping must still be open here, or the leap of the clock would test nothing.
  ASSERT_TRUE(SocketComm::getInstance()->isAwaitingPing());
  game.clock().advance(std::chrono::hours(1));
  game.wait(1);

  EXPECT_FALSE(SocketComm::getInstance()->isAwaitingPing());
  // A lone ping also proves that no new login took place, as a reconnect would have added its
  // requests.
  EXPECT_THAT(server.requestIds(), ElementsAre(eMessageUtils_Ping_CS));
}

TEST_F(Session, AStoppedServerGivesFiveAttemptsAndOneAlert) {
  game.enterAs("veteran");
  server.kill();
  for (const char* attempt : {"1 of 5", "2 of 5", "3 of 5", "4 of 5", "5 of 5"}) game.waitForText(attempt);
  game.waitForText(kLostAlert);
  game.wait(20);
  game.shot("session/lost");

  game.tapText("OK");
  game.waitForScene(SceneType::Login);
  game.wait(1);
  // With one alert, a single OK leaves none; a second one stacked beneath would still show.
  EXPECT_FALSE(game.showsText(kLostAlert));
}

TEST_F(Session, AServerThatStopsReadingNeverStallsAFrameAndIsGivenUp) {
  game.enterAs("veteran");
  server.forgetRequests();
  server.stall(true);
  // Far more than the sockets' buffers hold.
  const std::string line(60'000, 'x');
  // 400 lines of 60,000 characters make 24 million bytes. A frame runs after each send, so a send
  // that blocked would hold up this loop.
  for (int i = 0; i < 400; ++i) {
    SocketComm::getInstance()->send(eMessageRole_CheckRolename_C, false, line);
    game.step();
  }
  game.waitUntil([this] { return server.countRequests(eMessageRole_EnterGame_C) == 1; }, 20);
}

TEST_F(Session, AWrongTokenEndsAtTheLogin) {
  game.launchBare("veteran");
  game.java().reportLogin("stolen");
  game.connect();
  game.waitForScene(SceneType::Login);
  EXPECT_EQ(game.nativeAlerts.size(), 1u);
  EXPECT_EQ(server.countRequests(eMessageRole_EnterGame_C), 0);
  // The token handed over by the login must not reach the log.
  EXPECT_FALSE(game.log().contains("stolen"));
}

TEST_F(Session, ALoginElsewhereEndsAtTheLogin) {
  game.enterAs("veteran");
  // The bot is a temporary and is gone at the end of this statement, so the client has to be
  // logged out by its login alone.
  test::Bot(server).enterAs("veteran");
  game.waitForText("logged you out");
  EXPECT_EQ(game.views().getRuningSceneType(), SceneType::Login);
}

TEST_F(Session, GarbageAndUnknownFramesLeaveTheSessionGoing) {
  game.enterAs("veteran");
  for (uint16_t id = 256; id < 0x2300; ++id) {
    // These end the session by their id alone: a logout, and what stands for a refused login.
    const bool ends = id == eMessageRole_Logout_CS || id == eMessageRole_Login_C || id == eMessageRole_EnterGame_C;
    // Of each block of 256 ids the first 64 are pushed: 256 to 319 go out, 320 to 511 don't, and
    // 512 begins the next block.
    if (id % 256 < 64 && !ends) server.push(id, "\xff\xff\xff");
  }
  game.wait(1);
  expectModelsToMatchServer("veteran");
  buyStrength();
  game.waitForText("Stamina restored");
}

TEST_F(Session, TheDayChangeClearsTheDailyCountersOnBothSides) {
  game.enterAs("veteran");
  buyStrength();
  game.waitForAnswers();
  // Seeing 1 first makes the later 0 proof of a reset.
  EXPECT_EQ(account().buyStrenght().times, 1);

  game.clock().advance(std::chrono::hours(12));
  game.wait(1);
  EXPECT_EQ(account().buyStrenght().times, 0);
  EXPECT_EQ(server.player("veteran").daily_size(), 0);
}

TEST_F(Session, AShortAbsenceSendsAPingAndALongOneRelaunches) {
  // Forgets the earlier requests, lets the clock run on between background and foreground, then
  // steps two frames so that the client can react before the checks.
  const auto stayAway = [this](int seconds) {
    server.forgetRequests();
    game.app().onEnterBackground();
    game.clock().advance(seconds);
    game.app().onEnterForeground();
    game.step(2);
  };
  game.enterAs("veteran");
  stayAway(10);
  EXPECT_THAT(server.requestIds(), ElementsAre(eMessageUtils_Ping_CS));
  stayAway(301);
  // After 301 seconds the socket is gone altogether and the Logo scene runs, whereas 10 seconds
  // cost just one ping.
  EXPECT_FALSE(Socket::existing());
  EXPECT_EQ(game.views().getRuningSceneType(), SceneType::Logo);
}

}  // namespace
