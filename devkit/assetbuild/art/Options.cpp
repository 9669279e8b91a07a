/*
 * Sorts the words of a line into bare words, key=value pairs, glyphs and quoted texts, and answers
 * typed lookups from them. Each lookup marks the entries it matches, although it is const, so
 * checkAllUsed has to come after all the others.
 */
#include "devkit/assetbuild/art/Options.h"

#include "devkit/assetbuild/frame/Strings.h"

namespace assetbuild {

namespace {

std::string unquote(const std::string& word) {
  return word.size() > 1 && word.starts_with('"') ? unescape(word.substr(1, word.size() - 2)) : word;
}

bool isAscii(const std::string& word) {
  return std::ranges::all_of(word, [](unsigned char c) { return c < 0x80; });
}

}  // namespace

Options::Options(const Words& words) {
  for (const std::string& word : words) {
    const size_t equals = word.find('=');
    // The order of the tests matters: a quoted text may contain an equals sign, and a keyed value
    // may contain characters beyond ASCII, without being taken for another kind.
    if (word.starts_with('"')) {
      entries_.push_back({Kind::Text, "", unquote(word)});
    } else if (equals != std::string::npos) {
      entries_.push_back({Kind::Keyed, word.substr(0, equals), unquote(word.substr(equals + 1))});
    } else if (isAscii(word)) {
      entries_.push_back({Kind::Bare, word, ""});
    } else {
      entries_.push_back({Kind::Glyph, "", word});
    }
  }
}

std::optional<std::string> Options::find(Kind kind, std::string_view key) const {
  std::optional<std::string> found;
  for (const Entry& entry : entries_) {
    if (entry.kind != kind || entry.key != key) continue;
    // Marks overridden entries as well; otherwise the earlier of two equal keys would be reported
    // as unused.
    entry.used = true;
    found = entry.value;
  }
  return found;
}

double Options::number(std::string_view key, double fallback) const {
  const auto text = value(key);
  return text ? parseNumber(*text) : fallback;
}

double Options::length(std::string_view key, double whole, double fallback) const {
  const auto text = value(key);
  if (!text) return fallback;
  // With a whole of 80, "25%" gives 20 and "25" gives 25.
  return text->ends_with('%') ? parseNumber(text->substr(0, text->size() - 1)) * whole / 100 : parseNumber(*text);
}

size_t Options::choice(std::string_view key, std::initializer_list<std::string_view> names, size_t fallback) const {
  const auto text = value(key);
  if (!text) return fallback;
  const auto* found = std::ranges::find(names, *text);
  if (found == names.end()) throw SourceError("there is no " + std::string(key) + " '" + *text + "'");
  return found - names.begin();
}

std::optional<Paint> Options::paint(std::string_view key) const {
  const auto text = value(key);
  if (!text) return std::nullopt;
  if (const auto parsed = parsePaint(*text)) return parsed;
  throw SourceError("'" + *text + "' is not a colour");
}

std::optional<Paint> Options::color() const {
  std::optional<Paint> found;
  for (const Entry& entry : entries_) {
    // Bare words that are no colour stay unmarked, for flag to claim or checkAllUsed to report.
    if (const auto parsed = entry.kind == Kind::Bare ? parsePaint(entry.key) : std::nullopt) {
      entry.used = true;
      found = parsed;
    }
  }
  return found;
}

void Options::checkAllUsed(std::string_view user) const {
  for (const Entry& entry : entries_) {
    if (entry.used) continue;
    // Glyphs and quoted texts have no key, so the message shows their value.
    throw SourceError(std::string(user) + " does not take '" + (entry.key.empty() ? entry.value : entry.key) + "'");
  }
}

std::pair<double, double> parsePair(std::string_view text, char separator) {
  const Words numbers = split(text, separator);
  // A missing or a third number is refused before anything is parsed.
  if (numbers.size() != 2) {
    throw SourceError("expected two numbers like 80" + std::string(1, separator) + "60, not '" + std::string(text) +
                      "'");
  }
  return {parseNumber(numbers[0]), parseNumber(numbers[1])};
}

}  // namespace assetbuild
