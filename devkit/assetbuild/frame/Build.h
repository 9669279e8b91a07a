#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "devkit/assetbuild/frame/Diagnostics.h"
#include "devkit/assetbuild/frame/OutputTree.h"
#include "devkit/assetbuild/frame/Sources.h"

namespace assetbuild {

struct Rig;

/// The elements that a layout may use, each with the attribute names that it takes, all in lower case.
using LayoutGrammar = std::map<std::string, std::set<std::string>, std::less<>>;
/// Reads the widget library's own description of its elements: a line for each, its name and then its attributes.
LayoutGrammar readLayoutGrammar(std::string_view text);

/// What later steps may know of a planned armature.
struct ArmatureSummary {
  std::string name;
  /// Every movement, with its number of "atk" frame events.
  std::map<std::string, int> hits;
  std::shared_ptr<const Rig> rig;
};

/// The state that the steps of one build share.
struct Build {
  explicit Build(const std::filesystem::path& sourceRoot) : sources(sourceRoot) {}

  Sources sources;
  Diagnostics diagnostics;
  OutputTree output{diagnostics};
  /// By configuration file ("animate/role/101/data.xml").
  std::map<std::string, ArmatureSummary> armatures;
  /// Shell patterns of the outputs that ship outside the expansion archive.
  std::vector<std::string> packaged;
  /// When set, a layout that uses an element or attribute outside it is refused.
  std::optional<LayoutGrammar> layouts;
};

}  // namespace assetbuild
