#include "devkit/assetbuild/armature/Choreography.h"

namespace assetbuild {

namespace {

constexpr bool kLoop = true;
constexpr bool kOnce = false;

template <typename Change>
constexpr Pose changed(Pose pose, Change change) {
  change(pose);
  return pose;
}

constexpr Pose wearing(Pose pose, Face face) {
  pose.face = face;
  return pose;
}

constexpr Pose shifted(Pose pose, double x, double y) {
  pose.x += x;
  pose.y += y;
  return pose;
}

// clang-format off
constexpr Pose kRest{};
constexpr Pose kGuard{.y = -1, .body = 4, .head = -3, .arm = -12, .weapon = 4, .offArm = -12, .stride = 12};
constexpr Pose kCrouch{.y = -7, .body = 16, .head = 4, .arm = 14, .weapon = 20, .offArm = 30, .stride = 34, .squash = 0.1};
constexpr Pose kAirborne{.body = -4, .head = -6, .arm = -70, .weapon = -20, .offArm = 80, .stride = 24, .legs = 14, .wind = 55, .squash = -0.06};
constexpr Pose kFlinch{.x = -14, .tilt = -9, .body = -14, .head = -12, .arm = -40, .weapon = -30, .offArm = 40, .stride = 16, .legs = -6, .wind = -12, .face = Face::Hurt};
constexpr Pose kTossed{.y = 14, .tilt = -55, .body = -14, .head = -14, .arm = -70, .weapon = -30, .offArm = -70, .stride = 22, .legs = -14, .wind = -20, .face = Face::Hurt};
constexpr Pose kLying{.x = 14, .y = -16, .tilt = -84, .body = 4, .head = 14, .arm = 26, .weapon = 120, .offArm = 6, .stride = 6, .wind = -14, .face = Face::Hurt};
constexpr Pose kDashing{.x = 6, .tilt = 16, .body = 12, .head = -18, .arm = 70, .weapon = -130, .offArm = 50, .stride = 42, .wind = 48, .face = Face::Fierce};
constexpr Pose kSkidding{.x = -6, .y = -4, .tilt = -16, .body = 24, .head = 6, .arm = -30, .offArm = -60, .stride = 26, .wind = -16, .face = Face::Hurt};
constexpr Pose kDazed{.y = -3, .body = 14, .head = 14, .arm = 24, .weapon = 70, .offArm = -20, .stride = 8, .face = Face::Hurt};
constexpr Pose kGathering{.y = 8, .body = -8, .head = -10, .arm = -85, .weapon = -8, .offArm = 70, .stride = 10, .wind = 40, .squash = -0.05, .face = Face::Shut};

/// A blow: drawn back, and delivered.
struct Blow {
  Pose ready;
  Pose struck;
};

constexpr Blow kChop{
    {.x = -7, .body = -14, .head = 4, .arm = -115, .weapon = -62, .offArm = -30, .stride = 16, .face = Face::Fierce},
    {.x = 18, .y = -5, .body = 22, .head = -12, .arm = -22, .weapon = 62, .offArm = 50, .stride = 34, .wind = 35, .flash = 1, .face = Face::Fierce}};
constexpr Blow kUppercut{
    {.x = 6, .y = -5, .body = 18, .head = -8, .arm = 30, .weapon = 110, .offArm = 30, .stride = 28, .face = Face::Fierce},
    {.x = 20, .y = 5, .body = -8, .head = -4, .arm = -85, .weapon = -5, .offArm = 55, .stride = 22, .wind = 30, .flash = 1, .face = Face::Fierce}};
constexpr Blow kThrust{
    {.x = -10, .body = -10, .head = 6, .arm = 60, .weapon = 84, .offArm = -40, .stride = 18, .face = Face::Fierce},
    {.x = 24, .y = -5, .body = 18, .head = -14, .arm = -64, .weapon = 58, .offArm = 55, .stride = 38, .wind = 40, .flash = 1, .face = Face::Fierce}};
constexpr Blow kSwipe{
    {.x = -8, .body = -12, .head = 6, .arm = -105, .weapon = -80, .offArm = -50, .stride = 16, .face = Face::Fierce},
    {.x = 24, .y = -5, .body = 22, .head = -12, .arm = -55, .weapon = -15, .offArm = 55, .stride = 36, .wind = 40, .flash = 1, .face = Face::Fierce}};
constexpr Blow kCast{
    {.x = -5, .y = 2, .body = -10, .head = -4, .arm = -75, .weapon = -12, .offArm = 35, .stride = 10, .wind = 12, .face = Face::Shut},
    {.x = 10, .y = -2, .body = 14, .head = -8, .arm = -55, .weapon = 32, .offArm = 55, .stride = 24, .wind = 45, .flash = 1, .face = Face::Fierce}};
constexpr Blow kShot{
    {.x = -3, .body = -5, .head = 4, .arm = -24, .weapon = -9, .offArm = -105, .stride = 22, .face = Face::Fierce},
    {.x = -8, .body = -10, .head = 6, .arm = -30, .weapon = -6, .offArm = 65, .stride = 24, .wind = 25, .flash = 1, .face = Face::Fierce}};
// clang-format on

const Blow& blowOf(Weapon weapon, int index) {
  switch (weapon) {
    case Weapon::Bow: return kShot;
    case Weapon::Staff:
    case Weapon::Fan: return kCast;
    case Weapon::Spear: return kThrust;
    case Weapon::None:
    case Weapon::Claws: return kSwipe;
    default: return index % 2 == 0 ? kChop : kUppercut;
  }
}

/// What an attack does before its first blow.
enum class Opening { Plain, Gather, Leap };

Dance attack(std::string name, const FightingManner& manner, int hits, Opening opening) {
  constexpr int kDrawBack = 7, kDeliver = 4, kHold = 4, kRecover = 9;
  Dance dance{std::move(name), kOnce, {{0, kGuard}}, {}};
  int frame = 0;
  const auto then = [&](int frames, const Pose& pose, std::string_view ease) {
    dance.beats.push_back({frame += frames, pose, ease});
  };

  if (opening == Opening::Gather) {
    then(6, kCrouch, "out");
    then(9, kGathering, "out");
    then(9, shifted(kGathering, 0, 6), "inout");
  } else if (opening == Opening::Leap) {
    if (manner.juggles) dance.events.push_back({1, "preAtkJump"});
    then(5, kCrouch, "out");
  }
  for (int hit = 0; hit < hits; ++hit) {
    const Blow& blow = blowOf(manner.weapon, hit);
    const double lift = opening != Opening::Leap ? 0 : manner.juggles ? 130 : 46;
    const bool staysUp = manner.juggles || hit + 1 < hits;
    const Pose struck = shifted(blow.struck, 0, staysUp ? lift * 0.8 : 0);
    then(kDrawBack + (hit == 0 ? 3 : 0), shifted(blow.ready, 0, lift), "out");
    then(kDeliver, struck, "in");
    dance.events.push_back({frame, "atk"});
    then(kHold, changed(shifted(struck, 2, 0), [](Pose& pose) { pose.flash = 0.5; }), "out");
  }
  if (manner.heavy && opening == Opening::Gather) dance.events.push_back({frame - kHold, "shake"});
  then(kRecover, kGuard, "inout");
  return dance;
}

/// Breathes twice and blinks once.
Dance idle(std::string name, const Pose& base, int breath) {
  const Pose inhaled = changed(base, [](Pose& pose) {
    pose.squash -= 0.028;
    pose.head -= 2;
    pose.arm -= 5;
    pose.weapon -= 3;
    pose.offArm += 5;
    pose.wind += 7;
  });
  const int blink = 2 * breath;
  return {std::move(name),
          kLoop,
          {{0, base},
           {breath, inhaled},
           {blink, wearing(base, Face::Shut)},
           {blink + 6, base},
           {3 * breath + 6, inhaled},
           {4 * breath + 6, base}}};
}

Dance swaying(std::string name, const Pose& one, const Pose& other, int frames) {
  return {std::move(name), kLoop, {{0, one}, {frames / 2, other}, {frames, one}}};
}

Dance walk() {
  const auto step = [](double side) {
    return Pose{
        .y = -2, .body = 5, .head = -2, .arm = 16 * side + 8, .offArm = -26 * side, .stride = 30 * side, .wind = 16};
  };
  const Pose passing{.y = 3, .body = 4, .head = -4, .arm = 8, .wind = 24};
  return {"Move",
          kLoop,
          {{0, step(1)}, {8, passing, "in"}, {16, step(-1), "out"}, {24, passing, "in"}, {32, step(1), "out"}}};
}

}  // namespace

std::vector<Dance> townDances() {
  const Pose waveOut{.body = 3, .head = 7, .offArm = 95, .face = Face::Shut};
  const Pose waveIn = changed(waveOut, [](Pose& pose) { pose.offArm = 130; });
  const Pose joy = wearing(shifted(kAirborne, 0, 24), Face::Shut);
  const Pose bowed{.x = -4, .body = 32, .head = 14, .arm = 10, .weapon = 10, .offArm = -70, .face = Face::Shut};
  return {
      idle("Standby", kRest, 45),
      walk(),
      {"Wave",
       kOnce,
       {{0, kRest}, {12, waveIn}, {22, waveOut}, {32, waveIn}, {42, waveOut}, {52, waveIn}, {66, kRest}}},
      {"Cheer",
       kOnce,
       {{0, kRest},
        {8, kCrouch},
        {20, joy, "out"},
        {32, kCrouch, "in"},
        {44, joy, "out"},
        {56, kCrouch, "in"},
        {66, kRest}}},
      {"Bow", kOnce, {{0, kRest}, {18, bowed}, {42, bowed}, {60, kRest}}},
  };
}

std::vector<Dance> battleDances(const FightingManner& manner) {
  constexpr int kLanding = 16;
  const Pose faded = changed(kLying, [](Pose& pose) { pose.opacity = 0; });
  const Pose bounced = changed(shifted(kLying, 0, 16), [](Pose& pose) { pose.legs = -35; });
  const Pose spun = changed(shifted(kTossed, 0, 14), [](Pose& pose) { pose.tilt = -105; });
  const Pose backing = changed(shifted(kAirborne, 0, 10), [](Pose& pose) { pose.tilt = -12, pose.wind = -14; });
  const Pose arriving = changed(shifted(kAirborne, -90, 230), [](Pose& pose) { pose.opacity = 0; });
  const Pose reeling = changed(kDazed, [](Pose& pose) { pose.body = -4, pose.head = -12, pose.x = -4; });
  const HitCounts& hits = manner.hits;

  Dance jumpIn{"JumpIn",
               kOnce,
               {{0, arriving},
                {7, shifted(kAirborne, -45, 170), "linear"},
                {kLanding, kCrouch, "in"},
                {21, kCrouch},
                {30, kGuard}}};
  if (manner.heavy) jumpIn.events.push_back({kLanding, "enterIn"});
  return {
      idle("Battle_standby", kGuard, 30),
      jumpIn,
      attack("Attack", manner, hits[0], Opening::Plain),
      attack("Spell_attack", manner, hits[1], Opening::Gather),
      attack("Pursue_attack", manner, hits[2], Opening::Leap),
      attack("Extra1_attack", manner, hits[3], Opening::Plain),
      attack("Extra2_attack", manner, hits[4], Opening::Gather),
      attack("Extra3_attack", manner, hits[5], Opening::Plain),
      attack("Extra4_attack", manner, hits[6], Opening::Gather),
      {"Been_attack", kOnce, {{0, wearing(kGuard, Face::Hurt)}, {3, kFlinch, "out"}, {9, kFlinch}, {18, kGuard}}},
      swaying("Rush", kDashing, changed(kDashing, [](Pose& pose) { pose.stride = -36, pose.wind = 60; }), 14),
      swaying("Back", backing, shifted(backing, 0, 6), 16),
      {"Die",
       kOnce,
       {{0, kFlinch},
        {10, kTossed, "out"},
        {19, kLying, "in"},
        {24, bounced, "out"},
        {29, kLying, "in"},
        {40, kLying},
        {56, faded}}},
      {"Jump_1", kOnce, {{0, kFlinch}, {12, kTossed, "out"}}},
      {"Jump_2", kOnce, {{0, kTossed}, {4, spun, "out"}, {14, kTossed}}},
      swaying("Jump_3", kTossed, changed(kTossed, [](Pose& pose) { pose.tilt = -68, pose.legs = -30; }), 24),
      {"Jump_4", kOnce, {{0, backing}, {4, kCrouch, "in"}, {11, kGuard}}},
      {"Lying_1", kOnce, {{0, kTossed}, {6, kLying, "in"}, {12, bounced, "out"}, {18, kLying, "in"}}},
      swaying("Lying_2", kLying, changed(kLying, [](Pose& pose) { pose.head = 19, pose.body = 6; }), 50),
      {"Lying_3", kOnce, {{0, kLying}, {4, bounced, "out"}, {13, kLying, "in"}}},
      {"Lying_4", kOnce, {{0, kLying}, {11, kCrouch}, {20, kGuard}}},
      {"Retreat_1", kOnce, {{0, kFlinch}, {8, kSkidding, "out"}}},
      swaying("Retreat_2", kSkidding, kDazed, 40),
      swaying("Retreat_3", kDazed, shifted(kSkidding, 8, 4), 20),
      swaying("Disabled_1", kDazed, reeling, 56),
  };
}

}  // namespace assetbuild
