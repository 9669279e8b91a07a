#pragma once

#include <map>
#include <string>

#include "devkit/assetbuild/armature/Rig.h"
#include "devkit/assetbuild/art/ArtReader.h"

namespace assetbuild {

/// The pictures of an armature's hand-made parts, by the name that each shares with its bone.
using PartPictures = std::map<std::string, int>;

/// The parts are drawn from this z upwards; the templates of a movement lie behind or in front of them all.
inline constexpr int kFirstPartZ = 1000;

int findPart(const PartPictures& parts, const std::string& name);

/// Keys a movement from its templates: names with their options, joined by "+".
void applyTemplates(const Words& templates, const PartPictures& parts, Rig& rig, Rig::Movement& movement);

}  // namespace assetbuild
