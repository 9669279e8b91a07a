#include "engine/render/Bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "engine/base/Log.h"
#include "engine/platform/Files.h"

namespace engine {
namespace {

using SurfacePointer = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePointer own(SDL_Surface* surface) { return {surface, SDL_FreeSurface}; }

/// The library would start its codecs on first use, but not safely from two threads.
void startCodecs() { [[maybe_unused]] static const int started = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); }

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

std::optional<Bitmap> Bitmap::decode(std::string_view bytes) {
  SurfacePointer surface = decodeSurface(bytes);
  // A picture without alpha, and without a colour that stands for clear, is opaque throughout.
  const bool opaque = surface && surface->format->Amask == 0 && SDL_HasColorKey(surface.get()) == SDL_FALSE;
  if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    surface = own(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
  }
  if (!surface || surface->w <= 0 || surface->h <= 0) return std::nullopt;

  // Rows of four-byte pixels have no padding.
  const auto* pixels = static_cast<const Color*>(surface->pixels);
  Bitmap bitmap;
  bitmap.width_ = surface->w;
  bitmap.height_ = surface->h;
  bitmap.pixels_.assign(pixels, pixels + static_cast<size_t>(surface->w) * surface->h);
  bitmap.knownOpaque_ = opaque;
  return bitmap;
}

std::optional<Bitmap> Bitmap::load(const std::string& path) {
  const std::optional<std::string> bytes = Files::getInstance().read(path);
  if (!bytes) return std::nullopt;
  std::optional<Bitmap> bitmap = decode(*bytes);
  if (!bitmap) logError("not a readable PNG or JPEG picture: %s", path.c_str());
  return bitmap;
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
