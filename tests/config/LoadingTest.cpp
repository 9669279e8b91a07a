/*
 * Checks how rows of XML reach the typed records and the lookups of CfgMgr. Data goes in at one of
 * two levels: `addRows` parses a single table straight into the manager's XmlMgr, while `load`
 * writes an archive to a temporary folder and has the manager parse it. `cfgRow` and `cfgRows`
 * read from the current manager, so the fixture destroys that instance before and after each test
 * to keep rows from leaking between them.
 */
#include <gtest/gtest.h>

#include "Classes/config/CfgMgr.h"
#include "Classes/config/CfgZip.h"
#include "Classes/config/records/AllRecords.h"
#include "engine/platform/Files.h"
#include "lumo/core/LumoMgr.h"
#include "tests/support/Folders.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ZipFixture.h"

namespace velmora {
namespace {

std::string table(const std::string& rows) { return "<table>" + rows + "</table>"; }

class Loading : public testing::Test {
 protected:
  Loading() { CfgMgr::destroy(); }
  ~Loading() override { CfgMgr::destroy(); }

  static CfgMgr& manager() { return *CfgMgr::getInstance(); }
  static XmlMgr& holder() { return *manager().getXmlMgr(); }
  static void addRows(const std::string& name, const std::string& rows) {
    ASSERT_TRUE(holder().parseTable(name + ".xml", table(rows)));
  }
  void load(const std::string& archive) { manager().parse(folder_.write("cfg.zip", archive)); }

  test::TempFolder folder_;
  test::LogCapture log_;
};

TEST_F(Loading, ConvertsEachKindOfColumn) {
  // The blanks around the name stay, `&amp;` becomes "&", and only the leading number of "7x" is
  // taken.
  addRows("Npc", R"(<r id="3" name=" A &amp; B" time="[09:00:00, 18:00:00]" coordinate="[10, 20.5]" width="7x"/>)");
  addRows("Item", R"(<r id="1" spec3="0.5" source_id="[12, 15]"/>)");
  addRows("Pack", R"(<r pack_id="2" content="[[2,1,5],[3,4,6]]"/>)");
  addRows("Gacha", R"(<r id="1" firsttime="[4294967301]"/>)");

  const NpcCfg& npc = *holder().getNpcCfg().at(3);
  EXPECT_EQ(npc.getName(), " A & B");
  EXPECT_EQ(npc.getTime(), (std::vector<std::string>{"09:00:00", "18:00:00"}));
  EXPECT_EQ(npc.getCoordinate(), engine::Vec2(10, 20.5));
  EXPECT_EQ(npc.getWidth(), 7);
  EXPECT_EQ(cfgRow<ItemCfg>(1)->getSpec3(), 0.5f);
  EXPECT_EQ(cfgRow<ItemCfg>(1)->getSource_id(), (std::vector{12, 15}));
  EXPECT_EQ(cfgRow<PackCfg>(2)->getContent(), (std::vector<std::vector<int>>{{2, 1, 5}, {3, 4, 6}}));
  EXPECT_EQ(cfgRow<GachaCfg>(1)->getFirsttime(), 5) << "a date keeps its low 32 bits";
}

TEST_F(Loading, FindsCellsByTheirExactName) {
  // The element names a and b do not matter, and the text between them is passed over. Of a
  // repeated attribute the first counts, giving id 4. Case matters, so `ID` and `Name` on the
  // second row match nothing and it keeps 0 and an empty name.
  addRows("Face",
          R"(<a face="f" extra="1" name="first" name="second" id="4" id="5"/> stray text <b ID="6" Name="x"/>)");

  const CfgList<FaceCfg>& rows = holder().getFaceCfgList();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->getId(), 4);
  EXPECT_EQ(rows[0]->getName(), "first");
  EXPECT_EQ(rows[0]->getFace(), "f");
  EXPECT_EQ(rows[0]->getFace_small(), "");
  EXPECT_EQ(rows[1]->getId(), 0);
  EXPECT_EQ(rows[1]->getName(), "");
}

TEST_F(Loading, FilesRowsUnderTheirKeyColumn) {
  addRows("Vip", R"(<r level="5"/>)");
  // The list keeps the three rows in order, while the map keeps one row for each key: 5001 leads
  // to num 8, and the empty id is filed under 0. `num` is not the key, so looking up 7 finds
  // nothing.
  addRows("ItemWake", R"(<r num="7" level="1" id="5001"/><r num="8" level="2" id="5001"/><r num="9" id=""/>)");

  EXPECT_EQ(cfgRow<VipCfg>(5)->getLevel(), 5);
  EXPECT_EQ(cfgRow<ItemWakeCfg>(5001)->getNum(), 8) << "the later row wins";
  EXPECT_EQ(cfgRow<ItemWakeCfg>(0)->getNum(), 9);
  EXPECT_EQ(cfgRow<ItemWakeCfg>(7), nullptr);
  ASSERT_EQ(cfgRows<ItemWakeCfg>().size(), 3u);
  EXPECT_EQ(cfgRows<ItemWakeCfg>()[0]->getNum(), 7);
}

TEST_F(Loading, PassesOverWhatIsNoTable) {
  const std::string row = table(R"(<r id="1"/>)");
  // The two Role entries hold a valid row, but not under the exact name; Face is unclosed, Mail is
  // empty and Name has no rows. Text must load: a byte order mark, an XML declaration and a
  // comment may stand before the root.
  load(test::makeZip({{"old/", ""},
                      {"old/Role.xml", row},
                      {"role.xml", row},
                      {std::string(600, 'n'), "notes"},
                      {"Face.xml", "<table><r id='1'/>"},
                      {"Mail.xml", ""},
                      {"Name.xml", "<table/>"},
                      {"Text.xml", "\xEF\xBB\xBF<?xml version='1.0'?><!-- rules -->" + row}},
                     true));

  EXPECT_TRUE(cfgRows<RoleCfg>().empty());
  EXPECT_TRUE(cfgRows<FaceCfg>().empty());
  EXPECT_TRUE(cfgRows<MailCfg>().empty());
  EXPECT_TRUE(cfgRows<NameCfg>().empty());
  EXPECT_NE(cfgRow<TextCfg>(1), nullptr);
}

TEST_F(Loading, SkipsAndLogsADamagedEntry) {
  std::string archive =
      test::makeZip({{"Face.xml", table(R"(<r id="1" name="sound"/>)")}, {"Text.xml", table(R"(<r id="2"/>)")}});
  // The replacement has the same length, so the archive's offsets stay right and only the content
  // disagrees with the checksum stored for the entry. `find` needs the word to stand uncompressed
  // in the archive.
  archive.replace(archive.find("sound"), 5, "wrong");
  load(archive);

  EXPECT_TRUE(cfgRows<FaceCfg>().empty());
  EXPECT_TRUE(log_.contains("Face.xml"));
  EXPECT_NE(cfgRow<TextCfg>(2), nullptr);
}

TEST_F(Loading, TakesTheBytesOfAnEntryAsTheyAre) {
  const std::string bytes = std::string("a\0b", 3) + std::string(20000, 'c');
  std::map<std::string, std::string> entries;
  CfgZip::readCfgZipData(folder_.write("a.zip", test::makeZip({{"one", bytes}, {"two", "x"}, {"two", "y"}})), &entries);
  // Two entries of one name are joined in order, "x" and "y" giving "xy".
  EXPECT_EQ(entries, (std::map<std::string, std::string>{{"one", bytes}, {"two", "xy"}}));

  std::string text;
  CfgZip::readFileData(folder_.write("plain", "ab"), &text);
  // A zero byte follows the two bytes of the file, so the size is 3.
  EXPECT_EQ(text, std::string("ab\0", 3));
  EXPECT_THROW(CfgZip::readFileData(folder_ / "absent", &text), std::runtime_error);
}

TEST_F(Loading, FindsNothingWithoutAnArchive) {
  load("not an archive");
  // Without tables a lookup gives an empty value, 0 or null, and nothing is thrown.
  EXPECT_EQ(manager().getGameOption("hp"), "");
  EXPECT_TRUE(manager().getGameOptionIntList("hp").empty());
  EXPECT_EQ(manager().getErrorcodeDesc(1), "");
  EXPECT_EQ(manager().getResponseMsgId(4097), 0);
  EXPECT_EQ(manager().getSoundOptionBg("landing"), "");
  EXPECT_EQ(manager().getChannelCfg(), nullptr);
}

TEST_F(Loading, LoadsOncePerManagerAndRecordsOutliveIt) {
  const std::string archive = test::makeZip({{"Text.xml", table(R"(<r id="2" text="too long for a small string"/>)")}});
  engine::Files::getInstance().setPackagedRoot(folder_.path());
  // Puts the archive where `parse()` without an argument looks for it, below the packaged root set
  // above.
  folder_.write(lumo::LumoMgr::getInstance()->getXmlFullPath("cfg.zip"), archive);
  manager().parse();
  manager().parse();
  ASSERT_EQ(cfgRows<TextCfg>().size(), 1u);
  // This record is read again after its manager is gone, so destroying the manager must not free
  // it.
  const TextCfg* kept = cfgRow<TextCfg>(2);

  CfgMgr::destroy();
  EXPECT_EQ(cfgRow<TextCfg>(2), nullptr);
  manager().parse();
  EXPECT_EQ(cfgRows<TextCfg>().size(), 1u);
  EXPECT_EQ(kept->getText(), "too long for a small string");
}

TEST_F(Loading, LooksUpByName) {
  addRows("Gameoption", R"(<r id="1" name="hp" value="2.5"/><r id="2" name="hp" value="9"/>
                           <r id="3" name="steps" value="[[1,2],[3]]"/>)");
  addRows("Msgmap", R"(<r id="1" msgid_c="4097" msgid_s="4099"/>)");
  addRows("Errorcode", R"(<r code="7" description="old"/><r code="7" description="new"/>)");
  addRows("SoundoptionBg", R"(<r id="1" name="win" sound="music"/>)");
  addRows("SoundoptionSound", R"(<r id="1" name="win" sound="effect"/>)");

  EXPECT_EQ(manager().getGameOptionFloat("hp"), 2.5f) << "the earlier row wins";
  EXPECT_EQ(manager().getGameOptionInt("hp"), 2);
  EXPECT_EQ(manager().getGameOption("HP"), "");
  EXPECT_EQ(manager().getGameOptionIntList("steps"), (std::vector{1, 2, 3}));
  EXPECT_EQ(manager().getGameOptionIntList2("steps").size(), 2u);
  EXPECT_EQ(manager().getResponseMsgId(4097), 4099);
  EXPECT_EQ(manager().getRequestMsgId(4099), 4097);
  // The lookup runs from answer to request here; 4097 is a request and not an answer, so it gives
  // 0.
  EXPECT_EQ(manager().getRequestMsgId(4097), 0);
  // Of two rows with one code the later wins, the reverse of the options above.
  EXPECT_EQ(manager().getErrorcodeDesc(7), "new");
  EXPECT_EQ(manager().getSoundOptionBg("win"), "music");
  EXPECT_EQ(manager().getSoundOptionSound("win"), "effect");
}

}  // namespace
}  // namespace velmora
