/*
 * Keeps a picture's pixels in main memory and its copy on the GPU in step. Changes to pixels and
 * sampling are only noted, as a range of stale rows and a flag, and `bind` carries them out, since
 * the setters must work without a context. The first `bind` creates the GPU texture and uploads
 * everything; a texture with a path then drops its pixels and reads the file again if the GL name
 * is lost.
 */
#include "engine/render/Texture.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

namespace engine {
namespace {

PixelFormat defaultFormat = PixelFormat::Rgba8888;

uint16_t to4444(Color pixel) {
  // Rounds to the nearest of 16 levels that lie 17 apart: 8 gives 16 / 17 = 0, 9 gives 17 / 17 = 1
  // and 255 gives 263 / 17 = 15.
  const auto nibble = [](uint8_t channel) { return (channel + 8) / 17; };
  return static_cast<uint16_t>(nibble(pixel.r) << 12 | nibble(pixel.g) << 8 | nibble(pixel.b) << 4 | nibble(pixel.a));
}

/// Reads eight pixels a step, and stops at the first that is not opaque: a translucent picture is seldom read far, and
/// a full-screen opaque one in well under a millisecond.
bool allOpaque(const Bitmap& pixels) {
  static_assert(sizeof(Color) == 4);
  unsigned char alphaBytes[sizeof(uint64_t)] = {};
  // The mask covers two pixels. Built as bytes and copied into a word, it fits either byte order.
  alphaBytes[offsetof(Color, a)] = alphaBytes[sizeof(Color) + offsetof(Color, a)] = 0xff;
  uint64_t alphas = 0;
  std::memcpy(&alphas, alphaBytes, sizeof(alphas));

  const auto* bytes = reinterpret_cast<const unsigned char*>(pixels.begin());
  const size_t size = static_cast<size_t>(pixels.end() - pixels.begin()) * sizeof(Color);
  size_t at = 0;
  for (; at + 32 <= size; at += 32) {
    uint64_t words[4];
    std::memcpy(words, bytes + at, sizeof(words));
    // One alpha bit missing in any of the eight pixels is missing from the combined word too.
    if ((words[0] & words[1] & words[2] & words[3] & alphas) != alphas) return false;
  }
  return std::all_of(pixels.begin() + at / sizeof(Color), pixels.end(), [](Color pixel) { return pixel.a == 255; });
}

}  // namespace

void Texture::setDefaultPixelFormat(PixelFormat format) { defaultFormat = format; }

PixelFormat Texture::getDefaultPixelFormat() { return defaultFormat; }

Texture::Texture(Bitmap pixels, PixelFormat format, std::string path)
    : pixels_(std::move(pixels)),
      path_(std::move(path)),
      width_(pixels_.getWidth()),
      height_(pixels_.getHeight()),
      format_(format) {}

bool Texture::isOpaque() const {
  // The answer is remembered because it must outlive the pixels; an empty bitmap leaves it
  // unknown.
  if (opacity_ == Opacity::Unknown && !pixels_.empty()) {
    opacity_ = pixels_.isKnownOpaque() || allOpaque(pixels_) ? Opacity::Opaque : Opacity::Translucent;
  }
  return opacity_ == Opacity::Opaque;
}

void Texture::setFilter(Filter filter) { samplingStale_ |= std::exchange(filter_, filter) != filter; }

void Texture::setWrap(Wrap wrap) { samplingStale_ |= std::exchange(wrap_, wrap) != wrap; }

void Texture::update(int x, int y, const Bitmap& patch) {
  assert(path_.empty());
  const int left = std::max(0, x);
  const int right = std::min(pixels_.getWidth(), x + patch.getWidth());
  const int top = std::max(0, y);
  const int bottom = std::min(pixels_.getHeight(), y + patch.getHeight());
  if (left >= right || top >= bottom) return;

  opacity_ = Opacity::Unknown;
  // For a patch at x = -3, `left` is 0 and copying starts at the patch's column 3.
  for (int row = top; row < bottom; ++row)
    std::copy_n(&patch.at(left - x, row - y), right - left, &pixels_.at(left, row));
  // One range spans all stale rows: 2 to 5 and then 10 to 12 become 2 to 12. An empty range is 0
  // to 0, so its begin must not enter the minimum.
  staleRowsBegin_ = staleRowsBegin_ < staleRowsEnd_ ? std::min(staleRowsBegin_, top) : top;
  staleRowsEnd_ = std::max(staleRowsEnd_, bottom);
}

unsigned Texture::bind() {
  if (name_.get() == 0) {
    createOnGpu();
  } else {
    glBindTexture(GL_TEXTURE_2D, name_.get());
    if (staleRowsBegin_ < staleRowsEnd_) upload(staleRowsBegin_, staleRowsEnd_ - staleRowsBegin_);
  }
  // A new texture has just been uploaded whole, so its stale rows are done too. Sampling follows,
  // as it applies to the texture bound now.
  staleRowsBegin_ = staleRowsEnd_ = 0;
  if (std::exchange(samplingStale_, false)) applySampling();
  return name_.get();
}

void Texture::createOnGpu() {
  GLuint name = 0;
  glGenTextures(1, &name);
  name_.reset(name, [](GLuint texture) { glDeleteTextures(1, &texture); });
  glBindTexture(GL_TEXTURE_2D, name);
  const GLenum type = format_ == PixelFormat::Rgba4444 ? GL_UNSIGNED_SHORT_4_4_4_4 : GL_UNSIGNED_BYTE;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, type, nullptr);
  // A new GL texture starts with a filter that expects mipmaps, and without them it would not be
  // complete, so the sampling must be set again.
  samplingStale_ = true;

  // The context was lost: the file is read again at the size it had, so that one changed since is not decoded.
  if (pixels_.empty() && !path_.empty()) pixels_ = Bitmap::load(path_, PixelSize{width_, height_}).value_or(Bitmap());
  // `upload` reads full rows of `width_` pixels, so a failed reload is replaced by a bitmap of the
  // right size.
  if (pixels_.getWidth() != width_ || pixels_.getHeight() != height_) pixels_ = Bitmap(width_, height_);
  if (!pixels_.empty()) upload(0, height_);
  if (path_.empty()) return;
  isOpaque();  // known before the pixels go
  pixels_ = {};
}

// Needs the texture bound and `pixels_` at full size. Sends whole rows, so that the source is one
// unbroken run of pixels.
void Texture::upload(int firstRow, int rows) const {
  const auto send = [&](GLenum type, auto convert) {
    std::vector<decltype(convert(Color()))> converted(static_cast<size_t>(rows) * width_);
    const Color* first = &pixels_.at(0, firstRow);
    std::transform(first, first + converted.size(), converted.begin(), convert);
    // Rows of 16-bit pixels may end off a multiple of 4: three pixels take 6 bytes, where the
    // default alignment of 4 would step by 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, width_, rows, GL_RGBA, type, converted.data());
  };
  if (format_ == PixelFormat::Rgba4444) {
    send(GL_UNSIGNED_SHORT_4_4_4_4, [](Color pixel) { return to4444(pixel.premultiplied()); });
  } else {
    send(GL_UNSIGNED_BYTE, [](Color pixel) { return pixel.a == 255 ? pixel : pixel.premultiplied(); });
  }
}

void Texture::applySampling() const {
  const GLint filter = filter_ == Filter::Linear ? GL_LINEAR : GL_NEAREST;
  const GLint wrap = wrap_ == Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace engine
