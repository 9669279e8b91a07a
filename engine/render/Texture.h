#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Handle.h"
#include "engine/render/Bitmap.h"
#include "engine/render/GlName.h"

namespace engine {

enum class PixelFormat { Rgba8888, Rgba4444 };

/// A picture that quads can be drawn with. It reaches the GPU when first drawn, so it needs no GL context until then.
/// Rectangles in a texture count pixels from its top-left corner.
class Texture : public Object {
 public:
  enum class Filter { Linear, Nearest };
  enum class Wrap { Clamp, Repeat };

  /// From raw pixels, with alpha not premultiplied.
  static Texture* create(Bitmap pixels, PixelFormat format = PixelFormat::Rgba8888) {
    return makePooled<Texture>(std::move(pixels), format);
  }
  /// With the `path` that the pixels came from, the texture need not keep them once they are on the GPU.
  explicit Texture(Bitmap pixels, PixelFormat format = PixelFormat::Rgba8888, std::string path = {});

  /// The format that the texture cache gives to the files it is asked for from now on.
  static void setDefaultPixelFormat(PixelFormat format);
  static PixelFormat getDefaultPixelFormat();

  int getWidth() const { return width_; }
  int getHeight() const { return height_; }
  Size getSize() const { return {width_, height_}; }
  PixelFormat getPixelFormat() const { return format_; }
  /// Empty for raw pixels.
  const std::string& getPath() const { return path_; }
  /// Null once a texture read from a file has given its pixels to the GPU.
  const Bitmap* getPixels() const { return pixels_.empty() ? nullptr : &pixels_; }
  /// Whether every pixel is fully opaque, so that a quad of it hides what lies beneath. Known from the pixels, which a
  /// texture read from a file keeps until it reaches the GPU; without them, false.
  bool isOpaque() const;
  /// A rectangle in pixels as texture coordinates, which run from 0 to 1.
  Rect toCoordinates(const Rect& pixels) const {
    return {pixels.origin.x / width_, pixels.origin.y / height_, pixels.size.width / width_,
            pixels.size.height / height_};
  }

  void setFilter(Filter filter);
  Filter getFilter() const { return filter_; }
  void setWrap(Wrap wrap);
  Wrap getWrap() const { return wrap_; }

  /// Overwrites a part of a texture made from raw pixels, with the patch's top-left corner at (x, y).
  void update(int x, int y, const Bitmap& patch);

  /// Brings the GPU's copy up to date, binds it and returns its name. For the renderer; needs a context.
  unsigned bind();

 private:
  void createOnGpu();
  /// Alpha is premultiplied on the way.
  void upload(int firstRow, int rows) const;
  void applySampling() const;

  Bitmap pixels_;
  std::string path_;
  int width_;
  int height_;
  PixelFormat format_;
  Filter filter_ = Filter::Linear;
  Wrap wrap_ = Wrap::Clamp;
  GlName name_;
  bool samplingStale_ = true;
  enum class Opacity : uint8_t { Unknown, Opaque, Translucent };
  mutable Opacity opacity_ = Opacity::Unknown;
  int staleRowsBegin_ = 0;
  int staleRowsEnd_ = 0;
};

}  // namespace engine
