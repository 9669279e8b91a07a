#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "devkit/assetbuild/frame/Diagnostics.h"
#include "devkit/assetbuild/frame/OutputTree.h"
#include "devkit/assetbuild/frame/Sources.h"

namespace assetbuild {

struct Rig;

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
};

}  // namespace assetbuild
