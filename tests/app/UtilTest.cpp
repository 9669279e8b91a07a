/*
 * Checks the helpers for random numbers, bracket lists, JSON, XML, text formatting, guarded
 * callbacks, language texts and time. Plain tests pass literal input and compare the whole result,
 * while those that need files, a clock or nodes go through a Stage or the AppFixture. The text
 * tests share the global Lang table, so they load their own view.json before looking anything up.
 * Several expectations pin what a failed call leaves in its output, which callers may rely on.
 */
#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/base/util/Guarded.h"
#include "Classes/base/util/JsonParser.h"
#include "Classes/base/util/JsonUtil.h"
#include "Classes/base/util/Random.h"
#include "Classes/base/util/TimeUtil.h"
#include "Classes/base/util/XmlUtil.h"
#include "tests/app/AppFixture.h"

namespace {

using namespace velmora;
using test::Lines;
using test::Stage;

TEST(Random, FollowsTheMinimalStandardSequence) {
  Random random(1);
  // Discards 9999 draws, so the next one is the 10,000th, the draw for which the check value is
  // defined.
  for (int i = 1; i < 10000; ++i) random.rand();
  EXPECT_EQ(random.rand(), 1043618065);  // Park and Miller's own check value
  EXPECT_EQ(random.getSeed(), 1u);

  // The seed first loses its top bit, then 0 and 2^31 − 1 become 1, because either would hold this
  // generator at zero. So 2147483648 turns into 0 and then 1, while 0x80000005 is simply 5.
  for (const uint32_t seed : {0u, 2147483647u, 2147483648u, 4294967295u})
    EXPECT_EQ(Random(seed).getState(), 1u) << seed;
  EXPECT_EQ(Random(0x80000005).getState(), 5u);
}

TEST(Random, EveryBoundedDrawAdvancesOnce) {
  Random random(1);
  // From seed 1 the states run 16807, 282475249, 1622650073. 16807 % 10 is 7, and the bound 0
  // answers 0 but still uses up the second state.
  EXPECT_EQ(random.rand(10), 7);
  EXPECT_EQ(random.rand(0), 0);
  EXPECT_EQ(random.uniform(-1), 1622650073);  // the third state, under a bound of 2^32 − 1
}

// Writes a tree as text, with leaves in quotes and lists in parentheses, so that one string
// comparison covers shape and content. The loop ends at the first element that converts to false,
// the one past the end.
std::string describe(const JsonNode& node) {
  std::string text = "(";
  for (size_t i = 0; const JsonNode::Elem element = node.getElem(i); ++i) {
    text += element.child ? describe(*element.child) : "'" + *element.leaf + "'";
  }
  return text + ")";
}

TEST(JsonParser, ReadsBracketLists) {
  // An empty place between brackets or after a comma counts as an empty leaf, and text before a
  // bracket is dropped. Lists side by side join one root, blanks and tabs are trimmed but a line
  // break stays, and unbalanced brackets or a comma outside them give null.
  const std::pair<const char*, const char*> cases[] = {
      {"[a,[b,c],d]", "('a'('b''c')'d')"},
      {"[[1,2],[3,4]]", "(('1''2')('3''4'))"},
      {"[]", "('')"},
      {"[a,]", "('a''')"},
      {"x[a][b]", "('a''b')"},
      {"[ x ,\ty\n]", "('x''y\n')"},
      {"", "()"},
      {"[a,b", "null"},
      {"a]", "null"},
      {"[a],[b]", "null"},
  };
  for (const auto& [text, expected] : cases) {
    JsonParser parser(text);
    const JsonNode* root = parser.parse();
    EXPECT_EQ(root ? describe(*root) : "null", expected) << text;
  }
}

TEST(JsonParser, KeepsWhatItReadOfABrokenText) {
  // The 300,000 open brackets would exhaust the call stack if parsing or freeing the tree recursed
  // once per level.
  JsonParser parser("[[1],[2" + std::string(300'000, '['));
  EXPECT_EQ(parser.parse(), nullptr);
  EXPECT_EQ(describe(*parser.getRoot().getChild(0)), "('1')");
}

TEST(JsonUtil, Decodes) {
  Value value;
  // A trailing comment is accepted, null compares equal to an empty string, and 4000000000, too
  // large for a signed 32-bit integer, arrives as a double.
  ASSERT_TRUE(JsonUtil::decode(R"([1, 2.5, "x", true, null, {"big": 4000000000}] // comment)", &value));
  EXPECT_EQ(value, Value(ValueVector{1, 2.5, "x", true, "", ValueMap{{"big", 4e9}}}));

  value = "kept";
  // A bare scalar counts as success yet leaves the output alone, so true does not prove that the
  // value was set.
  EXPECT_TRUE(JsonUtil::decode("42", &value));
  EXPECT_FALSE(JsonUtil::decode("{", &value));
  EXPECT_FALSE(JsonUtil::decode(std::string(100'000, '['), &value));
  EXPECT_EQ(value, Value("kept"));
  EXPECT_FALSE(JsonUtil::decode("[]", nullptr));
}

TEST(JsonUtil, Encodes) {
  // Map entries holding a float and list entries holding an empty value are left out, an empty
  // list is written as null, and a lone string is wrapped in a list.
  const std::pair<Value, const char*> cases[] = {
      {ValueMap{{"a", 1}, {"b", 2.f}, {"c", ValueVector()}}, R"({"a":1,"c":null})"},
      {ValueVector{ValueVector{1, 2}, Value(), ValueVector{3}}, "[[1,2],[3]]"},
      {"top", R"(["top"])"},
      {Value(), "null"},
  };
  for (const auto& [value, expected] : cases) {
    std::string text = "old";
    EXPECT_TRUE(JsonUtil::encode(&value, text));
    EXPECT_EQ(text, std::string(expected) + "\n");
  }
}

TEST(XmlUtil, BuildsMapsListsAndTexts) {
  Stage stage;
  // Of repeated elements the first one stays, so id is 7. type="list" makes a list even without
  // children, and text beside child elements is dropped, as "lost" is.
  const std::string path = stage.home().write("a.xml", R"(<root>
    <id>7</id><id>8</id><empty/>
    <list type="list"><x>a&amp;b</x><y>lost<z>c</z></y></list><none type="list"/></root>)");
  Value value;
  ASSERT_TRUE(XmlUtil::parse(path, value));
  EXPECT_EQ(
      value,
      Value(ValueMap{
          {"id", "7"}, {"empty", ""}, {"list", ValueVector{"a&b", ValueMap{{"z", "c"}}}}, {"none", ValueVector()}}));

  for (const char* broken : {"", "<a><b></a>", "<!-- only -->"}) {
    value = 1;
    EXPECT_FALSE(XmlUtil::parse(stage.home().write("b.xml", broken), value)) << broken;
    EXPECT_EQ(value, Value(1));
  }
}

TEST(FormatText, PrintsEachArgumentByItsType) {
  test::LogCapture log;
  // The argument's own type decides the printing, not the length letters in the format: 2^63 stays
  // positive under %d and −3 stays negative under %llu.
  EXPECT_EQ(formatText("%s x%d", std::string("Gem"), uint64_t{1} << 63), "Gem x9223372036854775808");
  EXPECT_EQ(formatText("%02d:%llu %+.1f%% %x", 5, -3, 12.34f, 255), "05:-3 +12.3% ff");
  EXPECT_EQ(formatText("%.2f|%-4s|", 3, "ab", "spare"), "3.00|ab  |");
  EXPECT_EQ(formatText("50% chance, %n, 100%"), "50% chance, %n, 100%");
  EXPECT_EQ(formatText("%s", std::string(5000, 'a')).size(), 5000u);
  EXPECT_THAT(log.lines(engine::LogLevel::Error), testing::IsEmpty());

  // A wrong type is printed as it is and a missing argument prints nothing. The two calls log two
  // errors, whereas the spare argument above logged none.
  EXPECT_EQ(formatText("%s of %d", 3, "four"), "3 of four");
  EXPECT_EQ(formatText("%d/%s", 1), "1/");
  EXPECT_THAT(log.lines(engine::LogLevel::Error), testing::SizeIs(2));
}

TEST(Guarded, LapsesWithItsOwnerButOutlastsItsOwnCall) {
  auto owner = engine::makeHandle<engine::Object>();
  const WeakHandle<engine::Object> watch = owner;
  int sum = 0;
  // The callback drops the last outside handle to its owner, so the running call itself must keep
  // the owner alive. The second call finds no owner and is skipped, leaving 2 rather than 5.
  const std::function<void(int)> callback = guarded(owner, [&](int amount) {
    owner.reset();
    EXPECT_TRUE(watch);
    sum += amount;
  });
  callback(2);
  callback(3);
  EXPECT_EQ(sum, 2);
}

class GuardedOnStage : public test::AppFixture {};

TEST_F(GuardedOnStage, ANodeOwnerOffTheStageIsSkipped) {
  const auto owner = engine::makeHandle<engine::Node>();
  int calls = 0;
  // The handle keeps the node alive throughout, so the skipped calls come from its being off the
  // stage, not from its destruction.
  const std::function<void()> callback = guarded(owner.get(), [&] { ++calls; });
  callback();
  EXPECT_EQ(calls, 0) << "not yet on the stage";
  stage_.scene().addChild(owner.get());
  callback();
  EXPECT_EQ(calls, 1);
  owner->removeFromParent();
  callback();
  EXPECT_EQ(calls, 1) << "the screen has closed, or the game's end took it down";
}

class Texts : public test::AppFixture {
 protected:
  void installView(const char* json) {
    stage_.home().write("updateres/zh-cn/lang/view.json", json);
    // The destroy is needed because a parse by itself can leave the loaded texts in place, as
    // ChangeOnlyThroughAReload shows.
    Lang::destroy();
    Lang::parse();
  }
};

TEST_F(Texts, AreFoundByPathAndReportedWhenMissing) {
  installView(R"({"g": {"s": {"a": "A", "b": "B", "n": 12, "list": ["x", 2]}}, "flat": "text"})");
  EXPECT_EQ(Lang::get("view", "g", "s", std::string("a")), "A");
  EXPECT_EQ(Lang::get("view", "g", "s", "n"), "12");
  // Given one more key, the lookup answers with the text of the last, here b beside a, not
  // something below a.
  EXPECT_EQ(Lang::get("view", "g", "s", "a", "b"), "B");

  Lines list{"first"};
  // A single text adds nothing, while a list is appended behind what the vector already holds,
  // with numbers turned into text.
  Lang::getVector(&list, "view", "g", "s", "a");
  Lang::getVector(&list, "view", "g", "s", "list");
  EXPECT_EQ(list, (Lines{"first", "x", "2"}));

  stage_.expectMissing("text: ");
  // The four misses are a path that ends at a group, an absent key, a path that runs through a
  // text, and an absent table.
  for (const std::string& text : {Lang::get("view", "g"), Lang::get("view", "g", "s", "c"),
                                  Lang::get("view", "flat", "x"), Lang::get("other", "g", "s", "a")}) {
    EXPECT_EQ(text, "error");
  }
  EXPECT_TRUE(stage_.log().contains("text: view.g.s.c"));
}

TEST_F(Texts, ChangeOnlyThroughAReload) {
  installView(R"({"g": {"k": "old"}})");
  stage_.home().write("updateres/zh-cn/lang/view.json", "not JSON");
  Lang::parse();
  EXPECT_EQ(Lang::get("view", "g", "k"), "old");

  stage_.expectMissing("text: view.g.k");
  Lang::destroy();
  Lang::parse();
  EXPECT_EQ(Lang::get("view", "g", "k"), "error");
}

TEST_F(Texts, OfTimeCarryTheirUnits) {
  installView(R"({"time": {"label": {"day": "D", "hour": "H", "min": "M"},
                           "fmt": {"year": "y", "mon": "m", "day": "d", "hour": "h"}}})");
  EXPECT_EQ(TimeUtil::getFormatTimeString(3725), "01:02:05");
  EXPECT_EQ(TimeUtilgetFmtStrTimeDHMS(90061), "1D01:01:01");
  EXPECT_EQ(getFmtStrTimeHM(Stage::kStartTime + 300), "12:05");
  EXPECT_EQ(TimeUtilGetCnYMDH("2016-05-01 08:30:00"), "2016y5m1d8h");
  EXPECT_EQ(TimeUtilGetCnYMDH("2016-05-01"), "");

  // Units are rounded down, so 3599 seconds make 59 minutes, but the result does not fall below
  // one minute, even for a time in the future.
  const std::pair<int, const char*> ago[] = {{-5, "1M"}, {3599, "59M"}, {3600, "1H"}, {86399, "23H"}, {172800, "2D"}};
  for (const auto& [seconds, text] : ago) EXPECT_EQ(TimeUtilGetTimeCount(Stage::kStartTime - seconds), text);
}

TEST(TimeUtil, ReadsClocksAndDatesInLocalTime) {
  Stage stage;
  // POSIX counts offsets westward, so EAST-8 is eight hours ahead of UTC and noon UTC reads as
  // 20:00. tzset makes the C library take up the change.
  setenv("TZ", "EAST-8", 1);
  tzset();
  constexpr int64_t kEightPm = Stage::kStartTime;

  EXPECT_EQ(TimeUtilGetHMSTimeStamp("9:5:7"), _getHMSTimeStamp(9, 5, 7));
  // Missing fields repeat the first one, so "12:30" reads as 12:30:12.
  EXPECT_EQ(TimeUtilGetHMSTimeStamp("12:30"), _getHMSTimeStamp(12, 30, 12));
  EXPECT_EQ(TimeUtilGetHMSTimeStamp("5"), _getHMSTimeStamp(5, 5, 5));
  EXPECT_EQ(TimeUtilGetTimeStamp("2026-06-10 20:00:00"), kEightPm);
  EXPECT_EQ(TimeUtilGetTimeStamp("2026-6-10 20:00:00"), 0);
  EXPECT_EQ(TimeUtilGetHMSAbsTimeStamp("21:00:01"), kEightPm + 3601);
  EXPECT_EQ(TimeUtilGetHMSAbsTimeStamp("9:00:00"), kEightPm);
  // One day after means the midnight that ends the next day: 4 hours to the coming midnight plus
  // 24 more.
  EXPECT_EQ(TimeUtilGetTimeStampAtferDay(kEightPm, 1), uint64_t{kEightPm + 28 * kSecondsPerHour});
  EXPECT_EQ(TimeUtilGetWeek(kEightPm + 4 * kSecondsPerHour), 4);

  const Lines evening{"19:00:00", "20:00:00"};
  // Both ends are compared by clock time and the upper end belongs to the range. A list with a
  // single time matches nothing.
  EXPECT_TRUE(TimeUtil::inRangeByHMS(kEightPm, evening));
  EXPECT_FALSE(TimeUtil::inRangeByHMS(kEightPm + 1, evening));
  EXPECT_FALSE(TimeUtil::inRangeByHMS(kEightPm - 3601, evening));
  EXPECT_FALSE(TimeUtil::inRangeByHMS(kEightPm, Lines{"19:00:00"}));
}

}  // namespace
