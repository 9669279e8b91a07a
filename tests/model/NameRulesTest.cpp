#include <gtest/gtest.h>

#include <string>

#include "Classes/model/rules/NameRules.h"
#include "lumo/util/StringUtil.h"

namespace velmora::rules_tests {
namespace {

using rules::NameFault;

/// Six letters of four bytes each: the most that a name may hold in both width and bytes.
const std::string kLongestLetters =
    "\xF0\xA0\x80\x80\xF0\xA0\x80\x81\xF0\xA0\x80\x82\xF0\xA0\x80\x83\xF0\xA0\x80\x84"
    "\xF0\xA0\x80\x85";

TEST(NameRules, ANameIsBoundedTextOfLettersThatShow) {
  const struct {
    std::string name;
    NameFault fault;
  } kCases[] = {
      {"Ann", NameFault::None},
      {"ABCDEFGHIJKL", NameFault::None},
      {"一二三四五六", NameFault::None},
      {"Zoë Ωμέ", NameFault::None},
      {kLongestLetters, NameFault::None},
      {"');--|<b>", NameFault::None},
      {"", NameFault::Empty},
      {"ABCDEFGHIJKLM", NameFault::TooLong},
      {"一二三四五六七", NameFault::TooLong},
      {kLongestLetters + "A", NameFault::TooLong},
      // Continuation bytes add no width: the bytes bound them.
      {"A" + std::string(30'000, '\x80'), NameFault::TooLong},
      {"A" + std::string(23, '\x80'), NameFault::NotAllowed},
      {"\xC0\xAF", NameFault::NotAllowed},            // an overlong "/"
      {"Bo\xE4\xB8", NameFault::NotAllowed},          // cut short
      {"Bo\xED\xA0\x80", NameFault::NotAllowed},      // a surrogate
      {"Bo\xF4\x90\x80\x80", NameFault::NotAllowed},  // beyond the last character
      {"Bo\xFF", NameFault::NotAllowed},
      {"Bo\x01", NameFault::NotAllowed},
      {"Bob\x7F", NameFault::NotAllowed},          // DEL
      {"Bob\xC2\x85", NameFault::NotAllowed},      // NEL, a C1 control
      {"Bob\xE2\x80\xA8", NameFault::NotAllowed},  // the line separator
      {"Bo\xE2\x80\x8B"
       "b",
       NameFault::NotAllowed},  // a zero-width space
      {"Bo\xE2\x80\x8D"
       "b",
       NameFault::NotAllowed},  // a zero-width joiner
      {"\xE2\x80\xAE"
       "boB",
       NameFault::NotAllowed},  // a right-to-left override
      {"\xEF\xBB\xBF"
       "Bob",
       NameFault::NotAllowed},                     // a byte order mark
      {"Bob\xE3\x85\xA4", NameFault::NotAllowed},  // a Hangul filler, which draws nothing
      {"\xE2\x80\x8B\xE2\x80\x8B\xE2\x80\x8B", NameFault::NotAllowed},
      {"\xC2\xA0\xC2\xA0", NameFault::NotAllowed},  // no-break spaces alone
      {"   ", NameFault::NotAllowed},
      // Read as they show: a space inside may stand, one at either end would pass for the name without it, and a
      // mark needs a letter to stand over.
      {"Ann Lee", NameFault::None},
      {"E\xCC\x80ve", NameFault::None},
      {"e\xCC\x81\xCC\xA3", NameFault::None},  // two marks over one letter
      {"Ann ", NameFault::NotAllowed},
      {" Ann", NameFault::NotAllowed},
      {"Ann\xC2\xA0", NameFault::NotAllowed},
      {"\xE3\x80\x80"
       "Ann",
       NameFault::NotAllowed},  // an ideographic space
      {"\xCC\x80\xCC\x81\xCC\x82", NameFault::NotAllowed},
      {"\xE0\xA4\xBE", NameFault::NotAllowed},  // a spacing vowel sign alone
      {"\xCC\x81"
       "Ann",
       NameFault::NotAllowed},
      {"An \xCC\x81n", NameFault::NotAllowed},
      {"Ann\xEF\xBF\xBF", NameFault::NotAllowed},  // noncharacters: U+FFFF, U+FDD0, U+10FFFF
      {"\xEF\xB7\x90"
       "Ann",
       NameFault::NotAllowed},
      {"An\xF4\x8F\xBF\xBFn", NameFault::NotAllowed},
  };
  for (const auto& [name, fault] : kCases) {
    EXPECT_EQ(rules::nameFault(name), fault) << name.substr(0, 40);
  }
  // The width stays the one that the role creation scene has always measured.
  EXPECT_EQ(lumo::StringUtil::getCharacterLength(kLongestLetters), rules::kWidestName);
  EXPECT_EQ(kLongestLetters.size(), rules::kLongestName);
}

TEST(NameRules, TextForOthersIsUtf8WithoutControlsAndShowsSomething) {
  const struct {
    std::string text;
    bool showable;
  } kCases[] = {
      {"hello", true},
      {"[emoji:3](smile) ok", true},
      {"\xE2\x9D\xA4\xEF\xB8\x8F", true},  // a heart with its emoji selector
      {"a  b", true},
      {"", false},
      {"   ", false},
      {"\xEF\xB8\x8F\xE3\x85\xA4", false},  // a selector and a filler: nothing that shows
      {"a\nb", false},
      {"a\tb", false},
      {"ok\xE2\x80\xAE", false},
      {"ok\xE2\x80\x8B", false},
      {"ok\x80", false},
      {"ok\xC0\xAF", false},
      {"1\xEF\xB8\x8F\xE2\x83\xA3", true},  // a keycap: the mark stands over the digit, past its selector
      {"ok \xCC\x81\xCC\x81", false},
      {"\xCC\x81\xCC\x81\xCC\x81", false},
      {"ok\xEF\xBF\xBE", false},
  };
  for (const auto& [text, showable] : kCases) EXPECT_EQ(rules::isShowable(text), showable) << text;
}

TEST(NameRules, ASavedNameBeyondTheRuleIsShownCutToIt) {
  const struct {
    std::string saved;
    std::string shown;
  } kCases[] = {
      {"Ann", "Ann"},
      {kLongestLetters, kLongestLetters},
      {"", ""},
      {"A" + std::string(65'000, '\x80'), "A"},
      {"Bob\xE2\x80\xAE"
       "doG",
       "BobdoG"},
      {std::string(40, 'x'), std::string(12, 'x')},
      {"一二三四五六七八", "一二三四五六"},
      {"Bo\xC0\xAF"
       "b\x7F",
       "Bob"},
      {"\xE2\x80\x8B\xE2\x80\x8B", "?"},
      {"  \xC2\x85", "?"},
      {" Ann\xE3\x80\x80", "Ann"},
      {"\xCC\x81"
       "Bo b\xEF\xBF\xBF",
       "Bo b"},
      {"Ann \xCC\x81", "Ann"},
  };
  for (const auto& [saved, shown] : kCases) {
    EXPECT_EQ(rules::shownName(saved), shown) << saved.substr(0, 40);
    EXPECT_TRUE(saved.empty() || rules::nameFault(rules::shownName(saved)) == NameFault::None);
  }
}

TEST(NameRules, NamesThatReadAlikeShareOneKey) {
  const struct {
    std::string one;
    std::string other;
    bool alike;
  } kCases[] = {
      {"\xC3\x88ve", "E\xCC\x80ve", true},
      {"Ann", "\xEF\xBC\xA1\xEF\xBD\x8E\xEF\xBD\x8E", true},  // full-width letters
      {"A nn", "A\xC2\xA0nn", true},
      {"\xEF\xAC\x81n", "fin", true},  // a ligature
      {"Ann", "ann", false},
      {"Ann", "Anne", false},
      {"A\x80", "A\x80", true},  // no UTF-8: the bytes as they stand
      {"A\x80", "A\x81", false},
  };
  for (const auto& [one, other, alike] : kCases) {
    EXPECT_EQ(rules::nameKey(one) == rules::nameKey(other), alike) << one << " / " << other;
  }
}

}  // namespace
}  // namespace velmora::rules_tests
