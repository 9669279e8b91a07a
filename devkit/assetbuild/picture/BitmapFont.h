#pragma once

#include <string>
#include <vector>

#include "devkit/assetbuild/art/Options.h"

namespace assetbuild {

/// The contents of `name`.fnt and `name`.png.
std::vector<std::string> makeBitmapFont(const std::string& name, double size, const Options& options);

}  // namespace assetbuild
