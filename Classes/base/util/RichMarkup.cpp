/*
 * Finds tags in marked-up text with a small hand-written scanner, reads their names and
 * attributes, and flattens the whole into a list of records for display. The scanner passes one
 * shrinking view from function to function, and a candidate that fails is dropped and the search
 * resumes one character later. Decoding uses that search to cut the text and reads each tag found.
 * Going the other way, plainText wraps the characters that have a meaning here, so that decoding
 * returns them as text.
 */
#include "Classes/base/util/RichMarkup.h"

#include <algorithm>
#include <optional>

#include "lumo/util/StringUtil.h"

namespace velmora {
namespace {

constexpr size_t kNone = std::string_view::npos;
constexpr size_t kShortestName = 3;
// Stands in for a line-break tag during decoding. Having no angle bracket, it cannot be mistaken
// for a tag and can sit inside a tag's body until appendLines splits there.
constexpr std::string_view kLineBreak = "[br/]";

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isLetterOrDigit(char c) { return isLetter(c) || (c >= '0' && c <= '9'); }
// The range from tab to carriage return includes line ends, so the attributes of a tag may spread
// over several lines, although its body may not.
bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isQuote(char c) { return c == '"' || c == '\''; }

std::string lowerCased(std::string_view word) {
  std::string text(word);
  lumo::StringUtil::toLower(&text);
  return text;
}

// Each `take` moves the start of `rest` past what it recognises.

std::string_view takeWhile(std::string_view& rest, bool (*matches)(char)) {
  const std::string_view taken(rest.begin(), std::ranges::find_if_not(rest, matches));
  rest.remove_prefix(taken.size());
  return taken;
}

bool take(std::string_view& rest, std::string_view literal) {
  if (!rest.starts_with(literal)) return false;
  rest.remove_prefix(literal.size());
  return true;
}

/// The `= "value"` after a key; takes nothing when it is incomplete.
std::optional<std::string_view> takeValue(std::string_view& rest) {
  // Works on a copy and moves `rest` only on success, so the caller can go on from the same place
  // after a failure.
  std::string_view ahead = rest;
  takeWhile(ahead, isBlank);
  if (!take(ahead, "=")) return std::nullopt;
  takeWhile(ahead, isBlank);
  // The value ends at the same kind of quote that opened it, so "it's" in double quotes stays
  // whole.
  const size_t end = !ahead.empty() && isQuote(ahead.front()) ? ahead.find(ahead.front(), 1) : kNone;
  if (end == kNone) return std::nullopt;
  rest = ahead.substr(end + 1);
  return ahead.substr(1, end - 1);
}

/// Blanks, a key and its value; takes nothing when they are incomplete.
bool takeAttribute(std::string_view& rest) {
  std::string_view ahead = rest;
  // The blank in front is required: in <font a='1'b='2'> the second attribute is not taken, and
  // the tag then fails for want of a closing mark.
  if (takeWhile(ahead, isBlank).empty() || takeWhile(ahead, isLetter).empty() || !takeValue(ahead)) return false;
  rest = ahead;
  return true;
}

/// Everything up to and including the first closing mark of the line.
bool takeBody(std::string_view& rest) {
  while (!rest.empty() && rest.front() != '\n' && rest.front() != '\r') {
    if (!take(rest, "</")) {
      rest.remove_prefix(1);
    } else if (takeWhile(rest, isLetter).size() >= kShortestName && take(rest, ">")) {
      return true;
    }
  }
  return false;
}

bool takeTag(std::string_view& rest) {
  if (!take(rest, "<") || takeWhile(rest, isLetter).size() < kShortestName || !takeAttribute(rest)) return false;
  while (takeAttribute(rest)) continue;
  takeWhile(rest, isBlank);
  return take(rest, "/>") || (take(rest, ">") && takeBody(rest));
}

/// The tags of a text, as views into it.
std::vector<std::string_view> findTags(std::string_view text) {
  std::vector<std::string_view> tags;
  for (size_t start = text.find('<'); start != kNone;) {
    std::string_view rest = text.substr(start);
    const bool isTag = takeTag(rest);
    // `rest` is a tail of `text`, so the difference in size is the position just behind the tag.
    // After a failure the search restarts one character on, which lets a real tag be found inside
    // a broken one.
    const size_t end = isTag ? text.size() - rest.size() : start + 1;
    if (isTag) tags.push_back(text.substr(start, end - start));
    start = text.find('<', end);
  }
  return tags;
}

/// The first word that a blank follows.
std::string readName(std::string_view rest) {
  // Taking the word may have used up `rest`, hence the bound on the step. In <font a='1'> the
  // bracket is skipped, then "font" is followed by a blank and is the name.
  for (; !rest.empty(); rest.remove_prefix(std::min<size_t>(1, rest.size()))) {
    const std::string_view word = takeWhile(rest, isLetterOrDigit);
    if (!word.empty() && !rest.empty() && isBlank(rest.front())) return lowerCased(word);
  }
  return {};
}

std::string cleanValue(std::string_view quoted) {
  // Without "=" the search gives npos, and adding 1 wraps to 0, which keeps the whole value. With
  // one, the part behind the last "=" stays: "a=b c" gives "bc".
  std::string value(quoted.substr(quoted.rfind('=') + 1));
  std::erase_if(value, [](char c) { return isQuote(c) || isBlank(c); });
  return value;
}

/// From the first ">" to the last "</" of the first line that has both.
std::optional<std::string_view> readInnerText(std::string_view rest) {
  for (size_t open = rest.find('>'); open != kNone; open = rest.find('>')) {
    rest.remove_prefix(open + 1);
    const std::string_view line = rest.substr(0, rest.find_first_of("\r\n"));
    if (const size_t close = line.rfind("</"); close != kNone) return line.substr(0, close);
    rest.remove_prefix(line.size());
  }
  return std::nullopt;
}

/// Appends one copy of a font record for each line of the text, with line breaks between them.
void appendLines(std::vector<TagInfo>& records, TagInfo font, std::string text) {
  lumo::StringUtil::replace(&text, kLineBreak, "\n");
  for (size_t start = 0;;) {
    const size_t end = text.find('\n', start);
    // On the last line `end` is npos and the length runs past the text, which substr cuts to what
    // is left. "a\nb" gives font a, br, font b; an empty text still gives one font record.
    font.attrs["text"] = text.substr(start, end - start);
    records.push_back(font);
    if (end == kNone) return;
    records.push_back({"br", {}});
    start = end + 1;
  }
}

}  // namespace

const std::string* TagInfo::find(std::string_view key) const {
  const auto found = attrs.find(key);
  return found == attrs.end() ? nullptr : &found->second;
}

void Helper::searchTags(std::string_view text, std::vector<TagInfo>* tags, std::vector<std::string>* tagTexts) {
  for (const std::string_view tagText : findTags(text)) {
    if (tags) tags->push_back(readTagInfo(tagText));
    if (tagTexts) tagTexts->emplace_back(tagText);
  }
}

TagInfo Helper::readTagInfo(std::string_view tagText) {
  TagInfo tag{readName(tagText), {}};
  for (std::string_view rest = tagText; !rest.empty();) {
    // The tag name is taken as a key too, but no "=" follows it, so nothing is stored. The scan
    // also runs through the body, where a quoted assignment would count as an attribute.
    const std::string_view key = takeWhile(rest, isLetter);
    if (key.empty()) {
      rest.remove_prefix(1);
    } else if (const auto value = takeValue(rest)) {
      tag.attrs.emplace(lowerCased(key), cleanValue(*value));
    }
  }
  if (tag.tagName == "font") {
    // The inner text replaces an attribute written as "text"; a self-closing font has no inner
    // text and keeps that attribute.
    if (const auto inner = readInnerText(tagText)) tag.attrs["text"] = *inner;
  }
  return tag;
}

std::string Helper::plainText(std::string_view text, std::string_view colour) {
  // Outside a tag only "<" and "[" mean anything; inside a coloured run "=" could also make an attribute.
  const std::string open = colour.empty() ? "<font plain='1'>" : "<font color='" + std::string(colour) + "'>";
  const std::string_view special = colour.empty() ? "<[" : "<[=";
  std::string markup;
  markup.reserve(text.size() + open.size());
  std::string run;
  const auto endRun = [&] {
    if (run.empty()) return;
    markup += colour.empty() ? run : open + run + "</font>";
    run.clear();
  };
  for (const char c : text) {
    if (special.find(c) == kNone) {
      run += c == '\n' || c == '\r' ? ' ' : c;
      continue;
    }
    endRun();
    // Each special character gets a tag of its own, so no two of them can join into mark-up:
    // without a colour, "a<b" becomes a<font plain='1'><</font>b. Wrapping "[" breaks up a literal
    // "[br/]" in the same way.
    markup.append(open).append(1, c).append("</font>");
  }
  endRun();
  return markup;
}

std::vector<TagInfo> Helper::decodeMarkup(std::string text) {
  std::vector<TagInfo> records;
  if (text.empty()) return records;
  // Must come before the search, whose views and `runStart` point into this buffer and would
  // dangle if it changed later.
  for (const char* mark : {"<br/>", "<BR/>"}) lumo::StringUtil::replace(&text, mark, kLineBreak);

  const TagInfo plainRun{"font", {}};
  const char* runStart = text.data();
  for (const std::string_view tagText : findTags(text)) {
    // The run before the tag is added even when empty. "Hi <font a='1'>x</font>" gives "Hi ", then
    // x with its attribute, then an empty run.
    appendLines(records, plainRun, {runStart, tagText.data()});
    runStart = tagText.data() + tagText.size();

    const TagInfo tag = readTagInfo(tagText);
    if (const std::string* inner = tag.find("text"); inner && tag.tagName == "font") {
      appendLines(records, tag, *inner);
    } else {
      records.push_back(tag);
    }
  }
  appendLines(records, plainRun, text.substr(static_cast<size_t>(runStart - text.data())));
  return records;
}

}  // namespace velmora
