/*
 * Builds a puppet's rig from its options: the look gives bones and pictures, and the town dances,
 * the battle dances or both give the movements. The rigger lays down the bones first, then turns
 * each dance into a movement by giving every beat's pose to the bones as keys. Limb pictures are
 * added when a pose first needs them and are shared by all dances, so take() has to come after the
 * last dance.
 */
#include "devkit/assetbuild/armature/Choreography.h"
#include "devkit/assetbuild/armature/Rigs.h"
#include "devkit/assetbuild/frame/Strings.h"
#include "devkit/assetbuild/picture/Styles.h"

namespace assetbuild {

namespace {

// Sets the canvas size of the pictures made here, in units from the pivot along x and y. What is
// drawn beyond it is cut off; the thrust in drawFlash comes close with 90.
constexpr double kPartReach = 92;
constexpr int kBlendFrames = 4;
constexpr int kMaxHits = 30;

// The counts fill up from the front: hits=3/2 gives 3, 2, 1, 1, 1, 1, 1. A fraction is cut off.
HitCounts readHits(const Options& options) {
  HitCounts hits;
  hits.fill(1);
  const Words counts = split(options.value("hits").value_or("1"), '/');
  if (counts.size() > hits.size()) throw SourceError("hits= takes at most seven counts");
  for (size_t i = 0; i < counts.size(); ++i) {
    const double count = parseNumber(counts[i]);
    if (count < 0 || count > kMaxHits) throw SourceError("an attack cannot have " + counts[i] + " hits");
    hits[i] = std::max(1, static_cast<int>(count));  // the battle counts 0 as one hit too
  }
  return hits;
}

/// What a blow leaves in the air in front of the puppet.
void drawFlash(Canvas& canvas, const PuppetLook& look) {
  const Rgba light = look.clothes.top.lighter(0.5);
  if (look.weapon == Weapon::Staff || look.weapon == Weapon::Fan) {
    drawRays(canvas, Box::around(46, -22, 84, 84), look.eyes.top, 8);
    drawGlint(canvas, Box::around(46, -22, 56, 56), look.eyes.top);
  } else if (look.weapon == Weapon::Bow || look.weapon == Weapon::Spear) {
    canvas.path("M0 0 L70 -6 90 0 70 6 Z").fillLinear(0, 0, 90, 0, {{0, light.alpha(0)}, {1, palette::kWhite}});
  } else {
    canvas.path("M-14 -72 C60 -70 88 6 34 54 C58 4 40 -50 -14 -72 Z")
        .fillLinear(0, -72, 0, 54, {{0, light.alpha(0)}, {0.5, light.alpha(0.8)}, {1, palette::kWhite}});
  }
}

/// What a pose means for one limb.
Rig::Key poseLimb(Limb limb, const Pose& pose) {
  switch (limb) {
    case Limb::Hip: return {.x = pose.x, .y = pose.y, .rotation = pose.tilt, .opacity = pose.opacity};
    // A squash of 0.2 makes the body 0.8 high and 1.1 wide.
    case Limb::Body: return {.rotation = pose.body, .scaleX = 1 + pose.squash / 2, .scaleY = 1 - pose.squash};
    case Limb::Head: return {.rotation = pose.head};
    case Limb::Wings: return {.rotation = pose.wind * 0.2, .scaleX = 1 - pose.wind * 0.008};
    case Limb::Tail: return {.rotation = -pose.wind * 0.8};
    case Limb::Cape: return {.rotation = pose.wind - pose.body * 0.5};
    case Limb::Mane: return {.rotation = pose.wind * 0.12};
    // With legs at 5 and stride at 20 the back leg turns to -15 and the front leg to 25.
    case Limb::BackLeg: return {.rotation = pose.legs - pose.stride};
    case Limb::FrontLeg: return {.rotation = pose.legs + pose.stride};
    case Limb::OffArm: return {.rotation = pose.offArm};
    case Limb::Arm: return {.rotation = pose.arm};
    // The arm's turn is taken off again, since the pose gives the weapon's angle against the body.
    // With the arm at -60 and the weapon at 20 the key holds 80, and the two add up to 20.
    case Limb::Weapon: return {.rotation = pose.weapon - pose.arm};
    // A face has no motion of its own; keyOf shows the expression by choosing another picture.
    case Limb::Face: break;
  }
  return {};
}

class PuppetRigger {
 public:
  // The density rises once the scale passes 4/3, so that a large puppet stays sharp: scale 2 gives
  // 2 * 1.5 = 3 pixels to the unit.
  PuppetRigger(const PuppetLook& look, double scale, bool fights)
      : parts_(puppetParts(look)), scale_(scale), density_(Rig::kDensity * std::max(1.0, scale * 0.75)) {
    // The shadow hangs from the root and not from the hip, so it does not rise or tilt with the
    // puppet; add() works out its keys from the pose.
    rig_.bones.push_back({"shadow", "root"});
    shadow_ = rig_.addDrawing("shadow", kPartReach, drawPuppetShadow, 1);
    for (const PuppetPart& part : parts_) {
      rig_.bones.push_back(
          {std::string(part.name), std::string(part.parent.empty() ? "root" : part.parent), part.x, part.y, part.z});
    }
    if (!fights) return;
    rig_.bones.push_back({"flash", "hip", 24, 26, 20});
    flash_ = rig_.addDrawing(
        "flash", kPartReach, [look](Canvas& canvas) { drawFlash(canvas, look); }, 1);
  }

  void add(const Dance& dance) {
    // The dance needs at least one beat, as the last one sets the length and the first one the
    // blend: a dance that starts partly transparent gets a blend of 0.
    Rig::Movement movement{.name = dance.name,
                           .frames = dance.beats.back().frame,
                           .loop = dance.loop,
                           .blend = dance.beats.front().pose.opacity < 1 ? 0 : kBlendFrames,
                           .events = dance.events};
    // One key on the root scales the whole puppet, shadow and flash included, for the length of
    // the movement.
    movement.tracks["root"] = {{.scaleX = scale_, .scaleY = scale_}};
    const bool flashes = movement.countHits() > 0;
    for (const Beat& beat : dance.beats) {
      const auto put = [&](std::string_view bone, Rig::Key key) {
        key.frame = beat.frame;
        key.ease = beat.ease;
        movement.tracks[std::string(bone)].push_back(key);
      };
      const Pose& pose = beat.pose;
      for (const PuppetPart& part : parts_) {
        // The hip gets keys even without a picture, because it carries the shift, tilt and opacity
        // of the whole puppet.
        if (part.draw || part.limb == Limb::Hip) put(part.name, keyOf(part, pose));
      }
      // The shadow shrinks as the hip rises: 0.5 at a height of 125, and no less than 0.3 from 175
      // up.
      const double nearness = std::clamp(1 - pose.y / 250, 0.3, 1.0);
      // Lying flat at a tilt of 90 or -90 gives 1, which makes the shadow 1.7 times as wide and
      // moves it 30 units towards lower x.
      const double lying = std::abs(pose.tilt) / 90;
      put("shadow", {.x = pose.x - 30 * lying,
                     .scaleX = nearness * (1 + 0.7 * lying),
                     .scaleY = nearness,
                     .opacity = pose.opacity,
                     .picture = shadow_});
      if (flashes) put("flash", {.opacity = pose.flash, .picture = flash_});
    }
    rig_.addMovement(std::move(movement));
  }

  Rig take() { return std::move(rig_); }

 private:
  Rig::Key keyOf(const PuppetPart& part, const Pose& pose) {
    Rig::Key key = poseLimb(part.limb, pose);
    key.rotation += part.rotation;
    if (!part.draw) return key;
    // Limbs other than the face are filed under Calm whatever the pose shows, so each gets a
    // single picture.
    const Face face = part.limb == Limb::Face ? pose.face : Face::Calm;
    const auto [entry, isNew] = pictures_.try_emplace({part.limb, face});
    if (isNew) {
      // The part's draw function is copied, since the picture is painted after this rigger is
      // gone.
      entry->second = rig_.addDrawing(
          std::string(part.name) + std::to_string(static_cast<int>(face)), kPartReach,
          [draw = part.draw, face](Canvas& canvas) { draw(canvas, face); }, density_);
    }
    key.picture = entry->second;
    return key;
  }

  Rig rig_;
  std::vector<PuppetPart> parts_;
  double scale_;
  double density_;
  std::map<std::pair<Limb, Face>, int> pictures_;
  int shadow_ = -1;
  int flash_ = -1;
};

}  // namespace

Rig rigPuppet(const Options& options) {
  const PuppetLook look(options);
  const bool walks = options.flag("town");
  const bool fights = options.flag("fighter");
  if (!walks && !fights) throw SourceError("a puppet needs 'town' or 'fighter'");
  const FightingManner manner{look.weapon, readHits(options), options.flag("juggles"), options.flag("heavy")};

  PuppetRigger rigger(look, options.number("scale", 1), fights);
  // With both town and fighter set, one rig holds both groups, so no movement name may occur in
  // both: addMovement throws on a repeated one.
  for (const Dance& dance : walks ? townDances() : std::vector<Dance>()) rigger.add(dance);
  for (const Dance& dance : fights ? battleDances(manner) : std::vector<Dance>()) rigger.add(dance);
  return rigger.take();
}

}  // namespace assetbuild
