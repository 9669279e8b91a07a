#pragma once

#include "devkit/assetbuild/armature/Rig.h"
#include "devkit/assetbuild/art/Options.h"

namespace assetbuild {

/// The rig of a `puppet` line.
Rig rigPuppet(const Options& options);
/// The rig of an `armature` block, from its `part`, `move` and `key` lines. Faulty lines are reported and left out.
Rig rigEffect(const std::vector<Statement>& lines, Diagnostics& diagnostics);

}  // namespace assetbuild
