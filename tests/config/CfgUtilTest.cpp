/*
 * Pins how the text of a table cell becomes numbers, dates, strings, points and lists. The helper
 * runs one reader over pairs of a text and its expected value, and reports the text of a pair that
 * fails. Malformed cells are expected to give a value and not an error, and the flat and the
 * two-level readers differ in what an empty pair of brackets gives.
 */
#include "Classes/config/CfgUtil.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

template <class Value, class Read>
void expectReadings(Read read, std::initializer_list<std::pair<std::string_view, Value>> cases) {
  for (const auto& [text, value] : cases) EXPECT_EQ(read(text), value) << '"' << text << '"';
}

TEST(CfgUtil, ReadsTheLeadingNumber) {
  // At most one sign is taken, so "+-8" has no digit after it and reads 0. 4294967301 is 2^32 + 5
  // and keeps its low 32 bits, 5.
  expectReadings<int>(CfgUtil::readInt, {{"", 0},
                                         {"abc", 0},
                                         {"[5]", 0},
                                         {" \t42", 42},
                                         {"7.9", 7},
                                         {"-3x", -3},
                                         {"+8", 8},
                                         {"+-8", 0},
                                         {"0042", 42},
                                         {"123456789", 123456789},
                                         {"2147483647", 2147483647},
                                         {"4294967301", 5}});
  expectReadings<float>(CfgUtil::readFloat, {{"", 0}, {"0.25", 0.25f}, {" -1.5e2m", -150}, {".5", 0.5f}, {"x1", 0}});
  expectReadings<int64_t>(CfgUtil::readDate, {{"[123]", 123}, {"20301231235959", 20301231235959}, {"[]", 0}});
}

TEST(CfgUtil, FlattensOneLevelLists) {
  expectReadings<std::vector<int>>(CfgUtil::readIntList, {{"[1, 2 ,3]", {1, 2, 3}},
                                                          {"[]", {}},
                                                          {"", {}},
                                                          {"[ ]", {}},
                                                          {"[1,,3,]", {1, 0, 3, 0}},
                                                          {"[[1,2],[3]]", {1, 2, 3}},
                                                          {"1\u30002,3 4", {12, 34}},
                                                          {"[0012,-5,1234567890]", {12, -5, 1234567890}},
                                                          {",7", {0, 7}}});
  expectReadings<std::vector<float>>(CfgUtil::readFloatList, {{"[1,0.5]", {1, 0.5f}}});
  expectReadings<std::vector<std::string>>(CfgUtil::readStringList,
                                           {{"[a, b ,c d]", {"a", "b", "c d"}}, {"[]", {}}, {"[,x]", {"", "x"}}});
}

TEST(CfgUtil, ReadsPairs) {
  using engine::Size;
  using engine::Vec2;
  // A single number gives the default point; numbers after the second are ignored.
  expectReadings<Vec2>(CfgUtil::readPoint, {{"[100, 200]", {100, 200}}, {"[5]", {}}, {"[1,2,3]", {1, 2}}});
  expectReadings<std::vector<Vec2>>(CfgUtil::readPointList, {{"[[1,2], [3,4]]", {{1, 2}, {3, 4}}}, {"[]", {}}});
  expectReadings<std::vector<Size>>(CfgUtil::readSizeList, {{"[1,2],[3,4]", {{1, 2}, {3, 4}}}});
}

TEST(CfgUtil, KeepsWhatStandsBeforeAFaultInATwoLevelList) {
  // Only what stands in an inner list counts: in "[9,[12abc,[5]]]" the 9 is dropped, 12abc reads
  // 12, and the deeper list ends the reading. An inner list cut off by the end of the text stays,
  // without its unfinished cell. Unlike in the flat reader, an empty inner list gives one 0.
  expectReadings<std::vector<std::vector<int>>>(CfgUtil::readIntList2, {{"[[1,2],[3,4]]", {{1, 2}, {3, 4}}},
                                                                        {"[1,2]", {}},
                                                                        {"", {}},
                                                                        {"[[1],[]]", {{1}, {0}}},
                                                                        {"[[1,2],[3", {{1, 2}, {}}},
                                                                        {"[9,[12abc,[5]]]", {{12}}},
                                                                        {"[[1,],[],[,2]]", {{1, 0}, {0}, {0, 2}}},
                                                                        {"[[1],[2],]", {{1}, {2}}},
                                                                        {"[[7]][[8]]", {{7}, {8}}}});
  expectReadings<std::vector<std::vector<float>>>(CfgUtil::readFloatList2, {{"[[1.5,2e3]]", {{1.5f, 2000}}}});
  // A string here ends at its first blank, "a b" giving "a", while the flat list keeps "c d"
  // whole.
  expectReadings<std::vector<std::vector<std::string>>>(CfgUtil::readStringList2,
                                                        {{"[[a b,c],[d]]", {{"a", "c"}, {"d"}}}});
}

TEST(CfgUtil, ReadsCellsOfAnySize) {
  // Longer than 65535, so a length kept in 16 bits could not hold it.
  const std::string word(70000, 'x');
  EXPECT_EQ(CfgUtil::readStringList("[" + word + ",y]"), (std::vector<std::string>{word, "y"}));
}

}  // namespace
}  // namespace velmora
