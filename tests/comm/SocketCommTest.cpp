/*
 * Tests the client's connection from login through loss and return, against a server that the test
 * plays over loopback. The constructor takes the client through connection and login, so a test
 * body begins with the start-up requests still open; startPlaying or finishStartUp answers them.
 * From then on a test reads what the client sent with requests(), replies with answer() or
 * refuse(), and looks at the events, status changes, waits and screens that follow. Small panels
 * at the side declare replies, refusals and asks, to show how screens take part.
 */
#include "Classes/comm/SocketComm.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "Classes/base/Lang.h"
#include "Classes/comm/requests/Mail.h"
#include "Classes/comm/transport/Socket.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/view/common/popup/IndicatorView.h"
#include "Classes/view/common/popup/ToastView.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "lumo/util/TimeUtil.h"
#include "mail.pb.h"
#include "operation.pb.h"
#include "role.pb.h"
#include "tests/comm/ClientFixture.h"
#include "utils.pb.h"

namespace velmora {
namespace {

using test::frame;
using test::frameOf;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

/// The client against a server that the test plays by hand.
class SocketCommTest : public test::ClientFixture, public SocketObserver {
 protected:
  // The server has to be in the list and selected before connect, which looks there for the
  // address. Observer and listener are in place before it as well, so that the first status and
  // the first events are recorded.
  SocketCommTest() {
    auto server = engine::makeHandle<ServerVO>();
    server->setSid(1);
    server->setIp("127.0.0.1");
    server->setPort(peer.port());
    account().getServerList().push_back(server);
    account().setSelectedServer(1);
    account().getLoginVO()->setUserId("tester");

    comm().registerObserver(this);
    engine::Director::getInstance().getEventDispatcher().addCustomListener(kSocketCommEvent, [this](auto* event) {
      const auto* data = static_cast<const CommData*>(event->getUserData());
      heard.emplace_back(data->getMsgId(), data->getErrorCode());
    });
    comm().connect(false);
    acceptLogin();
  }

  static SocketComm& comm() { return *SocketComm::getInstance(); }
  void onConnectStatusChange(bool connected) override { statuses.push_back(connected); }

  // Sends one frame and returns when the client has dealt with it. The count is taken before the
  // write, so an arrival cannot be missed, and one further step lets the game act on the frame.
  // The handle keeps the socket object alive during the wait.
  void answer(const std::string& oneFrame) {
    const engine::Handle<Socket> socket = Socket::getInstance();
    const size_t before = socket->getReceivedCount();
    peer.write(oneFrame);
    game.await([&] { return socket->getReceivedCount() > before; });
    game.step();
  }
  // A refusal is a message of its own that names the refused request in cmd, so it ends that
  // request's wait and no other.
  void refuse(MsgID request, int code = 1) {
    answer(frameOf<msg::utils::MessageUtilsErrorcode>("cmd: " + std::to_string(request) +
                                                      " result: " + std::to_string(code)));
  }
  /// The ids that the client has sent since the last call.
  std::vector<MsgID> requests() {
    std::vector<MsgID> ids;
    // Reads just as many frames as the client counts as sent, so the peer does not wait for one
    // that never comes.
    for (; read < Socket::getInstance()->getSentCount(); ++read) ids.push_back(peer.readId());
    return ids;
  }

  /// Takes a connection up to the role's details.
  void acceptLogin() {
    // These checks sit in a function of their own because ASSERT macros return from the function,
    // which a constructor does not allow.
    ASSERT_TRUE(peer.accept());
    // The sent count starts anew with each connection. Without this reset, requests() would pass
    // over the first frames of the new one.
    read = 0;
    game.await([] { return Socket::getInstance()->isConnected(); });
    answer(frameOf<msg::role::MessageRoleList>("rolelist { roleid: 9 } entertoken: 't'"));
    // Login leaves on connecting and the entry follows the role list, so both are read in one go
    // here.
    EXPECT_THAT(requests(), ElementsAre(eMessageRole_Login_C, eMessageRole_EnterGame_C));
    answer(roleDetail());
  }
  static std::string roleDetail() {
    // The zone gets the client's own present time, so that a clock set by it does not jump.
    return frameOf<msg::role::MessageRoleDetailInfo>(
        "role { roleid: 9 } zone { servertime: " + std::to_string(lumo::TimeUtil::getTimestamp()) + " }");
  }
  /// Gets through the start-up with `respond` as the answer to every request, and returns how many there were.
  size_t finishStartUp(const std::function<void(MsgID)>& respond) {
    size_t count = 0;
    // An answer may bring on further requests, so this goes round until a round finds none. It
    // ends the same way when the start-up is stuck, which is why callers check the count, the ids
    // or a silent return afterwards.
    for (auto ids = requests(); !ids.empty(); ids = requests()) {
      for (const MsgID id : ids) respond(id);
      count += ids.size();
    }
    // Tests that compare the events should see their own and not those of the start-up.
    heard.clear();
    return count;
  }
  // Answers with empty bodies and relies on a reply's id being one above its request's.
  void startPlaying() {
    finishStartUp([this](MsgID request) { answer(frame(request + 1)); });
  }
  /// Only a session that has finished its start-up comes back by itself, and then it fetches nothing.
  void expectSilentReturn() {
    // Cleared before the cut, so the wait below ends with the new loss and not with an older
    // entry.
    statuses.clear();
    peer.hangUp();
    game.await([&] { return !statuses.empty(); });
    // After a loss the client has to open the next connection by itself; the test does not call
    // connect.
    ASSERT_FALSE(Socket::isDestroied());
    acceptLogin();
    EXPECT_THAT(requests(), IsEmpty());
    // One loss and one return, with no failed attempt in between.
    EXPECT_THAT(statuses, ElementsAre(false, true));
  }

  test::LoopbackPeer peer;
  // How many of the present connection's frames the peer has read.
  size_t read = 0;
  // Message id and error code of each event, in order. A reply has code 0; a refusal comes under
  // the request's id.
  std::vector<std::pair<int, int>> heard;
  std::vector<bool> statuses;
};

TEST_F(SocketCommTest, AWaitEndsWithItsReplyOrRefusalOrAnUnreadableAnswer) {
  startPlaying();
  comm().send(eMessageRole_GachaInfo_C, true);
  comm().send(eMessageRole_GachaInfo_C, true);
  comm().send(eMessageItem_GetShopInfo_C, true, 2);
  comm().send(eMessageItem_GetShopInfo_C, false, 2);
  comm().send(eMessageMail_GetInBox_C, true);
  comm().send(eMessageTower_TowerInfo_C, true);
  comm().send(eMessageItem_BuyArticle_C, true, "not a number");
  // Seven sends make six frames, since the one with a text for a number is refused before it
  // leaves.
  EXPECT_EQ(requests().size(), 6u);

  // An unknown id is announced to listeners but ends no wait. The list below has four entries: the
  // two equal requests share one, and the send with false waits for nothing.
  answer(frame(0xBEEF, "unknown"));
  EXPECT_THAT(comm().getWaitingRequests(), ElementsAre(eMessageRole_GachaInfo_C, eMessageItem_GetShopInfo_C,
                                                       eMessageMail_GetInBox_C, eMessageTower_TowerInfo_C));
  answer(frame(eMessageRole_GachaInfo_S));
  refuse(eMessageItem_GetShopInfo_C, 77);
  // An answer that cannot be read still ends the wait for its request, though no listener hears of
  // it.
  answer(frame(eMessageTower_TowerInfo_S, test::kGarbage));
  EXPECT_THAT(comm().getWaitingRequests(), ElementsAre(eMessageMail_GetInBox_C));
  // An unreadable refusal cannot say which request it means, yet the wait that is left must not
  // outlive it.
  answer(frame(eMessageUtils_Errorcode_S, test::kGarbage));

  EXPECT_THAT(comm().getWaitingRequests(), IsEmpty());
  EXPECT_THAT(heard,
              ElementsAre(Pair(0xBEEF, 0), Pair(eMessageRole_GachaInfo_S, 0), Pair(eMessageItem_GetShopInfo_C, 77)));
}

TEST_F(SocketCommTest, TheBusyIndicatorSparesOnlyOneQuickRequest) {
  startPlaying();
  const auto busy = [&] { return !game.findEvery<IndicatorView>().empty(); };
  comm().send(eMessageRole_GachaInfo_C, true);
  // The indicator comes after a delay, which by the waits of this test lies between 0.2 and 0.4
  // seconds.
  game.wait(0.2f);
  EXPECT_FALSE(busy());
  answer(frame(eMessageRole_GachaInfo_S));
  // 0.4 seconds after the send, the delay would have run out; the answer has to have cancelled it.
  game.wait(0.2f);
  EXPECT_FALSE(busy());

  comm().send(eMessageRole_GachaInfo_C, true);
  game.wait(0.4f);
  EXPECT_TRUE(busy());
  answer(frame(eMessageRole_GachaInfo_S));
  EXPECT_FALSE(busy());

  comm().send(eMessageRole_GachaInfo_C, true);
  comm().send(eMessageMail_GetInBox_C, true);
  // With two requests waiting the indicator shows at once, and below it stays until both are
  // answered.
  EXPECT_TRUE(busy());
  answer(frame(eMessageMail_GetInBox_S));
  EXPECT_TRUE(busy());
}

TEST_F(SocketCommTest, APaidRequestGoesOnceUntilItIsAnsweredAndADoubleTapIsOverOrItIsRefusedOrLost) {
  startPlaying();
  // The arguments are part of what is held: the same request with 2, 2 counts as another purchase.
  const auto buy = [] { return comm().sendOnce(eMessageItem_BuyArticle_C, 2, 1); };
  EXPECT_TRUE(buy());
  EXPECT_FALSE(buy()) << "a second tap before the answer";
  EXPECT_TRUE(comm().sendOnce(eMessageRole_BuyStrength_C)) << "another purchase is not held";
  EXPECT_THAT(requests(), ElementsAre(eMessageItem_BuyArticle_C, eMessageRole_BuyStrength_C));

  answer(frame(eMessageItem_BuyArticle_S));
  // The answer alone does not release the button. A short pause after it has to pass too, and half
  // a second is enough.
  EXPECT_FALSE(buy()) << "the second tap of a double tap, after a quick answer";
  game.wait(0.5f);
  EXPECT_TRUE(buy());
  answer(frame(eMessageItem_BuyArticle_S));
  EXPECT_TRUE(comm().sendOnce(eMessageItem_BuyArticle_C, 2, 2)) << "another shelf is another button";
  answer(frame(eMessageItem_BuyArticle_S));
  game.wait(0.5f);
  EXPECT_TRUE(buy());
  // A refusal releases the purchase at once, with no pause before the next tap.
  refuse(eMessageItem_BuyArticle_C);
  EXPECT_TRUE(buy()) << "nothing was paid for the refused one";
  // The four are the purchase after the first pause, the one from the other shelf, the one after
  // the second pause and the one after the refusal.
  EXPECT_THAT(requests(), ElementsAre(eMessageItem_BuyArticle_C, eMessageItem_BuyArticle_C, eMessageItem_BuyArticle_C,
                                      eMessageItem_BuyArticle_C));

  // The last purchase is still unanswered here, so the loss has to end its wait.
  peer.hangUp();
  game.await([&] { return !comm().isWaitingFor(eMessageItem_BuyArticle_C); });
  acceptLogin();
  EXPECT_TRUE(buy()) << "a lost connection took the wait with it";
}

/// A screen that declares replies as the mail reader does.
class MailScreen : public ViewPanel {
 public:
  bool init() override {
    if (!ViewPanel::init(Options{})) return false;
    // Declared under the request's id, but the handler gets the reply, so taken holds the reply's
    // id.
    onReply(eMessageMail_GotAttachment_C, [this](CommData& data) { taken.push_back(data.getMsgId()); });
    // With a message type given, the handler gets the decoded message itself. This one is a notice
    // that the server sends unasked.
    onReply<msg::mail::MessageRemoveMailNotify>(eMessageMail_RemoveMail_S,
                                                [this](const auto& notice) { removed.push_back(notice.mailid()); });
    // Declaring the refusal takes it over from the default, which is a toast.
    onRefusal(eMessageMail_RemoveMail_C, [this](CommData& data) { refused.push_back(data.getErrorCode()); });
    return true;
  }

  std::vector<MsgID> taken;
  std::vector<uint64_t> removed;
  std::vector<int> refused;
};

TEST_F(SocketCommTest, AScreenHearsWhatItDeclaresWhileItIsOnTheStage) {
  startPlaying();
  const engine::Handle<MailScreen> screen = engine::make<MailScreen>();
  // The screen exists but is not on the stage yet, so this reply must not reach it; taken holds a
  // single entry later on.
  answer(frame(eMessageMail_GotAttachment_S));
  game.views().showPanel(screen);

  // The request's id stands for its reply, which ends the wait.
  EXPECT_TRUE(requests::takeAttachments(7));
  EXPECT_THAT(comm().getWaitingRequests(), ElementsAre(eMessageMail_GotAttachment_C));
  answer(frame(eMessageMail_GotAttachment_S));
  answer(frameOf<msg::mail::MessageRemoveMailNotify>("mailid: 12"));
  EXPECT_THAT(screen->taken, ElementsAre(eMessageMail_GotAttachment_S));
  EXPECT_THAT(screen->removed, ElementsAre(12u));
  EXPECT_THAT(comm().getWaitingRequests(), IsEmpty());

  // A refusal toasts unless the screen says otherwise; one of a request that it did not declare passes it by.
  const std::string invalid = CfgMgr::getInstance()->getErrorcodeDesc(msg::mail::eErrorcodeMail_MailIDInvalid3);
  // Makes sure that there is a text to look for, or the checks below would prove nothing.
  ASSERT_FALSE(invalid.empty());
  refuse(eMessageMail_ReadMail_C, msg::mail::eErrorcodeMail_MailIDInvalid);
  EXPECT_FALSE(game.showsText(invalid));
  refuse(eMessageMail_GotAttachment_C, msg::mail::eErrorcodeMail_MailIDInvalid3);
  EXPECT_TRUE(game.showsText(invalid));
  refuse(eMessageMail_RemoveMail_C, msg::mail::eErrorcodeMail_MailIDInvalid3);
  EXPECT_THAT(screen->refused, ElementsAre(msg::mail::eErrorcodeMail_MailIDInvalid3));
  // The refusals came under the request's id as well, but have not reached the reply handler.
  EXPECT_THAT(screen->taken, ElementsAre(eMessageMail_GotAttachment_S));

  screen->hide();
  // Gives the panel time to leave the stage. The handle keeps it alive, so its lists can still be
  // read.
  game.wait(0.5f);
  ASSERT_FALSE(screen->isRunning());
  answer(frame(eMessageMail_GotAttachment_S));
  EXPECT_THAT(screen->taken, ElementsAre(eMessageMail_GotAttachment_S));
}

/// A screen that only hears another screen's reply, as the town hears the mail taken.
class Onlooker : public ViewPanel {
 public:
  bool init() override {
    if (!ViewPanel::init(Options{})) return false;
    // Hears the reply as onReply does, but takes no charge of a refusal, so no toast comes from
    // this screen.
    onNotice(eMessageMail_GotAttachment_C, [this](CommData& data) { heard.push_back(data.getMsgId()); });
    return true;
  }

  std::vector<MsgID> heard;
};

TEST_F(SocketCommTest, AScreenThatOnlyHearsAReplyLeavesItsRefusalToTheSender) {
  startPlaying();
  const engine::Handle<Onlooker> screen = engine::make<Onlooker>();
  game.views().showPanel(screen);
  answer(frame(eMessageMail_GotAttachment_S));
  EXPECT_THAT(screen->heard, ElementsAre(eMessageMail_GotAttachment_S));

  const std::string invalid = CfgMgr::getInstance()->getErrorcodeDesc(msg::mail::eErrorcodeMail_MailIDInvalid3);
  ASSERT_FALSE(invalid.empty());
  refuse(eMessageMail_GotAttachment_C, msg::mail::eErrorcodeMail_MailIDInvalid3);
  // With no other screen to claim the refusal, the onlooker has to stay quiet about it.
  EXPECT_FALSE(game.showsText(invalid));
  EXPECT_THAT(screen->heard, ElementsAre(eMessageMail_GotAttachment_S));
}

TEST_F(SocketCommTest, ALossRefusesEachWaitingRequestOnceAndWithoutAWord) {
  startPlaying();
  const engine::Handle<MailScreen> screen = engine::make<MailScreen>();
  game.views().showPanel(screen);
  EXPECT_TRUE(requests::takeAttachments(7));
  // The second argument makes the request wait for its reply, and it is the waiting ones that a
  // loss refuses.
  EXPECT_TRUE(comm().send(eMessageMail_RemoveMail_C, true, 7));
  EXPECT_TRUE(requests::peekInBox());  // waits for nothing
  heard.clear();

  statuses.clear();
  peer.hangUp();
  game.await([&] { return !statuses.empty(); });
  // The loss arrives as a refusal of each waiting request under its own id, in the order sent. The
  // peek is absent because it waited for nothing.
  EXPECT_THAT(heard, ElementsAre(Pair(eMessageMail_GotAttachment_C, kConnectionLost),
                                 Pair(eMessageMail_RemoveMail_C, kConnectionLost)));
  EXPECT_THAT(screen->refused, ElementsAre(kConnectionLost));
  EXPECT_THAT(comm().getWaitingRequests(), IsEmpty());
  // The screen declared no refusal for the attachment, so an ordinary one would have toasted here.
  EXPECT_TRUE(game.findEvery<ToastView>().empty()) << "the reconnection says it already";

  heard.clear();
  acceptLogin();
  // The return must not refuse the same requests a second time.
  EXPECT_THAT(heard, testing::Not(testing::Contains(Pair(testing::_, kConnectionLost))));
}

/// A screen that cannot show without the in-box.
class InBoxScreen : public ViewPanel {
 public:
  bool init() override {
    if (!ViewPanel::init(Options{})) return false;
    // Counts the answers, so that a repeated ask shows up as a repeated answer.
    onReply(eMessageMail_GetInBox_C, [this](CommData&) { ++answers; });
    return true;
  }
  void askForInBox() {
    // Hands over a callable and not a finished request, because it is run again whenever the ask
    // has to be repeated.
    ask([] { return requests::getInBox(); });
  }
  using DataProtocol::isAsking;

  int answers = 0;
};

TEST_F(SocketCommTest, AnAskGoesAgainOnEachNewConnectionUntilItIsAnsweredOrRefused) {
  startPlaying();
  const engine::Handle<InBoxScreen> screen = engine::make<InBoxScreen>();
  game.views().showPanel(screen);
  screen->askForInBox();
  screen->askForInBox();  // replaces the first
  // Both asks went out, but just the second is kept, so the return below brings one request and
  // not two.
  EXPECT_THAT(requests(), ElementsAre(eMessageMail_GetInBox_C, eMessageMail_GetInBox_C));

  statuses.clear();
  peer.hangUp();
  game.await([&] { return !statuses.empty(); });
  acceptLogin();
  EXPECT_THAT(requests(), ElementsAre(eMessageMail_GetInBox_C)) << "once, after the role is back in play";
  answer(frame(eMessageMail_GetInBox_S));
  EXPECT_EQ(screen->answers, 1);
  EXPECT_FALSE(screen->isAsking());
  // An answered ask is over and must not add a request to the next login.
  expectSilentReturn();

  screen->askForInBox();
  refuse(eMessageMail_GetInBox_C);
  EXPECT_FALSE(screen->isAsking());
  expectSilentReturn();

  // Off the stage it asks nothing: it asks as it enters.
  screen->askForInBox();
  screen->hide();
  game.wait(0.5f);
  ASSERT_FALSE(screen->isRunning());
  EXPECT_THAT(requests(), ElementsAre(eMessageMail_GetInBox_C));
  // The ask is still open, but the screen is off the stage, so the new connection carries no
  // request for it.
  expectSilentReturn();
  game.views().showPanel(screen);
  EXPECT_THAT(requests(), ElementsAre(eMessageMail_GetInBox_C)) << "what the connection took, as it enters";
  answer(frame(eMessageMail_GetInBox_S));
  EXPECT_EQ(screen->answers, 2);
  EXPECT_FALSE(screen->isAsking());
}

TEST_F(SocketCommTest, AnAskGoesAgainOncePerReturnAndNotWhileItsAnswerIsOnItsWay) {
  startPlaying();
  const engine::Handle<InBoxScreen> screen = engine::make<InBoxScreen>();
  game.views().showPanel(screen);
  screen->askForInBox();
  EXPECT_THAT(requests(), ElementsAre(eMessageMail_GetInBox_C));

  // Another entry on the same connection: the answer is still on its way.
  answer(roleDetail());
  // Looks for this one request and leaves open whether the entry sends others.
  EXPECT_THAT(requests(), testing::Not(testing::Contains(eMessageMail_GetInBox_C)));

  // A cut, and a return that an entry follows again: once each time.
  for (int returns = 0; returns < 2; ++returns) {
    statuses.clear();
    peer.hangUp();
    game.await([&] { return !statuses.empty(); });
    // Logs in up to the role's details, and it is then that the open ask goes out again.
    acceptLogin();
    EXPECT_THAT(requests(), ElementsAre(eMessageMail_GetInBox_C)) << "return " << returns;
    answer(roleDetail());
    EXPECT_THAT(requests(), testing::Not(testing::Contains(eMessageMail_GetInBox_C))) << "return " << returns;
  }

  // Asked while the return's login is under way, it goes on that connection, and the entry does not send it again.
  statuses.clear();
  peer.hangUp();
  game.await([&] { return !statuses.empty(); });
  // Done by hand, because acceptLogin would go on to the role's details and the ask has to fall
  // between the role list and them.
  ASSERT_TRUE(peer.accept());
  // A new connection has a new count, as in acceptLogin.
  read = 0;
  game.await([] { return Socket::getInstance()->isConnected(); });
  answer(frameOf<msg::role::MessageRoleList>("rolelist { roleid: 9 } entertoken: 't'"));
  screen->askForInBox();
  // The ask goes out at once, behind the login, without waiting for the role to be in play.
  EXPECT_THAT(requests(), ElementsAre(eMessageRole_Login_C, eMessageRole_EnterGame_C, eMessageMail_GetInBox_C));
  answer(roleDetail());
  EXPECT_THAT(requests(), testing::Not(testing::Contains(eMessageMail_GetInBox_C)));
  answer(frame(eMessageMail_GetInBox_S));
  EXPECT_EQ(screen->answers, 1);
  EXPECT_FALSE(screen->isAsking());
  EXPECT_THAT(requests(), IsEmpty());
}

/// The app before it has connected.
class Offline : public test::ClientFixture {};

TEST_F(Offline, ARequestThatCannotLeaveSaysSoAndWaitsForNothing) {
  const auto& comm = *SocketComm::getInstance();
  // The return value tells the caller that nothing left.
  EXPECT_FALSE(requests::getInBox());
  EXPECT_FALSE(requests::takeAttachments(7));
  EXPECT_THAT(comm.getWaitingRequests(), IsEmpty());
  // A full second is well past the delay after which a waiting request would show the indicator.
  game.wait(1);
  EXPECT_TRUE(game.findEvery<IndicatorView>().empty());
}

TEST_F(SocketCommTest, RefusalsDoNotHangTheStartUp) {
  std::set<MsgID> refused;
  // The activities and seven counters, the two activities' details, the chapter list and chapter, and the thirteen.
  EXPECT_GE(finishStartUp([&](MsgID request) {
              if (request == eMessageOperation_GetOperationInfo_C) {
                // Activities 1 and 4 have details to fetch, which makes the two further requests
                // in the sum.
                answer(frameOf<msg::operation::MessageGetOperationInfoResponse>("info: [1, 4]"));
              } else if (request == eMessageLevel_ChapterList_C) {
                // The list is answered because a refused one would not lead on to a chapter.
                answer(frame(eMessageLevel_ChapterList_S));
              } else {
                refused.insert(request);
                refuse(request);
              }
            }),
            8u + 2 + 2 + 13);
  EXPECT_THAT(refused, testing::IsSupersetOf({eMessageOperation_GetLevelupInfo_C, eMessageOperation_GetArenaRankInfo_C,
                                              eMessageLevel_Chapter_C, eMessageRole_GetDialogue_C}));
  expectSilentReturn();
}

TEST_F(SocketCommTest, RefusedStepsOfTheStartUpCountAsAnswered) {
  // Refused, the operation activities and the chapter list leave nothing to wait for.
  EXPECT_GE(finishStartUp([this](MsgID request) { refuse(request); }), 8u + 1 + 13);
  expectSilentReturn();
}

TEST_F(SocketCommTest, UnreadableAnswersDoNotHangTheStartUp) {
  std::set<MsgID> asked;
  finishStartUp([&](MsgID request) {
    asked.insert(request);
    if (request == eMessageOperation_GetOperationInfo_C) {
      // The 999 stands among known activities, so one that the client cannot place must not stop
      // the rest.
      answer(frameOf<msg::operation::MessageGetOperationInfoResponse>("info: [1, 2, 3, 4, 999]"));
    } else {
      // The chapter list gets an empty but readable answer, so that the chapter is asked for and
      // can then be answered with garbage.
      answer(frame(request + 1, request == eMessageLevel_ChapterList_C ? "" : test::kGarbage));
    }
  });
  EXPECT_THAT(asked, testing::IsSupersetOf({eMessageOperation_GetLevelupInfo_C, eMessageOperation_GetArenaRankInfo_C,
                                            eMessageLevel_Chapter_C, eMessageRole_GetDialogue_C}));
  expectSilentReturn();
}

TEST_F(SocketCommTest, AnotherEntryStartsTheActivitiesAfresh) {
  const auto operationInfo = [](const char* ids) {
    return frameOf<msg::operation::MessageGetOperationInfoResponse>(std::string("info: ") + ids);
  };
  EXPECT_EQ(requests().at(0), eMessageOperation_GetOperationInfo_C);
  answer(operationInfo("[1]"));
  // The seven counters are still unanswered; the details do not wait for them.
  EXPECT_THAT(requests(), ElementsAre(eMessageOperation_GetLevelupInfo_C));

  // The level rush's details are still out when the role is entered again.
  answer(roleDetail());
  EXPECT_EQ(requests().at(0), eMessageOperation_GetOperationInfo_C);
  // Activity 2 brings no request for details, so the chapter list follows at once. A wait left
  // over from the level rush would hold it back.
  answer(operationInfo("[2]"));
  EXPECT_THAT(requests(), ElementsAre(eMessageLevel_ChapterList_C));
}

TEST_F(SocketCommTest, ALossWithNoServerSelectedEndsInTheAlert) {
  startPlaying();
  // The list holds a server with id 1, so 0 selects none and the client has nowhere to return to.
  account().setSelectedServer(0);
  statuses.clear();
  peer.hangUp();
  game.await([&] { return !statuses.empty(); });
  game.step();
  EXPECT_TRUE(Socket::isDestroied());
  EXPECT_TRUE(game.showsText(Lang::get("view", "socketComm", "alert", "disconnected")));
}

TEST_F(SocketCommTest, ThePingSetsTheClockAndSixSilentSecondsAreALoss) {
  startPlaying();
  // The client pings by itself, and the first one has to come within about ten seconds of play.
  game.waitUntil([] { return comm().isAwaitingPing(); }, 10.1f);
  EXPECT_THAT(requests(), ElementsAre(eMessageUtils_Ping_CS));
  refuse(eMessageUtils_Ping_CS);
  answer(frameOf<msg::utils::MessageUtilsPing>("timestamp: 2000000000"));
  // One second of play is allowed, since the clock runs on after it is set.
  EXPECT_NEAR(lumo::TimeUtil::getTimestamp(), 2000000000, 1);
  // A time that no clock can read, as a hostile server might send, leaves the clock where it was.
  answer(frameOf<msg::utils::MessageUtilsPing>("timestamp: 18446744073709551615"));
  EXPECT_NEAR(lumo::TimeUtil::getTimestamp(), 2000000000, 1);
  answer(frameOf<msg::utils::MessageUtilsSkipday>("timestamp: 9223372036854775808"));
  EXPECT_NEAR(lumo::TimeUtil::getTimestamp(), 2000000000, 1);

  statuses.clear();
  comm().send(eMessageUtils_Ping_CS, false);
  game.wait(4.9f);
  // Sent 4.9 seconds into the watch. The loss comes by 6.1 seconds, counted from the first ping; a
  // restarted watch would run until 10.9.
  comm().send(eMessageUtils_Ping_CS, false);  // does not restart the watch
  EXPECT_THAT(statuses, IsEmpty());
  game.wait(1.2f);
  EXPECT_THAT(statuses, ElementsAre(false));
}

TEST_F(SocketCommTest, APingOutstandingAtALossSparesTheNextConnection) {
  startPlaying();
  comm().send(eMessageUtils_Ping_CS, false);
  expectSilentReturn();
  // Longer than the six seconds of the watch, so one carried over from the old connection would
  // have cut the new one by now.
  game.wait(7);
  EXPECT_THAT(statuses, ElementsAre(false, true));
}

TEST_F(SocketCommTest, AfterALongAbsenceTheWholeStartUpRunsAgain) {
  startPlaying();
  statuses.clear();
  peer.hangUp();
  game.await([&] { return !statuses.empty(); });
  // The connection is back before the clock moves on, so the absence is counted up to the role's
  // entry and not up to the new connection.
  game.await([] { return Socket::getInstance()->isConnected(); });
  game.clock().advance(301);
  acceptLogin();
  // A short absence fetches nothing, as expectSilentReturn shows; after 301 seconds the first
  // start-up request goes out again.
  EXPECT_EQ(requests().at(0), eMessageOperation_GetOperationInfo_C);
}

TEST_F(SocketCommTest, AListenerMayDestroyTheClientInMidDelivery) {
  startPlaying();
  // Added after the start-up, whose replies would otherwise have set it off. The listener from the
  // constructor still records the event that ends the client.
  engine::Director::getInstance().getEventDispatcher().addCustomListener(kSocketCommEvent, [](auto*) {
    SocketComm::destroy();
    Socket::destory();
  });
  comm().send(eMessageRole_GachaInfo_C, true);
  // Both frames go in one write, so the second may already be with the client when the first one
  // destroys it. answer() is not used, because it would hold on to the socket.
  peer.write(frame(eMessageRole_GachaInfo_S) + frame(eMessage_Test));
  game.await(Socket::isDestroied);
  // Longer than the time to a regular ping, so a timer left behind would have fired.
  game.wait(11);
  // Just the first frame was delivered; the second must not reach listeners once the client is
  // gone.
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_FALSE(SocketComm::existing());
}

}  // namespace
}  // namespace velmora
