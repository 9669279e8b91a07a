#include <cmath>

#include "devkit/assetbuild/Steps.h"
#include "devkit/assetbuild/armature/Rig.h"
#include "devkit/assetbuild/art/Options.h"
#include "devkit/assetbuild/draw/Lettering.h"
#include "devkit/assetbuild/draw/Pixels.h"

namespace assetbuild {

namespace {

constexpr double kSheetWidth = 1600;
constexpr double kTallestSheet = 8000;
constexpr double kGap = 8;
constexpr double kLabelHeight = 16;
constexpr int kMomentsPerMovement = 5;
constexpr double kMomentWidth = 156;
constexpr double kMomentHeight = 190;
constexpr Rgba kGround = rgb(0x4a4a62);

struct Exhibit {
  std::string label;
  Canvas picture;
  Box place;
};

/// A bone's pose at a frame. Easing is left out: a strip of stills does not show it.
Rig::Key poseAt(const Rig::Movement& movement, const std::string& bone, double frame) {
  const auto track = movement.tracks.find(bone);
  if (track == movement.tracks.end()) return {};
  const std::vector<Rig::Key>& keys = track->second;
  const auto next = std::ranges::upper_bound(keys, frame, {}, &Rig::Key::frame);
  if (next == keys.begin()) return *next;
  Rig::Key pose = *(next - 1);
  if (next == keys.end()) return pose;
  const double t = (frame - pose.frame) / (next->frame - pose.frame);
  using Key = Rig::Key;
  for (const auto field : {&Key::x, &Key::y, &Key::rotation, &Key::scaleX, &Key::scaleY, &Key::opacity}) {
    pose.*field = std::lerp(pose.*field, (*next).*field, t);
  }
  return pose;
}

/// Draws a rig's movements as strips of stills.
class StripDrawer {
 public:
  explicit StripDrawer(const Rig& rig) : rig_(rig), bones_(rig.bones) {
    std::ranges::stable_sort(bones_, {}, &Rig::Bone::z);
    for (const Rig::Picture& picture : rig.pictures) pictures_.push_back(picture.draw());
  }

  Canvas draw(const Rig::Movement& movement) const {
    Canvas strip(static_cast<int>(kMomentWidth * kMomentsPerMovement), static_cast<int>(kMomentHeight));
    const double originY = kMomentHeight * (rig_.hasBone("hip") ? 0.9 : 0.55);
    for (int moment = 0; moment < kMomentsPerMovement; ++moment) {
      for (const Rig::Bone& bone : bones_) {
        const Canvas::Scope scope(strip);
        strip.translate(kMomentWidth * (moment + 0.5), originY);
        drawBone(strip, bone, movement, movement.frames * (moment + 0.75) / kMomentsPerMovement);
      }
    }
    return strip;
  }

 private:
  /// Answers the bone's opacity.
  double moveToBone(Canvas& canvas, const Rig::Bone& bone, const Rig::Movement& movement, double frame) const {
    const double inherited =
        bone.parent.empty() ? 1 : moveToBone(canvas, findNamed(bones_, bone.parent, "bone"), movement, frame);
    const Rig::Key pose = poseAt(movement, bone.name, frame);
    canvas.translate(bone.x + pose.x, -bone.y - pose.y).rotate(pose.rotation).scale(pose.scaleX, pose.scaleY);
    return inherited * pose.opacity;
  }

  void drawBone(Canvas& canvas, const Rig::Bone& bone, const Rig::Movement& movement, double frame) const {
    const Rig::Key pose = poseAt(movement, bone.name, frame);
    constexpr double kSmallestScale = 0.02;
    if (pose.picture < 0 || std::abs(pose.scaleX * pose.scaleY) < kSmallestScale * kSmallestScale) return;
    const double opacity = moveToBone(canvas, bone, movement, frame);
    const Rig::Picture& picture = rig_.pictures[pose.picture];
    const Canvas& drawn = pictures_[pose.picture];
    const Box size = drawn.bounds().scaled(1 / picture.density);
    canvas.draw(drawn, {-picture.pivotX * size.w, (picture.pivotY - 1) * size.h, size.w, size.h}, opacity);
  }

  const Rig& rig_;
  std::vector<Rig::Bone> bones_;
  std::vector<Canvas> pictures_;
};

void addExhibits(const Build& build, const std::filesystem::path& tree, const std::string& path,
                 std::vector<Exhibit>& exhibits) {
  if (const auto armature = build.armatures.find(path); armature != build.armatures.end()) {
    const Rig& rig = *armature->second.rig;
    const StripDrawer drawer(rig);
    for (const Rig::Movement& movement : rig.movements) {
      exhibits.push_back({rig.name + ": " + movement.name, drawer.draw(movement), {}});
    }
  } else if (!path.starts_with("animate/") && (path.ends_with(".png") || path.ends_with(".jpg"))) {
    exhibits.push_back({std::filesystem::path(path).stem(), loadPicture(tree / path), {}});
  }
}

/// Sets the exhibits in rows, none wider than half the sheet, and answers the height they take.
double arrange(std::vector<Exhibit>& exhibits) {
  constexpr double kWidest = (kSheetWidth - 3 * kGap) / 2;
  constexpr double kNarrowest = 72;
  double x = kGap, y = kGap, bottom = kGap;
  for (Exhibit& exhibit : exhibits) {
    const Box size = exhibit.picture.bounds().scaled(std::min(1.0, kWidest / exhibit.picture.width()));
    if (x + size.w > kSheetWidth) {
      x = kGap;
      y = bottom;
    }
    exhibit.place = {x, y + kLabelHeight, size.w, size.h};
    x += std::ceil(std::max(size.w, kNarrowest)) + kGap;
    bottom = std::max(bottom, std::ceil(exhibit.place.bottom()) + kGap);
  }
  return bottom;
}

}  // namespace

std::string drawContactSheet(const Build& build, const std::filesystem::path& tree,
                             std::span<const std::string> prefixes) {
  std::vector<Exhibit> exhibits;
  for (const std::string& prefix : prefixes) {
    for (const std::string& path : build.output.paths()) {
      if (path.starts_with(prefix)) addExhibits(build, tree, path, exhibits);
    }
  }

  const double height = arrange(exhibits);
  if (exhibits.empty()) throw SourceError("no picture or armature has a path that starts so");
  if (height > kTallestSheet) throw SourceError("too much for one contact sheet: give longer prefixes");
  Canvas sheet(static_cast<int>(kSheetWidth), static_cast<int>(height));
  sheet.rect(sheet.bounds()).fill(kGround);
  for (const auto& [label, picture, place] : exhibits) {
    sheet.draw(picture, place);
    drawText(sheet, label, {place.x, place.y - kLabelHeight, std::max(place.w, 76.0), kLabelHeight},
             {.size = 12, .align = Align::Left});
  }
  return encodePng(sheet);
}

}  // namespace assetbuild
