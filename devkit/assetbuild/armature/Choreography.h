#pragma once

#include <array>
#include <string>
#include <vector>

#include "devkit/assetbuild/armature/Rig.h"
#include "devkit/assetbuild/picture/Puppet.h"

namespace assetbuild {

/// A whole puppet at one moment, as a change from standing at rest. Angles are clockwise, so a puppet that faces right
/// leans forward with a positive one and lifts a hanging arm or leg forward with a negative one.
struct Pose {
  double x = 0, y = 0;  ///< of the hip
  double tilt = 0;      ///< of everything, around the hip
  double body = 0, head = 0;
  double arm = 0;
  double weapon = 0;  ///< against the body, wherever the arm is
  double offArm = 0;
  double stride = 0;  ///< how far apart the legs swing
  double legs = 0;    ///< both legs the same way
  double wind = 0;    ///< lifts cape, tail and wings
  double squash = 0;
  double flash = 0;  ///< the trail or spark of a blow
  double opacity = 1;
  Face face = Face::Calm;
};

struct Beat {
  int frame;
  Pose pose;
  std::string_view ease = "inout";
};

/// One movement of a puppet; it ends with its last beat.
struct Dance {
  std::string name;
  bool loop;
  std::vector<Beat> beats;
  std::vector<Rig::Event> events;
};

/// The hits of Attack, Spell_attack, Pursue_attack and the four extra attacks.
using HitCounts = std::array<int, 7>;

struct FightingManner {
  Weapon weapon;
  HitCounts hits;
  /// Calls a floating target down before a pursuit attack.
  bool juggles;
  /// Shakes the field when it lands and with its spell's last blow.
  bool heavy;
};

std::vector<Dance> townDances();
std::vector<Dance> battleDances(const FightingManner& manner);

}  // namespace assetbuild
