#include "engine/render/Bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <memory>

#include "engine/base/Log.h"
#include "engine/platform/FailedReads.h"
#include "engine/platform/Files.h"

namespace engine {
namespace {

using SurfacePointer = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePointer own(SDL_Surface* surface) { return {surface, SDL_FreeSurface}; }

/// The library would start its codecs on first use, but not safely from two threads.
void startCodecs() { [[maybe_unused]] static const int started = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); }

/// The renderer's largest texture side; 0 until a context has told it.
std::atomic<int> rendererLargestSide = 0;

uint32_t bigEndian(std::string_view bytes, size_t at, size_t count) {
  uint32_t value = 0;
  for (size_t i = 0; i < count; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

/// As the decoder reads them, a side past what an int holds is as refused as any over the limit.
int side(uint32_t value) { return static_cast<int>(std::min<uint32_t>(value, INT_MAX)); }

/// The first chunk of a PNG file is its header, which the decoder requires to be there and to be 13 bytes long.
std::optional<PixelSize> measurePng(std::string_view bytes) {
  constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
  if (bytes.size() < 24 || !bytes.starts_with(kSignature) || bigEndian(bytes, 8, 4) != 13 ||
      bytes.substr(12, 4) != "IHDR")
    return std::nullopt;
  const PixelSize size{side(bigEndian(bytes, 16, 4)), side(bigEndian(bytes, 20, 4))};
  if (size.width <= 0 || size.height <= 0) return std::nullopt;
  return size;
}

/// Walks a JPEG file's segments to its first frame header, as the decoder does before it allocates anything for the
/// pixels. Anything that the decoder would step over with a warning, such as stray bytes between segments, ends the
/// walk here without a size: what this finds is then always the frame that the decoder reads.
std::optional<PixelSize> measureJpeg(std::string_view bytes) {
  if (bytes.size() < 2 || static_cast<unsigned char>(bytes[0]) != 0xff || static_cast<unsigned char>(bytes[1]) != 0xd8)
    return std::nullopt;
  size_t at = 2;
  while (at < bytes.size()) {
    if (static_cast<unsigned char>(bytes[at]) != 0xff) return std::nullopt;
    while (at < bytes.size() && static_cast<unsigned char>(bytes[at]) == 0xff) ++at;  // fill bytes
    if (at >= bytes.size()) return std::nullopt;
    const unsigned marker = static_cast<unsigned char>(bytes[at++]);
    const bool standalone = marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7);
    if (standalone) continue;
    // A stuffed zero is a stray byte; a second start, the end, or the scan before any frame leave the decoder with no
    // picture.
    if (marker == 0x00 || marker == 0xd8 || marker == 0xd9 || marker == 0xda) return std::nullopt;
    if (at + 2 > bytes.size()) return std::nullopt;
    const uint32_t length = bigEndian(bytes, at, 2);
    if (length < 2) return std::nullopt;
    // Every start of frame but the tables (DHT, DAC) and the reserved JPG marker among them.
    const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    if (frame) {
      if (length < 8 || at + 7 > bytes.size()) return std::nullopt;
      const PixelSize size{side(bigEndian(bytes, at + 5, 2)), side(bigEndian(bytes, at + 3, 2))};
      // A height of 0 would come later in the file, which the decoder does not take.
      if (size.width <= 0 || size.height <= 0) return std::nullopt;
      return size;
    }
    at += length;
  }
  return std::nullopt;
}

/// Whether the scans of a JPEG file reach its end marker. The decoder makes up what a file cut short leaves out and
/// tells it only as a warning, so a picture cut in half would show whole, its lower part grey.
bool jpegReachesItsEnd(std::string_view bytes) {
  const auto byte = [&](size_t at) { return static_cast<unsigned char>(bytes[at]); };
  size_t at = 2;
  bool inScan = false;
  while (at < bytes.size()) {
    if (inScan) {
      // In the coded data a 0xff is followed by a stuffed zero, a restart, or a fill byte; anything else is a marker.
      const size_t mark = bytes.find('\xff', at);
      if (mark == std::string_view::npos || mark + 1 >= bytes.size()) return false;
      const unsigned next = byte(mark + 1);
      if (next == 0x00 || (next >= 0xd0 && next <= 0xd7) || next == 0xff) {
        at = next == 0xff ? mark + 1 : mark + 2;
        continue;
      }
      inScan = false;
      at = mark;
    }
    if (byte(at) != 0xff) return false;
    while (at < bytes.size() && byte(at) == 0xff) ++at;
    if (at >= bytes.size()) return false;
    const unsigned marker = byte(at++);
    if (marker == 0xd9) return true;
    if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) continue;
    if (at + 2 > bytes.size()) return false;
    const uint32_t length = bigEndian(bytes, at, 2);
    if (length < 2) return false;
    at += length;
    // A progressive picture has several scans, with tables between them.
    inScan = marker == 0xda;
  }
  return false;
}

FailedReads& failedPictures() {
  static FailedReads failed;
  return failed;
}

/// A file read at a given size fails on its own: read at another, it may be whole.
std::string failureKey(const std::string& path, std::optional<PixelSize> expected) {
  if (!expected) return path;
  return path + '\n' + std::to_string(expected->width) + 'x' + std::to_string(expected->height);
}

SurfacePointer decodeSurface(std::string_view bytes) {
  if (bytes.empty() || bytes.size() > INT_MAX) return own(nullptr);
  startCodecs();
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!source) return own(nullptr);
  SDL_Surface* surface = nullptr;
  if (IMG_isPNG(source)) {
    surface = IMG_LoadPNG_RW(source);
  } else if (IMG_isJPG(source)) {
    surface = IMG_LoadJPG_RW(source);
  }
  SDL_RWclose(source);
  return own(surface);
}

}  // namespace

Bitmap::Bitmap(int width, int height, Color fill)
    : width_(std::max(0, width)), height_(std::max(0, height)), pixels_(static_cast<size_t>(width_) * height_, fill) {}

int Bitmap::getLongestSide() {
  const int renderer = rendererLargestSide.load(std::memory_order_relaxed);
  return renderer > 0 ? std::min(renderer, kLongestSide) : kLongestSide;
}

void Bitmap::setRendererLargestSide(int side) {
  if (side > 0) rendererLargestSide.store(side, std::memory_order_relaxed);
}

std::optional<PixelSize> Bitmap::measure(std::string_view bytes) {
  if (std::optional<PixelSize> png = measurePng(bytes)) return png;
  return measureJpeg(bytes);
}

std::optional<Bitmap> Bitmap::decode(std::string_view bytes, std::string_view name, std::optional<PixelSize> expected) {
  const std::string named(name);
  // Judged by its header first: what the decoder would allocate for the pixels follows from the size alone.
  const std::optional<PixelSize> header = measure(bytes);
  const bool cutShort = header && !measurePng(bytes) && !jpegReachesItsEnd(bytes);
  if (!header || cutShort) {
    logError("not a readable PNG or JPEG picture: %s", named.c_str());
    return std::nullopt;
  }
  const int longest = getLongestSide();
  if (header->width > longest || header->height > longest) {
    logError("%s is %dx%d, longer on a side than the %d that a picture may be: not shown", named.c_str(), header->width,
             header->height, longest);
    return std::nullopt;
  }
  if (expected && *header != *expected) {
    logError("%s is %dx%d, not the %dx%d that it is read at: not shown", named.c_str(), header->width, header->height,
             expected->width, expected->height);
    return std::nullopt;
  }

  SurfacePointer surface = decodeSurface(bytes);
  // A picture without alpha, and without a colour that stands for clear, is opaque throughout.
  const bool opaque = surface && surface->format->Amask == 0 && SDL_HasColorKey(surface.get()) == SDL_FALSE;
  if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    surface = own(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
  }
  if (!surface || surface->w != header->width || surface->h != header->height) {
    logError("not a readable PNG or JPEG picture: %s", named.c_str());
    return std::nullopt;
  }

  // Rows of four-byte pixels have no padding.
  const auto* pixels = static_cast<const Color*>(surface->pixels);
  Bitmap bitmap;
  bitmap.width_ = surface->w;
  bitmap.height_ = surface->h;
  bitmap.pixels_.assign(pixels, pixels + static_cast<size_t>(surface->w) * surface->h);
  bitmap.knownOpaque_ = opaque;
  return bitmap;
}

std::optional<Bitmap> Bitmap::load(const std::string& path, std::optional<PixelSize> expected) {
  const std::string key = failureKey(path, expected);
  if (failedPictures().has(key)) return std::nullopt;
  const uint64_t readAt = FailedReads::now();
  const std::optional<std::string> bytes = Files::getInstance().read(path);
  std::optional<Bitmap> bitmap = bytes ? decode(*bytes, path, expected) : std::nullopt;
  if (!bitmap) failedPictures().add(key, readAt);
  return bitmap;
}

bool Bitmap::hasFailed(const std::string& path, std::optional<PixelSize> expected) {
  return failedPictures().has(failureKey(path, expected));
}

bool Bitmap::savePng(const std::string& fullPath) const {
  if (empty()) return false;
  startCodecs();
  const SurfacePointer surface =
      own(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color*>(begin()), width_, height_, 32,
                                             width_ * static_cast<int>(sizeof(Color)), SDL_PIXELFORMAT_RGBA32));
  if (surface && IMG_SavePNG(surface.get(), fullPath.c_str()) == 0) return true;
  logError("cannot write %s: %s", fullPath.c_str(), SDL_GetError());
  return false;
}

}  // namespace engine
