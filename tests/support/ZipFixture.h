#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace test {

/// The bytes of a zip archive of (name, content) entries. Names are taken as they are, however hostile.
/// Stored entries keep their content readable, so a test can damage one by editing it in the result.
std::string makeZip(const std::vector<std::pair<std::string, std::string>>& entries, bool deflate = false);

/// An archive whose one entry inflates to `inflated` zero bytes, streamed so that they are never held; its header
/// states `stated` as the entry's size. Before it come the small `entries`, stored.
std::string makeBomb(const std::string& name, uint64_t inflated, uint64_t stated,
                     const std::vector<std::pair<std::string, std::string>>& entries = {});

}  // namespace test
