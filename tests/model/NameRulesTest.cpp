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
  };
  for (const auto& [saved, shown] : kCases) {
    EXPECT_EQ(rules::shownName(saved), shown) << saved.substr(0, 40);
    EXPECT_TRUE(saved.empty() || rules::nameFault(rules::shownName(saved)) == NameFault::None);
  }
}

}  // namespace
}  // namespace velmora::rules_tests
