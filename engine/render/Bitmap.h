#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"

namespace engine {

/// A picture's width and height in pixels.
struct PixelSize {
  int width = 0;
  int height = 0;
  bool operator==(const PixelSize&) const = default;
};

/// Pixels in memory, row by row from the top. Usable on any thread.
class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int width, int height, Color fill = Color::kTransparent);

  /// No picture is decoded that is longer than this on a side, nor than the renderer's largest texture.
  static constexpr int kLongestSide = 4096;
  /// The longest side that a picture may have to be decoded: `kLongestSide`, or the renderer's largest texture side
  /// once a context has told it and it is smaller.
  static int getLongestSide();
  /// The window tells the renderer's largest texture side here once, when its context is made.
  static void setRendererLargestSide(int side);

  /// The size that the header of a PNG or JPEG file names, read without decoding any pixel; nothing when the bytes
  /// are neither, or their header is cut short or malformed.
  static std::optional<PixelSize> measure(std::string_view bytes);
  /// From the bytes of a PNG or JPEG file; nothing when they are neither, when they are cut short (a JPEG whose scans
  /// do not reach its end, which the decoder would make up), when their header names a side longer than
  /// `getLongestSide`, or another size than `expected`, any of which is known before a pixel is decoded. `name` says
  /// in the log what the bytes are.
  static std::optional<Bitmap> decode(std::string_view bytes, std::string_view name = "a picture",
                                      std::optional<PixelSize> expected = std::nullopt);
  /// Through the search paths, as `decode` decodes. A missing, corrupt or refused file is logged, and is not read
  /// again until the files change (`FailedReads`).
  static std::optional<Bitmap> load(const std::string& path, std::optional<PixelSize> expected = std::nullopt);
  /// Whether `load` would refuse the file at once, as it failed since the files last changed.
  static bool hasFailed(const std::string& path, std::optional<PixelSize> expected = std::nullopt);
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
