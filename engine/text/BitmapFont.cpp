/*
 * Reads a text description line by line into glyphs, kerning pairs and page paths, and answers
 * layout queries from those tables. load keeps each parsed font under its path and remembers
 * failures, so neither is parsed anew on the next call. Record picks single values out of a line
 * without copying it, so the description must outlive it.
 */
#include "engine/text/BitmapFont.h"

#include <algorithm>
#include <charconv>

#include "engine/base/Log.h"
#include "engine/platform/FailedReads.h"
#include "engine/platform/Files.h"

namespace engine {
namespace {

/// One line of a description: a word, then `key=value` pairs whose values may stand in quotes.
class Record {
 public:
  explicit Record(std::string_view line) : line_(line) {}

  // The whole first word counts, so a line that starts with "chars" is not taken for a "char".
  std::string_view kind() const { return line_.substr(0, line_.find(' ')); }

  std::string_view text(const std::string& key) const {
    // The space before the key keeps "x" from matching the end of a longer key, and the equals
    // sign keeps it from matching "xoffset". The 2 added below skips both characters.
    const size_t start = line_.find(' ' + key + '=');
    if (start == std::string_view::npos) return {};
    const std::string_view rest = line_.substr(start + key.size() + 2);
    return rest.starts_with('"') ? rest.substr(1, rest.find('"', 1) - 1) : rest.substr(0, rest.find_first_of(" \r"));
  }

  int number(const std::string& key) const {
    const std::string_view digits = text(key);
    // Stays 0 when the key is absent or its value does not start with a number or does not fit an
    // int.
    int value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
  }

 private:
  std::string_view line_;
};

// A negative page becomes a huge number here, which the page check in parse then rejects.
BitmapFont::Glyph readGlyph(const Record& record) {
  return {record.number("x"),        record.number("y"),
          record.number("width"),    record.number("height"),
          record.number("xoffset"),  record.number("yoffset"),
          record.number("xadvance"), static_cast<size_t>(record.number("page"))};
}

}  // namespace

const BitmapFont* BitmapFont::load(const std::string& path) {
  static std::unordered_map<std::string, std::unique_ptr<BitmapFont>> fonts;
  static FailedReads failed;
  if (const auto known = fonts.find(path); known != fonts.end()) return known->second.get();
  if (failed.has(path)) return nullptr;

  // Taken before the read, so the failure is not dated later than the state of the file that
  // caused it.
  const uint64_t readAt = FailedReads::now();
  const std::optional<std::string> description = Files::getInstance().read(path);
  // For "fonts/a.fnt" the directory is "fonts/". Without a slash, rfind gives npos, which plus 1
  // wraps to 0 and leaves it empty.
  std::unique_ptr<BitmapFont> font = description ? parse(*description, path.substr(0, path.rfind('/') + 1)) : nullptr;
  if (!font) {
    if (description) logError("Not a bitmap font: %s", path.c_str());
    failed.add(path, readAt);
    return nullptr;
  }
  return fonts.emplace(path, std::move(font)).first->second.get();
}

std::unique_ptr<BitmapFont> BitmapFont::parse(std::string_view description, const std::string& directory) {
  auto font = std::make_unique<BitmapFont>();
  for (size_t start = 0; start < description.size();) {
    // A last line without a line feed ends with the description; start then moves past the size
    // and ends the loop.
    const size_t end = std::min(description.find('\n', start), description.size());
    const Record record(description.substr(start, end - start));
    start = end + 1;

    if (record.kind() == "common") {
      font->lineHeight_ = record.number("lineHeight");
    } else if (record.kind() == "page") {
      // Pages are numbered by the order of their lines; a glyph's page is an index into this list.
      font->pages_.push_back(directory + std::string(record.text("file")));
    } else if (record.kind() == "char") {
      font->glyphs_[record.number("id")] = readGlyph(record);
    } else if (record.kind() == "kerning") {
      font->kernings_[{record.number("first"), record.number("second")}] = record.number("amount");
    }
  }

  // Checked only after the loop, since a glyph may be listed before its page. A missing line
  // height reads as 0 and is rejected too.
  const auto hasPage = [&](const auto& entry) { return entry.second.page < font->pages_.size(); };
  if (font->lineHeight_ <= 0 || !std::ranges::all_of(font->glyphs_, hasPage)) return nullptr;
  return font;
}

const BitmapFont::Glyph* BitmapFont::find(char32_t character) const {
  const auto found = glyphs_.find(character);
  return found == glyphs_.end() ? nullptr : &found->second;
}

float BitmapFont::advance(char32_t character) const {
  const Glyph* glyph = find(character);
  return glyph ? static_cast<float>(glyph->advance) : 0;
}

float BitmapFont::kerning(char32_t left, char32_t right) const {
  const auto found = kernings_.find({left, right});
  return found == kernings_.end() ? 0 : static_cast<float>(found->second);
}

}  // namespace engine
