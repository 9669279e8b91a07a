#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace assetbuild {

std::string_view trim(std::string_view text);
/// The pieces between separators, empty ones included.
std::vector<std::string> split(std::string_view text, char separator);
/// Replaces `\n`, `\t`, `\"` and `\\`.
std::string unescape(std::string_view text);
/// The whole text as a number; throws `SourceError` when it is none.
double parseNumber(std::string_view text);

}  // namespace assetbuild
