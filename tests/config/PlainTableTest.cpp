// A table in the plain form that the asset build writes is read straight from its text, and any other text goes
// through the XML parser: whichever way a text is read, the rows must come out the same.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>

#include "Classes/config/CfgTable.h"
#include "Classes/config/CfgZip.h"
#include "Classes/config/XmlMgr.h"
#include "Classes/config/records/AllRecords.h"
#include "tests/support/Folders.h"

namespace velmora {
namespace {

/// The same text with a comment before its root, which the parser passes over and which the straight reading does not
/// take, so that the text goes through the parser.
std::string throughParser(std::string xml) {
  // A byte order mark is three bytes long and has to stay at the very front, so the comment goes
  // in behind it. Without a mark it goes in at position 0, ahead even of an XML declaration.
  xml.insert(xml.starts_with("\xEF\xBB\xBF") ? 3 : 0, "<!-- -->");
  return xml;
}

// The two tables own separate rows, so row pointers can't be compared across them. Rows are
// compared by their values, in list order, and keys by the position in the list of the row they
// lead to.
template <class Record, class Same>
void expectSameTable(const char* name, const CfgList<Record>& left, const CfgList<Record>& right,
                     const CfgMap<Record>& leftKeys, const CfgMap<Record>& rightKeys, Same same) {
  // A fatal failure here leaves this function before the loop, which indexes both lists with the
  // same i.
  ASSERT_EQ(left.size(), right.size()) << name;
  const auto position = [](const CfgList<Record>& list, const Record* row) {
    return std::ranges::find(list, row) - list.begin();
  };
  for (size_t i = 0; i < left.size(); ++i) {
    EXPECT_TRUE(same(*left[i], *right[i])) << name << " row " << i << " (" << left[i]->getId() << ")";
    // Where an id occurs twice, its key can lead to just one of the rows. Comparing positions
    // shows that both readings chose the same one, even if the two rows hold equal values.
    const int id = left[i]->getId();
    EXPECT_EQ(position(left, leftKeys.at(id)), position(right, rightKeys.at(id))) << name << " key " << id;
  }
  // The loop looks up just the ids that rows have, so a key beyond those on one side shows up
  // here.
  EXPECT_EQ(leftKeys.size(), rightKeys.size()) << name;
}

// The table and column lists are macros, so a table or column added to them is compared here
// without a change to this function.
void expectSameRows(const XmlMgr& left, const XmlMgr& right) {
// The leading && lets the columns follow the id comparison as one chain, which still compiles for
// a table that lists no columns.
#define VELMORA_SAME_COLUMN(Kind, name, Name) &&a.get##Name() == b.get##Name()
#define VELMORA_SAME_TABLE(Table)                                                                          \
  expectSameTable(#Table, left.get##Table##CfgList(), right.get##Table##CfgList(), left.get##Table##Cfg(), \
                  right.get##Table##Cfg(), [](const Table##Cfg& a, const Table##Cfg& b) {                  \
                    return a.getId() == b.getId() VELMORA_COLUMNS_##Table(VELMORA_SAME_COLUMN);            \
                  });
  VELMORA_TABLES(VELMORA_SAME_TABLE)
#undef VELMORA_SAME_TABLE
#undef VELMORA_SAME_COLUMN
}

TEST(PlainTable, ReadsTheBuiltTablesAsTheParserDoes) {
  std::map<std::string, std::string> entries;
  CfgZip::readCfgZipData(test::assetFolder() / "zh-cn/config/cfg.zip", &entries);
  // With few or no entries the loop below would pass without having compared anything.
  ASSERT_GT(entries.size(), 90u);
  XmlMgr straight;
  XmlMgr parsed;
  size_t rows = 0;
  for (const auto& [name, xml] : entries) {
    EXPECT_TRUE(straight.parseTable(name, xml)) << name;
    EXPECT_TRUE(parsed.parseTable(name, throughParser(xml))) << name;
  }
  expectSameRows(straight, parsed);
// Two readings that both came out empty would compare equal, so the rows are counted as well.
#define VELMORA_COUNT(Table) rows += straight.get##Table##CfgList().size();
  VELMORA_TABLES(VELMORA_COUNT)
#undef VELMORA_COUNT
  EXPECT_GT(rows, 5000u);
}

TEST(PlainTable, ReadsAnyTextAsTheParserDoes) {
  // Escapes such as \xEF and \r\n have no effect in a raw string, so the first text is joined from
  // pieces. One piece must be a std::string, since + can't join two literals.
  const std::string cases[] = {
      // The plain form, in its variants.
      "\xEF\xBB\xBF<?XML version='1.0'?>\r\n<table>\r\n\t" +
          std::string(R"(<row id="1" name='A &lt;b&gt; &amp;&apos;&quot; &x; &' desc="ok"/>)") + "\n</table>\n",
      R"(<table><row id = "2" name="a" name="b" id="3"></row><r id="4" time="[1,2]"  ></r ></table >)",
      R"(<table><row id="5" coordinate="[1, 2.5]" width="7x" extra="&quot;"/><row/><row name=""/></table>)",
      "",
      // Other forms, which the parser takes.
      R"(<table><row id="6" name="&#65;&#x42;c"/></table>)",
      R"(<table><row id="7"/> stray text <!-- note --><row id="8"><child id="9"/></row></table>)",
      R"(<table v="1"><row id="10"/></table><table><row id="11"/></table>)",
      "<?xml version='1.0'?><?other?><table><row id='12'/></table>",
      "<table/>",
      // Others, which it refuses, whatever was read before the fault.
      R"(<table><row id="13"/><row id="14" name="&#65"/></table>)",
      R"(<table><row id="15"/><row id="16" name="a)",
      R"(<table><row id="17"/><row id "18"/></table>)",
      R"(<table><row id="19"/><row id=20/></table>)",
      R"(<table><row id="24"/><row name/></table>)",
      R"(<table><row id="21"/></table> after)",
      R"(<table><row id="22"/><row id="23">)",
  };
  // Fresh managers for every text keep the rows of one case out of the next.
  for (const std::string& xml : cases) {
    XmlMgr straight;
    XmlMgr parsed;
    // This row goes in first, so that each text is read on top of a table that already holds
    // something.
    const std::string before = R"(<table><row id="100" name="kept, longer than a small string"/></table>)";
    ASSERT_TRUE(straight.parseTable("Npc.xml", before));
    ASSERT_TRUE(parsed.parseTable("Npc.xml", throughParser(before)));
    // The answers need only agree, whether true or false. The rows are compared after a refusal
    // too, so what was read before the fault must be the same on both sides.
    EXPECT_EQ(straight.parseTable("Npc.xml", xml), parsed.parseTable("Npc.xml", throughParser(xml))) << xml;
    expectSameRows(straight, parsed);
    // Neither an accepted nor a refused text may drop the row that was there before.
    EXPECT_NE(straight.getNpcCfg().at(100), nullptr) << xml;
  }
}

TEST(PlainTable, ReadsDamagedTablesAsTheParserDoes) {
  std::map<std::string, std::string> entries;
  CfgZip::readCfgZipData(test::assetFolder() / "zh-cn/config/cfg.zip", &entries);
  // The [] operator adds an empty text for a missing name, which the next check then catches.
  const std::string& original = entries["Npc.xml"];
  ASSERT_FALSE(original.empty());
  // Mostly characters that mean something in markup or in a value, so that a change tends to hit
  // the structure and not just a letter of a name.
  constexpr std::string_view kMarks = "<>/=\"'&#;!? \r\n\tax0[],";
  // The fixed seed makes a failing round come back on the next run with the same standard library.
  std::mt19937 random(17);
  for (int round = 0; round < 400; ++round) {
    std::string xml = original;
    for (int change = 0; change < 1 + round % 3; ++change) {
      const size_t at = std::uniform_int_distribution<size_t>(0, xml.size() - 1)(random);
      const char mark = kMarks[std::uniform_int_distribution<size_t>(0, kMarks.size() - 1)(random)];
      // The kind of damage depends on the round alone: round 14 cuts the text short although it is
      // even, round 8 inserts three marks (1 + 8 % 3), and round 9 overwrites one character.
      if (round % 7 == 0) {
        xml.resize(at);
      } else if (round % 2 == 0) {
        xml.insert(at, 1, mark);
      } else {
        xml[at] = mark;
      }
    }
    XmlMgr straight;
    XmlMgr parsed;
    EXPECT_EQ(straight.parseTable("Npc.xml", xml), parsed.parseTable("Npc.xml", throughParser(xml))) << xml;
    expectSameRows(straight, parsed);
  }
}

}  // namespace
}  // namespace velmora
