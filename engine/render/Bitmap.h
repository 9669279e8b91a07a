#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"

namespace engine {

/// Pixels in memory, row by row from the top. Usable on any thread.
class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int width, int height, Color fill = Color::kTransparent);

  /// From the bytes of a PNG or JPEG file; nothing when they are neither.
  static std::optional<Bitmap> decode(std::string_view bytes);
  /// Through the search paths. A missing or corrupt file is logged.
  static std::optional<Bitmap> load(const std::string& path);
  bool savePng(const std::string& fullPath) const;

  int getWidth() const { return width_; }
  int getHeight() const { return height_; }
  bool empty() const { return pixels_.empty(); }
  /// Whether every pixel is known to be opaque from how the picture was made, as one decoded from a format that has
  /// no alpha; false when that is not known. Writing to the pixels forgets it.
  bool isKnownOpaque() const { return knownOpaque_; }
  Color& at(int x, int y) {
    knownOpaque_ = false;
    return pixels_[static_cast<size_t>(y) * width_ + x];
  }
  const Color& at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  Color* begin() {
    knownOpaque_ = false;
    return pixels_.data();
  }
  Color* end() { return begin() + pixels_.size(); }
  const Color* begin() const { return pixels_.data(); }
  const Color* end() const { return begin() + pixels_.size(); }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Color> pixels_;
  bool knownOpaque_ = false;
};

}  // namespace engine
