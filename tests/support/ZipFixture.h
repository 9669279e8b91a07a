#pragma once

#include <string>
#include <utility>
#include <vector>

namespace test {

/// The bytes of a zip archive of (name, content) entries. Names are taken as they are, however hostile.
/// Stored entries keep their content readable, so a test can damage one by editing it in the result.
std::string makeZip(const std::vector<std::pair<std::string, std::string>>& entries, bool deflate = false);

}  // namespace test
