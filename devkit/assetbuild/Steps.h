#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "devkit/assetbuild/frame/Build.h"

namespace assetbuild {

/// The directory below the asset root in which the game finds everything.
inline constexpr std::string_view kLanguageDirectory = "zh-cn";

/// Layouts, shaders and whatever else is copied as it is.
void planCopies(Build& build);
/// Merges the `.text` fragments into the text tables.
void planTexts(Build& build);
/// Pictures, armatures, fonts and sounds, from the `.art` files.
void planArt(Build& build);
/// Checks the `.table` files against each other and against the art, and packs them into the configuration archive.
void planTables(Build& build);

/// Runs every step, and reports the sources that none took.
void planAll(Build& build);

/// Splits the built tree into `target`/packaged/ and the archive `target`/main.obb.
void writeExpansion(Build& build, const std::filesystem::path& tree, const std::filesystem::path& target);

/// A PNG of the pictures and armatures whose paths start with one of the prefixes.
std::string drawContactSheet(const Build& build, const std::filesystem::path& tree,
                             std::span<const std::string> prefixes);

}  // namespace assetbuild
