/*
 * Checks the frames that the client's requests turn into. CommSendFactory::parse takes an id and a
 * list of loosely typed arguments and writes a frame, whose body the tests decode again with the
 * generated protobuf classes. The link between id and class comes from the schema itself:
 * messageFor searches the protocol files for the message whose first field defaults to the id.
 * build turns the whole trip into a line of text, so an expectation reads like the message.
 */
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>

#include "Classes/comm/messages/CommSendFactory.h"
#include "Classes/comm/transport/SPackage.h"
#include "lumo/util/TimeUtil.h"
#include "tests/support/Stage.h"

namespace velmora {
namespace {

using namespace google::protobuf;

/// An empty message of the type whose `id` defaults to this id.
std::unique_ptr<Message> messageFor(MsgID id) {
  // The folder supplies only the names of the schema files; the descriptors come from the
  // generated code. A file that the pool does not know gives null, and the loop condition passes
  // over it.
  for (const auto& entry : std::filesystem::directory_iterator(test::sourceFolder() / "Classes/protocol")) {
    const FileDescriptor* file = DescriptorPool::generated_pool()->FindFileByName(entry.path().filename());
    for (int i = 0; file && i < file->message_type_count(); ++i) {
      // This is the first declared field, so each message in these files has to have one. A
      // default on it is read as an enum value, whose number is compared with the id.
      const FieldDescriptor* first = file->message_type(i)->field(0);
      if (!first->has_default_value() || first->default_value_enum()->number() != id) continue;
      // The prototype stays with the factory; New() makes a separate instance that the caller
      // owns.
      return std::unique_ptr<Message>(MessageFactory::generated_factory()->GetPrototype(file->message_type(i))->New());
    }
  }
  return nullptr;
}

/// What the server would read; "refused" or "nothing" when there is no frame.
std::string build(MsgID id, const std::vector<CommArg>& args = {}) {
  SPackage* frame = SPackage::create();
  const bool built = CommSendFactory::parse(frame, id, args);
  // An empty package has two causes, and the return value tells them apart: true for a request
  // that has nothing to send, false for arguments that were turned down.
  if (frame->getDataSize() == 0) return built ? "nothing" : "refused";

  // Goes by the id in the frame's head and not by the one asked for, so a wrong head would show in
  // the text.
  const std::unique_ptr<Message> message = messageFor(frame->getHead()->getMsgId());
  // A full parse would fail on a missing required field; with the partial one the gap simply shows
  // in the text.
  message->ParsePartialFromString(std::string(frame->getBody()));
  return message->ShortDebugString();
}

TEST(Request, EveryBuilderWritesAllRequiredFieldsOfItsOwnMessage) {
  test::Stage stage;
  const SellList sale{{1, 1}};
  const TreasureMaterials feed;
  const SceneMovement walk;
  const ShotOrders orders;
  // The derived arguments below do not suit these. Some take a whole object, such as a sale or a
  // movement, where the schema has fields.
  const std::map<MsgID, std::vector<CommArg>> unlikeTheirSchema{{eMessageRole_CreateRole_C, {"a", 1, "b", "c", "d"}},
                                                                {eMessageRole_EnterGame_C, {1, "a", "b", "c"}},
                                                                {eMessageScene_Movement_CS, {walk}},
                                                                {eMessageItem_Sell_C, {sale}},
                                                                {eMessageItem_TrumpUpLevel_C, {feed}},
                                                                {eMessageBattle_Result_C, {1, 1, 1, orders}}};

  const std::vector<MsgID> ids = CommSendFactory::getIds();
  // A builder that drops out of the table would otherwise go unnoticed, as the loop would just be
  // shorter.
  EXPECT_EQ(ids.size(), 156u);
  for (const MsgID id : ids) {
    // Its builder succeeds without writing a frame, so there would be no body to parse.
    if (id == eMessageItem_GetItemInfo_C) continue;
    const std::unique_ptr<Message> message = messageFor(id);
    const Descriptor* type = message->GetDescriptor();
    std::vector<CommArg> args;
    // Starts at 1 to skip the id field.
    for (int i = 1; i < type->field_count(); ++i) {
      args.push_back(type->field(i)->type() == FieldDescriptor::TYPE_STRING ? CommArg("text") : CommArg(1));
    }
    // Five spare ones serve builders that take more arguments than their schema has fields, such
    // as the six slots of a formation; elsewhere the surplus does no harm. A message with an id, a
    // number and a string thus gets 1, "text", 1, 1, 1, 1, 1.
    args.resize(args.size() + 5, 1);
    if (unlikeTheirSchema.contains(id)) args = unlikeTheirSchema.at(id);

    SPackage* frame = SPackage::create();
    ASSERT_TRUE(CommSendFactory::parse(frame, id, args)) << type->name();
    EXPECT_EQ(frame->getHead()->getMsgId(), id);
    // ParseFromString fails if a required field is missing, so this line carries the main check.
    EXPECT_TRUE(message->ParseFromString(std::string(frame->getBody()))) << type->name();
    // The id travels in the frame's head; its field in the body stays unset and reads as the
    // default.
    EXPECT_FALSE(message->GetReflection()->HasField(*message, type->field(0))) << type->name();
  }
}

TEST(Request, ArgumentsLandInTheirFields) {
  test::Stage stage;
  // The ping carries the client's clock, so the clock is set to a known time first.
  lumo::TimeUtil::setTimeStamp(1234);
  const std::string big = "81985529216486895";

  EXPECT_EQ(build(eMessageUtils_Ping_CS), "timestamp: 1234");
  EXPECT_EQ(build(eMessageQuest_GetQuestList_C), "type: 0");
  EXPECT_EQ(build(eMessageHero_HeroList_C), "");
  EXPECT_EQ(build(eMessageRole_Login_C, {"a", 0, "t", ""}), R"(account: "a" zoneindex: 0 token: "t" credential: "")");
  // The hero id is not among the five arguments; the builder adds it.
  EXPECT_EQ(build(eMessageRole_CreateRole_C, {"a", 2, "n", "d", "v"}),
            R"(account: "a" zoneindex: 2 rolename: "n" heroid: 10001 device: "d" version: "v")");
  // One of the two keys goes out: here the role id, and below, where it is 0, the name.
  EXPECT_EQ(build(eMessageRole_QueryRoleStatus_C, {5, "abc"}), "roleid: 5");
  EXPECT_EQ(build(eMessageRole_QueryRoleStatus_C, {0, "abc"}), R"(rolename: "abc")");
  // The caller gives hero and position, and the builder adds the state.
  EXPECT_EQ(build(eMessageHero_ChangeState_C, {7, 2}), "heroid: 7 state: eHeroState_Hire position: 2");
  EXPECT_EQ(build(eMessageMail_ReadMail_C, {std::stoull(big)}), "mailid: " + big);
  // The decoder does not know 9 as a value of this enum and keeps it as an unknown field, so the
  // text shows the field's number in place of its name.
  EXPECT_EQ(build(eMessageSocial_ConfirmInvitation_C, {1, 9}), "roleid: 1 3: 9") << "enumerators go out unchecked";
  EXPECT_EQ(build(eMessageBattle_Revenge_C, {1, 2, 0, 4}), "robber: 1 times: 2 helper: 0 robtimes: 4");
  // Empty slots go out as zeros, so 9 keeps the fourth place.
  EXPECT_EQ(build(eMessageTeam_SetFormation_C, {7, 0, 0, 9, 0, 0}),
            "formation: 7 formation: 0 formation: 0 formation: 9 formation: 0 formation: 0");

  EXPECT_EQ(build(eMessageItem_UseProp_C, {1, 2, ""}), "entityid: 1 count: 2");
  EXPECT_EQ(build(eMessageItem_UseProp_C, {1, 2, "x"}), R"(entityid: 1 count: 2 params: "x")");
  EXPECT_EQ(build(eMessageItem_Extras_C, {1, 0, 3}), "entityid: 1 extra { pos: 3 state: 1 }");
  // A sale keeps the order in which it was given, 9 before 8.
  EXPECT_EQ(build(eMessageItem_Sell_C, {SellList{{9, 1}, {8, 2}}}),
            "items { entityid: 9 count: 1 } items { entityid: 8 count: 2 }");
  // Materials come out by ascending id: given as 20 and 10, they are sent as 10 and 20.
  EXPECT_EQ(build(eMessageItem_TrumpUpLevel_C, {TreasureMaterials{1, {{20, 1}, {10, 2}}}}),
            "entityid: 1 materials { entityid: 10 count: 2 } materials { entityid: 20 count: 1 }");

  // The arguments run result, grade, level, unlike the fields of the message, and the shot orders
  // may be left out.
  EXPECT_EQ(build(eMessageBattle_Result_C, {3, 0, 101}), "levelid: 101 result: eBattleResult_Escape grade: 0");
  // Orders are sorted by index too, and an index with an empty list is still sent.
  EXPECT_EQ(build(eMessageBattle_Result_C, {1, 2, 101, ShotOrders{{2, {5, 1}}, {1, {}}}}),
            "levelid: 101 result: eBattleResult_Win grade: 2 orders { index: 1 } "
            "orders { index: 2 orderlist: 5 orderlist: 1 }");
  // A coordinate is tested before it loses its fraction: 120.7 goes out as 120 and 0.5 as 0, while
  // 0 and -3 are left out. A direction of -1 is sent and -2 is not, and a role id or move type of
  // 0 is omitted.
  EXPECT_EQ(build(eMessageScene_Movement_CS, {SceneMovement{0, -1, 0, 120.7f, 0}}), "direction: -1 pos_x: 120");
  EXPECT_EQ(build(eMessageScene_Movement_CS, {SceneMovement{1, -2, 8, -3, 0.5f}}), "roleid: 8 movetype: 1 pos_y: 0");

  EXPECT_EQ(build(eMessageItem_GetItemInfo_C), "nothing");
  EXPECT_EQ(build(eMessageScene_TalkNPC_C, {4}), "npcid: 4");
}

// A request is built whole or not at all: a missing argument, one of the wrong kind or one out of
// range leaves the package empty.
TEST(Request, ArgumentsThatDoNotFitAreLoggedAndSendNothing) {
  test::Stage stage;
  EXPECT_EQ(build(eMessageItem_BuyArticle_C, {1}), "refused");
  // The log counts arguments from one, so the missing second one is argument 2.
  EXPECT_TRUE(
      stage.log().contains("request " + std::to_string(eMessageItem_BuyArticle_C) + " is not sent: argument 2"));
  EXPECT_EQ(build(eMessageItem_BuyArticle_C, {1, "2"}), "refused");
  // 2^32 is one more than a 32-bit unsigned field can hold; it is refused and not wrapped to 0.
  EXPECT_EQ(build(eMessageItem_BuyArticle_C, {1, uint64_t{1} << 32}), "refused");
  EXPECT_EQ(build(eMessageMail_ReadMail_C, {-1}), "refused");
  EXPECT_EQ(build(eMessageRole_CheckRolename_C, {5}), "refused");
  EXPECT_EQ(build(eMessageItem_Sell_C, {ShotOrders{}}), "refused");
  EXPECT_EQ(build(eMessageBattle_Result_C, {1, 3, 101}), "refused");
  // The text is one byte longer than a sixteen-bit length can count. It is refused, not cut.
  EXPECT_EQ(build(eMessageUtils_Echo_CS, {1, std::string(65536, 'x')}), "refused");
}

}  // namespace
}  // namespace velmora
