#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devkit/assetbuild/art/Options.h"
#include "devkit/assetbuild/draw/Canvas.h"

namespace assetbuild {

enum class Hair { Short, Spiky, Long, Ponytail, Buns, Bald };
enum class Hat { None, Helm, Wizard, Hood, Crown, Band, Horns, Straw, Halo };
enum class Weapon { None, Sword, Dagger, Axe, Hammer, Spear, Staff, Bow, Fan, Claws };
enum class Face { Calm, Shut, Hurt, Fierce };

/// What sets one puppet apart from the others.
struct PuppetLook {
  explicit PuppetLook(const Options& options);

  Paint clothes, trim, skin, hairColor, eyes;
  std::optional<Paint> cape, wings;
  std::string headGlyph;
  Hair hair;
  Hat hat;
  Weapon weapon;
  bool robe, armor, shield, beard, mask, ears, tail, fierce;
  /// Mirrors a head glyph that looks to the left.
  bool turned;
};

/// The bones of the rig, parents first.
enum class Limb { Hip, Body, Head, Wings, Tail, Cape, Mane, BackLeg, FrontLeg, Face, OffArm, Arm, Weapon };

/// A bone of the rig at rest.
struct PuppetPart {
  Limb limb;
  std::string_view name;
  std::string_view parent;  ///< empty for the hip
  double x, y;              ///< on the parent, y up
  double rotation;
  int z;
  /// Draws around the bone's joint, y down. Empty where the puppet has nothing there.
  std::function<void(Canvas&, Face)> draw;
};

std::vector<PuppetPart> puppetParts(const PuppetLook& look);
void drawPuppetShadow(Canvas& canvas);

}  // namespace assetbuild
