/*
 * Puts small tables through the reader and the build's checks, then compares the resulting cells,
 * XML and faults with values worked out by hand. The fixture's read() covers reading alone and
 * keeps its faults in the fixture, while faultsOf() runs planTables on a separate Build in a
 * folder of its own. Cells and faults are compared as whole lists, so an extra row or a second
 * fault fails a test just as a missing one does.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "devkit/assetbuild/Steps.h"
#include "devkit/assetbuild/tables/ProtocolTables.h"
#include "tests/support/Folders.h"

namespace assetbuild::tables {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class TableSources : public testing::Test {
 protected:
  Table read(const std::string& name, std::string_view text) {
    const std::string file = name + ".table";
    return Table::read({folder_.write("tables/" + file, text), "tables", file}, diagnostics_);
  }

  static std::vector<std::string> column(const Table& table, std::string_view name) {
    std::vector<std::string> cells;
    for (const Row& row : table.rows) cells.emplace_back(row[name]);
    return cells;
  }

  /// The faults of a build that has this table beside one item, one picture and one armature.
  static std::vector<std::string> faultsOf(const std::string& name, std::string_view text) {
    // A new folder for each call keeps the table of one case out of the next.
    const test::TempFolder folder;
    // Key 7 is the only one here; the cases below count on 7 being found and on 4, 8 and 9 being
    // absent.
    folder.write("tables/Item.table", ": id\n7\n");
    folder.write("tables/" + name + ".table", text);
    Build build(folder.path());
    // The picture and the armature must be in place before planTables runs, since the file, hits,
    // armature and movement tests look them up.
    build.output.addBytes({}, "image/a.png", "");
    // The armature is named 'hero', unlike its file, and its one movement, Attack, has 2 hits.
    build.armatures["a.xml"] = {"hero", {{"Attack", 2}}};
    planTables(build);
    return build.diagnostics.messages();
  }

  test::TempFolder folder_;
  // Faults of successive reads in one test add up here, so a check of the messages also covers the
  // earlier reads.
  Diagnostics diagnostics_;
};

TEST_F(TableSources, ExpandRangesDefaultsAndFormulas) {
  const Table table = read("ExpLv", R"(
= exp_total: {prev(exp_total)+prev(exp)} | exp: {_base*lv^2} | openid: [{lv},{pick(lv,7,8,9)}] | _base: 10
: lv   | _base | openid
1..2
3      | 0.29  | -
: lv | exp                                         | openid
4    | {0.29*100+round(14,5)+if(lv>3,-1,1)+7%4/2}  | a & "b"
)");
  EXPECT_THAT(diagnostics_.messages(), IsEmpty());
  // Fractions are cut off, not rounded: row 3 gives 0.29 * 9 = 2.61, hence 2. In row 4, 29 + 15 -
  // 1 + 1.5 = 44.5 becomes 44, where round(14,5) goes to the nearest multiple of 5 and 7%4/2 is
  // 1.5.
  EXPECT_THAT(column(table, "exp"), ElementsAre("10", "40", "2", "44"));
  // prev() yields 0 on the first row, so each total sums the exp of the rows before it: 0, 0+10,
  // 10+40, 50+2.
  EXPECT_THAT(column(table, "exp_total"), ElementsAre("0", "10", "50", "52"));
  // The '-' leaves the cell of row 3 empty; a cell left out would have taken the default, [3,9].
  EXPECT_THAT(column(table, "openid"), ElementsAre("[1,7]", "[2,8]", "", "a & \"b\""));
  EXPECT_THAT(table.toXml(), HasSubstr(R"(jc_limit="0" openid="a &amp; &quot;b&quot;")"));

  // Two ranges on one line give every combination, the first column changing slowest, and
  // adjoining braces join their values as text.
  EXPECT_THAT(column(read("SkillUpgrade", ": order | level | id\n1..2 | 5..6 | {order}{level}"), "id"),
              ElementsAre("15", "16", "25", "26"));
}

TEST_F(TableSources, FailTheBuildAtTheFaultyLine) {
  const struct {
    const char* table;
    const char* text;
    const char* fault;
  } kCases[] = {
      {"Store", "? item_id in Item\n: id | item_id\n1 | 7\n2\n3 | 8",
       "Store.table:5: error: item_id: Item has no row 8"},
      {"Store", "? item_id in Item if coin=2\n: id | item_id | coin\n1 | 8 | 1\n2 | 9 | 2", "no row 9"},
      {"Store", "? id not-in Item\n: id\n6..7", "7 is a key of Item"},
      {"Store", "? num within 1 any\n: id | num\n1 | 5\n2", "0 is not within"},
      {"Store", ": id\n1..2\n2", "line 2 has the key 2"},
      {"Store", ": id | price\n1 | 2\n2 | 1.5", "not a whole number"},
      {"Store", ": id | price\n1\n2 | {price+1}", "depends on itself"},
      {"Store", ": id | price\n1\n2 | {1/num}", "not finite"},
      {"Store", ": id\n1\n2 | 3", "more cells"},
      {"Store", ": id\n1\n= prize: 1", "no column 'prize'"},
      {"Store", "? id inn Item\n: id\n1", "no test 'inn'"},
      {"Store", ": id", "no rows"},
      {"Shop", ": id\n1", "no table 'Shop'"},
      {"Pack", "? content rewards\n: pack_id | content\n1 | [[3,7,1],[1,1,1]]\n2 | [[3,7,1],[1,5,1]]",
       "Pack has no row 5"},
      {"Pack", "? content.*.last in Item\n: pack_id | content\n1 | [[1,7],[7]]\n2 | [[7,4]]", "no row 4"},
      {"Pack", "? content most 1\n: pack_id | content\n1 | [[3,7,1]]\n2 | [[3,7,1],[3,7,2]]", "more than 1"},
      {"Pack", "? content width 2\n: pack_id | content\n1 | [[1,2],[3]]", "'[3]' needs 2"},
      {"Pack", ": pack_id | content\n1\n2 | []", "empty cell"},
      {"Pack", ": pack_id | content\n1\n2 | [[1,2]", "unbalanced"},
      {"Defend", "? buffdesc length hero\n: id | hero | buffdesc\n1 | [[1],[2]] | [a]", "needs 2"},
      {"Face", "? face file image/*\n: id | face\n1 | a.png\n2\n3 | b.png", "nothing makes image/b.png"},
      {"Skill", "? subskill_id ends\n: id | subskill_id\n1 | 2\n2\n3 | 3", "circle"},
      {"Roledisplay", "? atk_cnt hits a.xml Attack\n: id | atk_cnt\n1 | 2\n2 | 3", "Attack has 2 hits"},
      {"Roledisplay", "? battle_res armature {name}.xml\n: id | name | battle_res\n1 | a | wolf", "called 'hero'"},
      {"Task", "? goal followed type 1\n: id | type | goal\n1 | 1 | 13\n2 | 2 | 14\n3 | 2 | 20",
       "Task.table:5: error: goal: the quest 3 asks for goal 20, which the server never counts"},
      {"Task", "? goal followed type 1\n: id | type | goal\n1 | 2 | 0\n2 | 1 | 2", "the quest 1 asks for goal 0"},
      {"Task", "? goal followed type 1\n: id | type | goal\n1 | 2 | 14\n2 | 1 | 14",
       "Task.table:4: error: goal: the daily quest 2 asks for goal 14, which follows from what the player has"},
      {"SkillStatus", "? res movement a.xml\n: status_id | res\n1 | Attack\n2 | Burn", "no movement 'Burn'"},
  };
  for (const auto& [table, text, fault] : kCases)
    EXPECT_THAT(faultsOf(table, text), ElementsAre(HasSubstr(fault))) << text;
}

// Both generators rewrite the rows of the table they are given, from the enums in the folder named
// after '@', which is relative to the table's own folder.
TEST_F(TableSources, FollowTheProtocol) {
  folder_.write("protocol/a.proto", R"(syntax = "proto2";
    enum MessageA { eBuy_C = 1; eBuy_S = 2; eLeave_C = 3; eList_S = 4; eTalk_C = 5; ePing_CS = 6; }
    enum ErrorcodeA { eSuccess = 0; eBagFull = 257; eNoCoin = 258; eOdd = 259; })");

  Table pairs = read("Msgmap", "@ ../protocol\n: msgid_c | msgid_s\n3 | 0\n6 | 6");
  generateMessagePairs(pairs, diagnostics_);
  // eBuy_C and eBuy_S pair by name without a row. The row '3 | 0' leaves no pair behind, and the
  // unpaired 4 and 5 bring neither a row nor a fault.
  EXPECT_THAT(column(pairs, "msgid_c"), ElementsAre("1", "6"));
  EXPECT_THAT(column(pairs, "msgid_s"), ElementsAre("2", "6"));

  Table errors = read("Errorcode", "@ ../protocol\n: rawdesc | description\nBag | Full\nCoin Full | Other");
  generateErrorCodes(errors, diagnostics_);
  // eBagFull takes the text of the row 'Bag', although the later 'Coin Full' shares a word with it
  // too; eNoCoin shares only 'Coin' with its row. eSuccess needs no description.
  EXPECT_THAT(column(errors, "code"), ElementsAre("257", "258"));
  EXPECT_THAT(column(errors, "description"), ElementsAre("Full", "Other"));
  EXPECT_THAT(diagnostics_.messages(), ElementsAre(HasSubstr("no row describes eOdd")));
}

}  // namespace
}  // namespace assetbuild::tables
