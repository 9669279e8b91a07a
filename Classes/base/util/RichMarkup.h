#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

/// The reader of rich-text mark-up. A tag has a name of three or more letters and at least one quoted attribute, and
/// either closes itself or runs to the first closing mark on its line; tags do not nest. Whatever has another shape is
/// plain text. The text may come from another player, so the reader works in place and never recurses.
namespace velmora {

/// A tag, a run of plain text (a "font" with nothing but its "text") or a line break ("br").
struct TagInfo {
  std::string tagName;                                    ///< Lower case.
  std::map<std::string, std::string, std::less<>> attrs;  ///< By lower-case key.

  /// Null when the tag has no such attribute.
  const std::string* find(std::string_view key) const;
  bool operator==(const TagInfo&) const = default;
};

namespace Helper {

/// Appends the tags of a text and their exact spellings, in order. Either list may be null.
void searchTags(std::string_view text, std::vector<TagInfo>* tags, std::vector<std::string>* tagTexts);

/// Reads the spelling of one tag. Values lose their blanks and quotes, and the first of two equal keys wins.
TagInfo readTagInfo(std::string_view tagText);

/// Mark-up that shows a text as it stands, in that colour when one is given: nothing in the text can open a tag, add
/// an attribute or break a line (line ends become blanks). For what other players write.
std::string plainText(std::string_view text, std::string_view colour = {});

/// Cuts a text into runs, line breaks and tags, in display order. A run, perhaps empty, stands on both sides of each
/// tag.
std::vector<TagInfo> decodeMarkup(std::string text);

}  // namespace Helper
}  // namespace velmora
