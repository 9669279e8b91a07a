/*
 * Holds the compiled protobuf schema to fixed expectations, so that a change in a .proto shows up
 * before peers disagree. The first tests pin descriptor sizes, the wire bytes of sample messages
 * and the treatment of an unknown enum value. The last two work on message ids: valuesOf gathers
 * enum values through the generated descriptor pool, and these are checked for uniqueness, against
 * the error codes and against the client's header. The .proto names and that header come from the
 * source folder, so the tests need the source tree at run time.
 */
#include <gmock/gmock.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/message.h>
#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "base.pb.h"
#include "tests/support/Folders.h"
#include "tests/support/Hex.h"

namespace {

using namespace google::protobuf;

const DescriptorPool& pool() { return *DescriptorPool::generated_pool(); }

/// The values of every module's enum with that prefix ("Message", "Errorcode").
std::map<std::string, int> valuesOf(const std::string& prefix) {
  // Keyed by value name, so values of several enums merge into one map sorted by name.
  std::map<std::string, int> values;
  for (const auto& entry : std::filesystem::directory_iterator(test::sourceFolder() / "Classes/protocol")) {
    const FileDescriptor* file = pool().FindFileByName(entry.path().filename());
    // The lookup gives null for a directory entry that is no linked .proto, and the loop then ends
    // at once. Only enums at file level are visited, not those nested in messages.
    for (int i = 0; file && i < file->enum_type_count(); ++i) {
      const EnumDescriptor* type = file->enum_type(i);
      if (!type->name().starts_with(prefix)) continue;
      for (int j = 0; j < type->value_count(); ++j) values[type->value(j)->name()] = type->value(j)->number();
    }
  }
  return values;
}

// A renamed, added or dropped field or value changes these, and with them what peers can rely on.
TEST(Schema, DescriptorsHaveTheSizesThatPeersKnow) {
  // Sizes in bytes of the serialized FileDescriptorProto. CopyTo leaves out source information, so
  // editing a comment in a .proto changes nothing here, while a longer field name does.
  const std::map<std::string, size_t> sizes{
      {"base", 1969},     {"role", 12257},   {"hero", 5353},       {"herotype", 306},   {"item", 11044},
      {"itemtype", 612},  {"battle", 10636}, {"battletype", 1216}, {"arena", 3331},     {"tower", 4414},
      {"team", 3888},     {"teamtype", 168}, {"social", 3839},     {"socialtype", 243}, {"rich", 3229},
      {"richtype", 328},  {"escort", 5444},  {"escorttype", 379},  {"operation", 7641}, {"operationtype", 260},
      {"activity", 8823}, {"mail", 1657},    {"mailtype", 451},    {"quest", 1938},     {"questtype", 163}};
  for (const auto& [name, size] : sizes) {
    FileDescriptorProto file;
    pool().FindFileByName(name + ".proto")->CopyTo(&file);
    EXPECT_EQ(file.ByteSizeLong(), size) << name;
  }
}

TEST(Schema, MessagesHaveTheseBytes) {
  struct Case {
    const char* type;
    const char* text;
    const char* bytes;
  };
  // A tag byte is the field number times 8 plus the wire type: 28 78 is field 5 as a varint
  // holding 120. A negative int32 is widened to 64 bits, hence the ten bytes for -1. A field set
  // to 0 is still written, as in 08 00. A packed list has one tag and a length (22 03 91 4e 00,
  // where 91 4e is 10001), an unpacked one repeats the tag (10 07 10 00).
  const Case cases[] = {
      {"msg.Avatar", "race: 0", "08 00"},
      {"msg.RoleStatus", "timestamp: -1", "40 ff ff ff ff ff ff ff ff ff 01"},
      {"msg.login.MessageVerifyResponse", "result: eResult_Failed token: 't'", "10 02 3a 01 74"},
      {"msg.name.MessageChangeRolename", "roleid: 1 result: true", "18 01 28 01"},
      {"msg.admin.MessageSendMailRequest", "startime: 1 keepdays: 7", "28 01 58 07"},
      {"msg.utils.MessageUtilsErrorcode", "cmd: 264 result: 67585", "10 88 02 18 81 90 04"},
      {"msg.role.MessageRoleLogin", "account: 'a' zoneindex: 0 token: ''", "12 01 61 18 00 22 00"},
      {"msg.scene.MessageMoveInScene", "direction: -1 pos_x: 120", "20 ff ff ff ff ff ff ff ff ff 01 28 78"},
      // Packed lists, and lists that are not.
      {"msg.hero.MessageHeroListResponse", "formation: [10001, 0]", "22 03 91 4e 00"},
      {"msg.level.MessageChapterInfo", "addonlevels2: [1, 2]", "32 02 01 02"},
      {"msg.level.MessageAllChapterList", "list: [1, 2]", "10 01 10 02"},
      {"msg.team.MessageSetFormationRequest", "formation: [7, 0]", "10 07 10 00"},
      {"msg.operation.MessageGetSevenOnlineInfoResponse", "onlinedays: [1, 2] days: 2", "10 01 10 02 20 02"},
      {"msg.operation.MessageGetGardenInfoResponse", "rewardid: [1, 2]", "12 02 01 02"},
      {"msg.quest.MessageDailyQuestList", "donelist: [1, 2]", "18 01 18 02"},
      // Gaps in the numbering.
      {"msg.item.MessageEnhanceResponse", "entityid: 4294967296 level: 3", "10 80 80 80 80 10 20 03"},
      {"msg.item.ItemDetailInfo", "equip { heroid: 5 gems: [88888] }", "12 07 18 05 2a 03 b8 b6 05"},
      {"msg.activity.MessageGetBossInfoResponse", "inspirevalue: 1 attacktimes: 2", "30 01 40 02"},
      // The battle entries number the same fields differently.
      {"msg.battle.MessageIntoLevelsResponse", "seed1: 1 group {}", "18 01 4a 00"},
      {"msg.battle.MessageChallengeResponse", "seed1: 1 other {}", "10 01 4a 00"},
      {"msg.battle.MessageEnterGoldExpLevelResponse", "seed1: 1 group {}", "18 01 4a 00"},
      {"msg.battle.MessageEnterTowerLevelResponse", "seed1: 1 group {}", "20 01 52 00"},
      {"msg.battle.MessageStartTowerRobResponse", "seed1: 1 other {}", "30 01 6a 00"},
      {"msg.battle.MessageEnterRichLevelResponse", "seed1: 1 other {}", "18 01 52 00"},
      {"msg.battle.MessageEnterGuardLevelResponse", "seed1: 1 group {}", "18 01 4a 00"},
      {"msg.battle.MessageAttackBossResponse", "seed1: 1 bufflv: 2", "18 01 68 02"},
      {"msg.battle.MessageStartRobResponse", "seed1: 1 other {}", "20 01 5a 00"},
      {"msg.battle.MessageRevengeResponse", "seed1: 1 other {}", "10 01 4a 00"},
      {"msg.battle.MessageTeamBattleResponse", "seed1: 1 level: 2 self {}", "10 01 40 02 4a 00"},
      {"msg.battle.CombatGroup.Soldier", "factor { otherresistance: 1 } Spells { id: 2 }",
       "32 03 c0 01 01 3a 02 08 02"},
      {"msg.arena.MessageArenaArticleInfoResponse", "times { id: 1 times: 2 }", "12 04 08 01 10 02"},
      {"msg.tower.MessageGetTowerInfoResponse", "hisfloor: 1 recentlist {}", "18 01 52 00"},
      {"msg.mail.MailDetailInfo", "status: eMailStatus_Drawed attachment { count: 1 }", "18 03 4a 02 18 01"},
  };
  TextFormat::Parser parser;
  // The samples set only the fields of interest, so missing required fields must not fail the
  // parse; the partial serialization below is used for the same reason.
  parser.AllowPartialMessage(true);
  for (const Case& c : cases) {
    const Descriptor* type = pool().FindMessageTypeByName(c.type);
    ASSERT_TRUE(type) << c.type;
    // New() hands over a heap object, which the unique_ptr owns. Building it from the descriptor
    // lets one loop serve different message types.
    const std::unique_ptr<Message> message(MessageFactory::generated_factory()->GetPrototype(type)->New());
    ASSERT_TRUE(parser.ParseFromString(c.text, message.get())) << c.type;
    EXPECT_EQ(test::hex(message->SerializePartialAsString()), c.bytes) << c.type;
  }
}

TEST(Schema, AnUnknownResourceTypeIsKeptAsideNotTaken) {
  msg::Resource resource;
  // Field 1 holds 5, which the enum does not define, so the parser moves it to the unknown fields
  // and leaves type unset. Unknown fields are written after the known ones, which is why 08 05
  // comes back last.
  ASSERT_TRUE(resource.ParsePartialFromString("\x08\x05\x10\x01\x18\x02"));
  EXPECT_FALSE(resource.has_type());
  EXPECT_EQ(test::hex(resource.SerializePartialAsString()), "10 01 18 02 08 05");
}

TEST(Schema, IdsAreUniqueAndEveryErrorCodeNamesARequestOfItsModule) {
  // Turned round to id and name, so that emplace fails on a second name with the same id and the
  // failure prints that name.
  std::map<int, std::string> ids;
  for (const auto& [name, id] : valuesOf("Message")) EXPECT_TRUE(ids.emplace(id, name).second) << name;
  // An exact count: adding or removing a message means changing it here too.
  EXPECT_EQ(ids.size(), 375u);

  for (const auto& [name, code] : valuesOf("Errorcode")) {
    if (code == 0) continue;
    const size_t start = std::string_view("eErrorcode").size();
    // The text between the prefix and the first underscore: eErrorcodeArena_CantClearCD gives
    // "Arena".
    const std::string module = name.substr(start, name.find('_') - start);
    // An error code carries its request's id above the low 8 bits: 67585 >> 8 is 264. An id that
    // no message has yields an empty name, which the pattern refuses. The ending must be _C or
    // _CS, so a message ending in _S does not pass.
    EXPECT_THAT(ids[code >> 8], testing::MatchesRegex("eMessage" + module + "_.*_CS?")) << name;
  }
}

TEST(Schema, TheClientsOwnListOfIdsAgrees) {
  std::map<std::string, int> expected = valuesOf("Message");
  std::erase_if(expected, [](const auto& id) { return std::set{0x03, 0x04, 0xA0}.contains(id.second >> 8); });
  // Must follow the erasure: 1001 >> 8 is 3, so eMessage_Test would be dropped with that range if
  // it were inserted earlier.
  expected.insert({{"eMessage_None", 0}, {"eMessage_Test", 1001}, {"eMessageItem_GetItemInfo_C", 4867}});

  std::map<std::string, int> listed;
  std::ifstream header(test::sourceFolder() / "Classes/comm/MsgID.h");
  for (std::string line; std::getline(header, line);) {
    std::string name, equals;
    int id = 0;
    // Takes lines of the form "name = number" with blanks around the sign; what follows the
    // number, such as a comma, is ignored. Other lines are skipped, and a header that cannot be
    // opened leaves the map empty, so the comparison fails.
    if (std::istringstream(line) >> name >> equals >> id && equals == "=") listed[name] = id;
  }
  EXPECT_THAT(listed, testing::ContainerEq(expected));
}

}  // namespace
