/*
 * Feeds hand-made server frames to the receive factory and checks what comes out: the data handed
 * on to the screens and the changes left in the client's models. Bytes from frame or frameOf
 * become a package, CommRecvFactory::parse has the body decoded and the models updated for its
 * message id, and receive wraps the result for the assertions. Within one test a later frame meets
 * the state that earlier ones left in the models, which the equipment test relies on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "Classes/comm/messages/CommRecvFactory.h"
#include "Classes/comm/transport/SPackage.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ItemRecords.h"
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/model/dataInfo/minigame/ActivityAnswerInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/vo/item/TakenOffVO.h"
#include "Classes/model/vo/shop/GachaResultVO.h"
#include "activity.pb.h"
#include "battle.pb.h"
#include "escort.pb.h"
#include "hero.pb.h"
#include "item.pb.h"
#include "operation.pb.h"
#include "quest.pb.h"
#include "role.pb.h"
#include "tests/comm/ClientFixture.h"

namespace velmora {
namespace {

using test::frame;
using test::frameOf;

class ReplyTest : public test::ClientFixture {
 protected:
  /// Null when the frame is dropped.
  static const CommData* receive(const std::string& bytes) {
    // Two outcomes have to stay apart here: parse gives nothing for a dropped frame, which becomes
    // null, while a frame that is accepted without data gives a CommData whose hasUserData() is
    // false.
    auto userData = CommRecvFactory::parse(SPackage::create(bytes.data(), static_cast<unsigned>(bytes.size())));
    if (!userData) return nullptr;
    CommData* data = CommData::create();
    data->setUserData(std::move(*userData));
    return data;
  }
};

TEST_F(ReplyTest, EveryHandlerTakesAnEmptyBodyAndDropsOneThatDoesNotDecode) {
  const std::vector<MsgID> ids = CommRecvFactory::getIds();
  // Pins the size of the handler table, so a handler that drops out of it cannot just shorten the
  // loop below. A new handler needs a new number here.
  EXPECT_EQ(ids.size(), 188u);
  for (const MsgID id : ids) {
    // These two ignore their body, so garbage cannot make them drop the frame.
    const bool readsNoBody = id == eMessage_Test || id == eMessageTower_EndHost_S;
    EXPECT_EQ(receive(frame(id, test::kGarbage)) != nullptr, readsNoBody) << id;
    EXPECT_TRUE(receive(frame(id))) << id;
  }
  // An id without a handler is no error: the frame comes through even with an undecodable body,
  // but carries no user data.
  EXPECT_FALSE(receive(frame(0xBEEF, test::kGarbage))->hasUserData());
}

// The bodies parse as protobuf but mean nothing, so the handlers and the models behind them meet
// odd numbers, missing objects and needless nesting.
TEST_F(ReplyTest, NoHandlerFallsOverWellFormedNonsense) {
  game.expectMissing("");
  // A fixed seed gives the same sequence on each run, so a failure can be repeated.
  std::mt19937 random(1);
  const std::function<std::string(int)> nonsense = [&](int depth) {
    // Payloads in varint form. The zero is written in braces as a one-character string, because a
    // plain literal would end at the null character and leave its tag without a value.
    const std::string numbers[] = {{'\0'}, "\x01", "\x02", "\x03", "\x91\x4e", "\xff\xff\xff\xff\x0f"};
    std::string body;
    for (int field = 1; field <= 10; ++field) {
      // Each field number goes out as a varint here and may follow as length-delimited below.
      // Protobuf sets a value of the wrong wire type aside as an unknown field, so numbers,
      // strings and nested messages can all find something to read. Field numbers up to 10 keep
      // the tag in one byte: 10 << 3 | 2 is 82.
      body += static_cast<char>(field << 3) + numbers[random() % std::size(numbers)];
      const std::string inner = depth > 0 && random() % 2 ? nonsense(depth - 1) : "";
      // The length is written as a single byte, which in a varint reaches 127, so a longer inner
      // body is left out. One without nesting fits: ten fields of at most 6 + 2 bytes make 80.
      if (inner.size() < 128)
        body += std::string{static_cast<char>(field << 3 | 2), static_cast<char>(inner.size())} + inner;
    }
    return body;
  };
  size_t applied = 0;
  for (int round = 0; round < 20; ++round) {
    for (const MsgID id : CommRecvFactory::getIds()) applied += receive(frame(id, nonsense(2))) != nullptr;
  }
  // 20 rounds over 188 ids make 3760 frames. If the decoder dropped most of them, the test would
  // say little about the models.
  EXPECT_GT(applied, 3000u) << "most of it must reach the models";
}

TEST_F(ReplyTest, ABodyThatBreaksOffChangesNoModel) {
  // Takes off the six bytes in front of the body, so that the body can be damaged and framed
  // again.
  const std::string body =
      frameOf<msg::role::MessageRolePropChange>("changelist { prop: eRoleProp_Money value: 50 }").substr(6);
  // The added bytes open field 2 with a length of 5 and then stop. The change of 50 before them is
  // complete, yet it must not be applied, since the message as a whole does not decode.
  EXPECT_FALSE(receive(frame(eMessageRole_PropChange_S, body + "\x12\x05")));
  EXPECT_EQ(player().getMoney(), 0u);
  EXPECT_TRUE(receive(frame(eMessageRole_PropChange_S, body)));
  EXPECT_EQ(player().getMoney(), 50u);
}

// getUserData<T>() gives a pointer if the data is of type T and null otherwise, so a screen that
// asks for the wrong type gets nothing instead of a misread object.
TEST_F(ReplyTest, UserDataIsGivenOutOnlyAsWhatItIs) {
  const CommData* entry = receive(frameOf<msg::battle::MessageIntoLevelsResponse>("seed1: 7"));
  EXPECT_EQ(entry->getUserData<msg::battle::MessageIntoLevelsResponse>()->seed1(), 7u);
  EXPECT_FALSE(entry->getUserData<msg::battle::MessageChallengeResponse>());
  EXPECT_FALSE(entry->getUserData<GachaResultVO>());
  EXPECT_TRUE(entry->getResult("seed1").isNull());
  // A handler that leaves nothing of its own hands on the decoded message.
  EXPECT_EQ(receive(frameOf<msg::quest::MessageSubmitQuestResponse>("questid: 8"))
                ->getUserData<msg::quest::MessageSubmitQuestResponse>()
                ->questid(),
            8u);
  // So does one that has a model apply it first.
  EXPECT_EQ(receive(frameOf<msg::role::MessageGetVipLVRewardResponse>("reward: 4 level: 2"))
                ->getUserData<msg::role::MessageGetVipLVRewardResponse>()
                ->level(),
            2u);
  // The name check and a detection hand on the reply, whose fields the screens read.
  const auto* named = receive(frameOf<msg::role::MessageCheckRolenameResponse>("result: true rolename: 'n'"))
                          ->getUserData<msg::role::MessageCheckRolenameResponse>();
  // Ends the test here if the type is wrong; the next lines would go through a null pointer.
  ASSERT_TRUE(named);
  EXPECT_TRUE(named->result());
  EXPECT_EQ(named->rolename(), "n");
  const auto* detected = receive(frameOf<msg::escort::MessageDetectResponse>("detecttimes: 3"))
                             ->getUserData<msg::escort::MessageDetectResponse>();
  ASSERT_TRUE(detected);
  EXPECT_EQ(detected->detecttimes(), 3u);
  EXPECT_EQ(detected->cargos_size(), 0);
  EXPECT_EQ(receive(frameOf<msg::item::MessageMountGemResponse>("entityid: 1 slot: 2"))
                ->getUserData<msg::item::MessageMountGemResponse>()
                ->slot(),
            2u);

  // The forging replies: whole 64-bit entity ids, and the fields of an item that the client does not hold.
  const CommData* enhanced =
      receive(frameOf<msg::item::MessageEnhanceResponse>("level: 3 entityid: 81985529216486895"));
  ASSERT_TRUE(enhanced->getUserData<msg::item::MessageEnhanceResponse>());
  // The id needs more than 32 bits, and at its size a double has steps of 16, so a detour through
  // either type would change it.
  EXPECT_EQ(enhanced->getUserData<msg::item::MessageEnhanceResponse>()->entityid(), 81985529216486895u);
  EXPECT_EQ(enhanced->getUserData<msg::item::MessageEnhanceResponse>()->level(), 3u);
  const CommData* merged = receive(frameOf<msg::item::MessageCompoundGemResponse>("baseid: 9"));
  ASSERT_TRUE(merged->getUserData<msg::item::MessageCompoundGemResponse>());
  // The reply did not set the entity id, so it reads as 0.
  EXPECT_EQ(merged->getUserData<msg::item::MessageCompoundGemResponse>()->entityid(), 0u);
  EXPECT_EQ(merged->getUserData<msg::item::MessageCompoundGemResponse>()->baseid(), 9u);
  EXPECT_EQ(receive(frameOf<msg::item::MessageCompoundEquipResponse>("baseid: 9"))
                ->getUserData<msg::item::MessageCompoundEquipResponse>()
                ->baseid(),
            9u);
  EXPECT_EQ(receive(frameOf<msg::item::MessageTrumpAwakeResponse>("entityid: 4 level: 2"))
                ->getUserData<msg::item::MessageTrumpAwakeResponse>()
                ->entityid(),
            4u);
  // A take-off names the wearer that the client knew, not the server's hero: none, for an item it does not hold.
  const CommData* takenOff = receive(frameOf<msg::item::MessageUndressResponse>("entityid: 1 heroid: 5"));
  ASSERT_TRUE(takenOff->getUserData<TakenOffVO>());
  EXPECT_EQ(takenOff->getUserData<TakenOffVO>()->getEntityID(), 1u);
  EXPECT_EQ(takenOff->getUserData<TakenOffVO>()->getFormerWearer(), 0u);
  // The handler's own object has taken the place of the reply, so the decoded message can no
  // longer be had.
  EXPECT_FALSE(takenOff->getUserData<msg::item::MessageUndressResponse>());

  const CommData* prize = receive(frameOf<msg::activity::MessageAnswerDrawRewardResponse>(
      "flag: 8 rewards { type: eResourceType_Item object: 3 count: 2 }"));
  EXPECT_EQ(prize->getUserData<GachaResultVO>()->rewardList.at(0)->getCount(), 2u);
  // One reply has two effects: the rewards are handed on as a GachaResultVO, and the flag goes
  // into the quiz model.
  EXPECT_EQ(quiz().getGotFlag(), 8u);

  // A new hero is handed on as a bare number, its id, and not as the message.
  EXPECT_EQ(receive(frameOf<msg::hero::MessageNewHeroNotify>("hero { heroid: 10001 }"))
                ->getUserData<engine::Value>()
                ->asInt(),
            10001);
  EXPECT_FALSE(receive(frameOf<msg::hero::MessageNewHeroNotify>("fraghero: 10001"))->hasUserData());
}

TEST_F(ReplyTest, EquipmentChangesThePowerOfEveryHeroThatItTouches) {
  // The first equipment row will do, since the test compares powers with each other and expects no
  // exact figure.
  const std::string weapon = std::to_string(cfgRows<ItemEquipmentCfg>().front()->getId());
  receive(frameOf<msg::item::MessageItemDetailInfos>("items { base { entityid: 1 baseid: " + weapon +
                                                     " count: 1 place: 1 quality: 1 } equip { level: 1 } }"));
  receive(
      frameOf<msg::hero::MessageHeroListResponse>("group { heroid: 10001 star: 1 quality: 1 } group { heroid: 10002 "
                                                  "star: 1 quality: 1 } formation: [10001, 10002]"));
  // Looks the hero up again at each call, so the figure is the model's present one.
  const auto power = [](uint32_t heroId) { return heroes().findHeroByID(heroId)->getPower(); };
  const uint32_t firstBare = power(10001);
  const uint32_t secondBare = power(10002);

  receive(frameOf<msg::item::MessageDressResponse>("entityid: 1 heroid: 10001"));
  EXPECT_GT(power(10001), firstBare);

  receive(frameOf<msg::item::MessageDressResponse>("entityid: 1 heroid: 10002"));
  // The weapon has one wearer. Dressing 10002 takes it off 10001, whose power falls back to the
  // bare value although the frame does not mention that hero.
  EXPECT_EQ(power(10001), firstBare);
  const uint32_t secondArmed = power(10002);
  EXPECT_GT(secondArmed, secondBare);

  receive(frameOf<msg::item::MessageEnhanceResponse>("entityid: 1 level: 10"));
  // The reply names the item alone; the client has to find its wearer to bring the power up to
  // date.
  EXPECT_GT(power(10002), secondArmed);

  const CommData* takenOff = receive(frameOf<msg::item::MessageUndressResponse>("entityid: 1 heroid: 10001"));
  ASSERT_TRUE(takenOff->getUserData<TakenOffVO>());
  // The frame says 10001, but the client last saw the weapon on 10002 and reports that hero.
  EXPECT_EQ(takenOff->getUserData<TakenOffVO>()->getFormerWearer(), 10002u);
  EXPECT_EQ(power(10002), secondBare);
}

}  // namespace
}  // namespace velmora
