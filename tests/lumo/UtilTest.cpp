/*
 * Checks the helpers for strings, numbers, time, files and nested values, mostly by calling them
 * with edge cases and comparing the results. The time tests create a stage first, because it
 * supplies the clock that they advance or set back. The file tests work inside a temporary folder.
 * Several cases pin down unusual results that callers may rely on, so a changed expectation here
 * means changed behaviour for them.
 */
#include <set>
#include <vector>

#include "lumo/util/FileUtil.h"
#include "lumo/util/MathUtil.h"
#include "lumo/util/StringUtil.h"
#include "lumo/util/TimeUtil.h"
#include "lumo/util/ValueUtil.h"
#include "tests/lumo/LumoTest.h"

namespace lumo {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

TEST(StringUtil, TrimsAndErasesSpacesButNotTabs) {
  std::string blank = "   ";
  std::string tabbed = " a b\t ";
  // The ideographic space U+3000 is erased like a plain space, while the tab stays. Case
  // conversion touches ASCII letters alone, so É is left as it is.
  std::string mixed = "A b\u3000É\tc";
  StringUtil::trim(&blank);
  StringUtil::trim(&tabbed);
  StringUtil::eraseWhiteSpaces(&mixed);
  EXPECT_EQ(blank, "");
  EXPECT_EQ(tabbed, "a b\t");
  StringUtil::toLower(&mixed);
  EXPECT_EQ(mixed, "abÉ\tc");
  StringUtil::toUpper(&mixed);
  EXPECT_EQ(mixed, "ABÉ\tC");
}

TEST(StringUtil, SplitAppendsEveryPieceWhateverItsLength) {
  std::vector<std::string> pieces{"kept"};
  // Pieces are appended and the list is not cleared. Two separators in a row and one at the end
  // each give an empty piece, but an empty text or an empty separator adds nothing.
  StringUtil::split("a,,b,", ",", &pieces);
  StringUtil::split("", ",", &pieces);
  StringUtil::split("ab", "", &pieces);
  EXPECT_THAT(pieces, ElementsAre("kept", "a", "", "b", ""));

  // A piece of 70,000 characters does not fit a length of 16 bits, whose limit is 65,535.
  const std::string huge(70'000, 'x');
  pieces.clear();
  StringUtil::split(huge + "::y", "::", &pieces);
  EXPECT_THAT(pieces, ElementsAre(huge, "y"));

  std::vector<int> numbers;
  // A piece that is no number is read as 0 and keeps its place.
  StringUtil::split2i("1-2-x", "-", &numbers);
  EXPECT_THAT(numbers, ElementsAre(1, 2, 0));
}

TEST(StringUtil, ReplaceSearchesAgainAndAlwaysEnds) {
  // A shorter replacement is searched again with the text around it: "aaaa" becomes "aaa", "aa"
  // and then "a". A longer one is passed over, or "[a]" would be replaced inside itself without
  // end; so "aabb" becomes "abbaab" and keeps its new "ab". An empty search text changes nothing.
  const struct {
    std::string text, from, to, expected;
  } cases[] = {
      {"aaaa", "aa", "a", "a"}, {"aabb", "ab", "", ""},           {"a-a", "a", "[a]", "[a]-[a]"},
      {"abc", "", "x", "abc"},  {"aabb", "ab", "bbaa", "abbaab"}, {"abc", "x", "y", "abc"},
  };
  // The bindings name a copy of the case, which replace can edit in place although the table is
  // const.
  for (auto [text, from, to, expected] : cases) {
    StringUtil::replace(&text, from, to);
    EXPECT_EQ(text, expected) << from << " -> " << to;
  }
}

TEST(StringUtil, CountsCharactersOfUtf8) {
  EXPECT_EQ(StringUtil::getSubStringOfUTF8String("一二三四五", 1, 2), "二三");
  EXPECT_EQ(StringUtil::getSubStringOfUTF8String("一二三四五", 4, 10), "五");
  EXPECT_EQ(StringUtil::getSubStringOfUTF8String("一二三四五", 5, 1), "");
  EXPECT_EQ(StringUtil::getSubStringOfUTF8String("a😀b", 1, StringUtil::kToEnd), "😀b");
  // A stray continuation byte makes the whole result empty, not just the part after it.
  EXPECT_EQ(StringUtil::getSubStringOfUTF8String("a\x80z", 0, 3), "");
  // An ASCII character counts 1 and any of the others here counts 2, so this is 1 + 2 + 2, neither
  // the 3 characters nor the 6 bytes.
  EXPECT_EQ(StringUtil::getCharacterLength("a一é"), 5);

  EXPECT_TRUE(StringUtil::isUtf8("aé一"));
  // A character cut off at the end of the text is accepted, but a lead byte followed by the wrong
  // bytes is not. A character of four bytes is refused too, although the substring function above
  // counts it as one.
  EXPECT_TRUE(StringUtil::isUtf8("a\xE4\xB8"));
  EXPECT_FALSE(StringUtil::isUtf8("\xE4zz"));
  EXPECT_FALSE(StringUtil::isUtf8("😀"));
}

TEST(StringUtil, FormatCutsLongOutput) {
  EXPECT_EQ(StringUtil::format("%d-%s", 7, "x"), "7-x");
  EXPECT_EQ(StringUtil::format("%s", std::string(3000, 'x').c_str()), std::string(2047, 'x'));
}

TEST(MathUtil, RandomCoversItsRangeInEitherOrder) {
  std::set<int> seen;
  // The bounds are given high to low and both are included. With 1000 draws over five values,
  // missing one of them is practically impossible.
  for (int i = 0; i < 1000; ++i) seen.insert(MathUtil::random(2, -2));
  EXPECT_THAT(seen, ElementsAre(-2, -1, 0, 1, 2));
}

TEST(MathUtil, ASeedDrawsTheSameNumbersAgain) {
  const auto draws = [] {
    std::vector<int> drawn;
    for (int i = 0; i < 50; ++i) drawn.push_back(MathUtil::random(0, 1'000'000));
    return drawn;
  };
  MathUtil::seed(7);
  // The first series has to be drawn in full before the seed is set again, as both come from the
  // same generator.
  const std::vector<int> first = draws();
  MathUtil::seed(7);
  EXPECT_EQ(draws(), first);
}

TEST(MathUtil, ComparesVersionsByNumber) {
  // True means that the first version is later. As text "10" would sort before "9"; as numbers it
  // comes after. When the shared parts are equal the version with more parts is the later one, and
  // equal versions give false.
  EXPECT_TRUE(MathUtil::compareVersion("1.2.10", "1.2.9"));
  EXPECT_TRUE(MathUtil::compareVersion("1.0", "1"));
  EXPECT_FALSE(MathUtil::compareVersion("1", "1.0"));
  EXPECT_FALSE(MathUtil::compareVersion("1.2", "1.2"));
}

TEST(TimeUtil, ServerClockRunsOnTheWallClock) {
  test::Stage stage;
  TimeUtil::setTimeStamp(1000);
  stage.clock().advance(2.5);
  EXPECT_EQ(TimeUtil::getTimestamp(), 1002u);
  // The wall clock goes back 102.5 seconds and the server time follows it: 1002.5 - 102.5 = 900.
  // The local time has moved by 2.5 - 102.5 = -100.
  stage.clock().setWallTime(engine::Clock::now() - std::chrono::milliseconds(102'500));
  EXPECT_EQ(TimeUtil::getTimestamp(), 900u);
  EXPECT_EQ(TimeUtil::getLocalTimestamp(), test::Stage::kStartTime - 100);
}

TEST(TimeUtil, AServerTimeThatNoClockCanReadIsRefusedAndTheClockKeepsItsReading) {
  test::Stage stage;
  ASSERT_TRUE(TimeUtil::setTimeStamp(1000));
  // One past the limit, the first value too large for a signed 64-bit number, and the largest
  // value there is.
  for (const uint64_t wild : {TimeUtil::kLatestReadable + 1, uint64_t{1} << 63, ~uint64_t{0}}) {
    EXPECT_FALSE(TimeUtil::setTimeStamp(wild)) << wild;
    EXPECT_EQ(TimeUtil::getTimestamp(), 1000u) << wild;
  }
  stage.clock().advance(2.5);
  EXPECT_EQ(TimeUtil::getTimestamp(), 1002u) << "it runs on from the last sane reading";
  EXPECT_TRUE(TimeUtil::setTimeStamp(TimeUtil::kLatestReadable));
  EXPECT_EQ(TimeUtil::getTime().tm_year + 1900, 9999);
}

TEST(TimeUtil, ConvertsDatesAndTimesOfDay) {
  const test::Stage stage;
  constexpr int64_t kMidnight = 1'709'164'800;  // 29 February 2024
  // 3725 seconds are 1 hour, 2 minutes and 5 seconds. A part the caller does not want may be
  // passed as null, as the seconds are below.
  TimeUtil::setTimeStamp(kMidnight + 3725);
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  TimeUtil::getTimeDetail(&year, &month, &day, &hour, &minute, nullptr);
  EXPECT_THAT((std::array{year, month, day, hour, minute}), ElementsAre(2024, 2, 29, 1, 2));

  // A time of day is counted from midnight of the server's current day. Hours past 24 run into the
  // next day, and missing minutes and seconds are 0.
  EXPECT_EQ(TimeUtil::getTimestamp("25:00:01"), kMidnight + 25 * 3600 + 1);
  EXPECT_EQ(TimeUtil::getTimestamp("2"), kMidnight + 2 * 3600);
  EXPECT_EQ(TimeUtil::convertToTimeStamp("2024-2-29    1-2-5"), kMidnight + 3725);
  EXPECT_EQ(TimeUtil::convertToTimeStamp("2024-02-29"), kMidnight);
  EXPECT_EQ(TimeUtil::convertToTimeStamp(""), 0);

  TimeUtil::convertSecondsToTime(-61, &hour, &minute, &second);
  // The division cuts toward zero and the sign stays with the parts: -61 is -1 minute and -1
  // second.
  EXPECT_THAT((std::array{hour, minute, second}), ElementsAre(0, -1, -1));
}

TEST(FileUtil, DeletesATreeWithoutFollowingLinksOrChangingDirectory) {
  const test::TempFolder folder;
  folder.write("tree/sub/a", "a");
  const std::string outside = folder.write("outside/precious", "b");
  fs::create_directory_symlink(folder / "outside", folder / "tree/link");
  const fs::path workingDirectory = fs::current_path();

  // The trailing slash would make the path resolve to the folder behind the link, so this checks
  // that the link is still refused.
  EXPECT_EQ(FileUtil::delDirectory(folder / "tree/link/"), -1);
  testing::internal::CaptureStdout();
  EXPECT_EQ(FileUtil::delDirectory(folder / "tree/"), 0);
  // The names are printed as the tree is deleted, and a file comes before the folder that holds
  // it, because a folder must be empty before it can go.
  EXPECT_THAT(testing::internal::GetCapturedStdout(), testing::HasSubstr("    a\nsub/\n"));
  EXPECT_EQ(FileUtil::delDirectory(folder / "tree"), -1);

  EXPECT_FALSE(fs::exists(folder / "tree"));
  EXPECT_TRUE(fs::exists(outside));
  EXPECT_EQ(fs::current_path(), workingDirectory);
}

TEST(FileUtil, CreatesOneDirectoryOpenToAll) {
  const test::TempFolder folder;
  EXPECT_TRUE(FileUtil::createDirectory(folder / "new"));
  // Full permissions are expected whatever mask the process runs with. An existing directory
  // counts as success, but a missing parent or a file of that name does not.
  EXPECT_EQ(fs::status(folder / "new").permissions(), fs::perms::all);
  EXPECT_TRUE(FileUtil::createDirectory(folder / "new"));
  EXPECT_FALSE(FileUtil::createDirectory(folder / "no/parent"));
  EXPECT_FALSE(FileUtil::createDirectory(folder.write("file", "")));
}

TEST(ValueUtil, FollowsKeyPaths) {
  using engine::ValueMap;
  const ValueMap map{{"inner", ValueMap{{"n", 7}, {"list", engine::ValueVector{1}}}}, {"number", 1}, {"name", "x"}};
  const engine::Value value = map;
  EXPECT_EQ(ValueUtil::readInt(value, "inner", "n"), 7);
  EXPECT_STREQ(ValueUtil::readCString(&map, "inner", "n", nullptr), "7");
  EXPECT_EQ(ValueUtil::readFloat(&map, "inner", "list"), 0);
  // A missing key ends the path, so "number" is not looked up although the outer map has it.
  EXPECT_EQ(ValueUtil::readInt(&map, "absent", "number"), 0);
  // A value that is no map does not end the path: "number" is passed over and "name" is looked up
  // in the same map.
  EXPECT_EQ(ValueUtil::readString(&map, "number", "name"), "x");
  EXPECT_EQ(ValueUtil::readArray(value, "inner", "list")->size(), 1u);
  EXPECT_EQ(ValueUtil::readDict(value, "name"), nullptr);
  EXPECT_EQ(ValueUtil::readCString(engine::Value(3), "name"), nullptr);
}

}  // namespace
}  // namespace lumo
