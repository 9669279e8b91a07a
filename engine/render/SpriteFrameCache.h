#pragma once

#include <string>
#include <unordered_map>

#include "engine/base/Value.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

/// The frames of the loaded sprite sheets, by name.
///
/// A sheet is a property list whose "frames" maps each name to "frame" ("{{x,y},{w,h}}") and optionally "rotated",
/// "offset" ("{x,y}") and "sourceSize" ("{w,h}"); see `SpriteFrame` for their meaning.
class SpriteFrameCache {
 public:
  /// A frame replaces an earlier one of its name. Nothing happens without a texture. `origin` is where the sheet's
  /// top-left corner lies in the texture.
  void addFrames(const ValueMap& sheet, Texture* texture, Vec2 origin = {});
  /// Null when unknown.
  SpriteFrame* find(const std::string& name) const;

  void removeFrames(const ValueMap& sheet);
  void removeFramesOf(const Texture* texture);
  /// Removes the frames that only the cache holds.
  void removeUnused();
  void clear() { frames_.clear(); }

 private:
  std::unordered_map<std::string, Handle<SpriteFrame>> frames_;
};

}  // namespace engine
