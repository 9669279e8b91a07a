/*
 * Filters, crops, packs, reads and writes pictures held as premultiplied ARGB words. The filters
 * change a canvas in place, while the other steps build a new canvas or a string of encoded bytes.
 * Rows are taken to follow each other without padding, and the BGRA byte orders given to the PNG
 * and JPEG libraries match the words on a little-endian machine. Colours are divided by their
 * alpha before they go into a PNG or a fade, but not for a JPEG, which has no alpha.
 */
#include "devkit/assetbuild/draw/Pixels.h"

#include <cstdio>  // the JPEG header needs it first

#include <jpeglib.h>
#include <png.h>

#include <cmath>
#include <numeric>
#include <optional>

#include "Classes/view/common/screen/PictureFade.h"
#include "devkit/assetbuild/frame/Sources.h"

namespace assetbuild {

namespace {

constexpr int kJpegQuality = 92;
constexpr int kSheetGap = 2;
constexpr int kChannels = 4;

/// A running average along one row or column of one channel.
void averageLine(uint8_t* line, int count, ptrdiff_t stride, int reach, std::vector<int>& sums) {
  // sums[i] is the total of the first i values, so a window costs one subtraction however wide it
  // is, and the line can be overwritten while it is being averaged.
  sums.assign(count + 1, 0);
  for (int i = 0; i < count; ++i) sums[i + 1] = sums[i] + line[i * stride];
  for (int i = 0; i < count; ++i) {
    const int first = std::max(0, i - reach);
    const int last = std::min(count, i + reach + 1);
    // Windows are cut off at the ends and divided by what is left of them, so the edges do not
    // darken. With a reach of 1, the values 0, 90, 0, 0 become 45, 30, 30, 0.
    line[i * stride] = static_cast<uint8_t>((sums[last] - sums[first]) / (last - first));
  }
}

uint32_t unpremultiply(uint32_t pixel) {
  const uint32_t alpha = pixel >> 24;
  if (alpha == 0 || alpha == 255) return pixel;
  // The cap holds a channel that exceeds its alpha to 255. Half-clear red of 64 under an alpha of
  // 128 becomes 64 * 255 / 128 = 127.
  const auto channel = [&](int shift) { return std::min(255U, (pixel >> shift & 255) * 255 / alpha) << shift; };
  return alpha << 24 | channel(16) | channel(8) | channel(0);
}

/// Pixels of four bytes, in the order that `format` names, with alpha not premultiplied.
std::string writePng(const void* pixels, int width, int height, png_uint_32 format) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = width;
  image.height = height;
  image.format = format;
  image.flags = PNG_IMAGE_FLAG_FAST;
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  // Sized for the worst case; the write then sets the size to the bytes really used, and the rest
  // is cut off.
  std::string bytes(size, '\0');
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels, 0, nullptr)) throw SourceError(image.message);
  bytes.resize(size);
  return bytes;
}

Canvas decodeJpeg(const std::string& bytes) {
  jpeg_error_mgr errors{};
  jpeg_decompress_struct jpeg{};
  jpeg.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&jpeg);
  jpeg_mem_src(&jpeg, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  jpeg_read_header(&jpeg, TRUE);
  // The decoder fills the alpha byte with 255, so the pixels count as premultiplied without
  // further work.
  jpeg.out_color_space = JCS_EXT_BGRA;
  jpeg_start_decompress(&jpeg);
  Canvas canvas(static_cast<int>(jpeg.output_width), static_cast<int>(jpeg.output_height));
  const std::span<uint32_t> pixels = canvas.pixels();
  while (jpeg.output_scanline < jpeg.output_height) {
    auto* row = reinterpret_cast<JSAMPROW>(&pixels[size_t{jpeg.output_scanline} * jpeg.output_width]);
    jpeg_read_scanlines(&jpeg, &row, 1);
  }
  jpeg_destroy_decompress(&jpeg);
  return canvas;
}

}  // namespace

// Each pass reaches a third of the radius to both sides, and at least one pixel: a radius of 9
// gives a reach of 3 and windows of 7 pixels.
void blur(Canvas& canvas, double radius) {
  // Three box blurs come close to a Gaussian one.
  const int reach = std::max(1, static_cast<int>(std::lround(radius / 3)));
  const int width = canvas.width();
  const int height = canvas.height();
  const ptrdiff_t rowBytes = ptrdiff_t{width} * kChannels;
  auto* bytes = reinterpret_cast<uint8_t*>(canvas.pixels().data());
  std::vector<int> sums;
  for (int pass = 0; pass < 3; ++pass) {
    for (int row = 0; row < height; ++row) {
      for (int c = 0; c < kChannels; ++c) averageLine(bytes + row * rowBytes + c, width, kChannels, reach, sums);
    }
    // This counts bytes, not pixels, so it covers the four channels of each column in turn: byte 5
    // is channel 1 of pixel 1.
    for (int column = 0; column < rowBytes; ++column) averageLine(bytes + column, height, rowBytes, reach, sums);
  }
}

void desaturate(Canvas& canvas) {
  for (uint32_t& pixel : canvas.pixels()) {
    // The weights add up to 208 of 256, so white turns into a gray of 207. The gray thus stays
    // below the alpha, as premultiplied pixels need.
    const uint32_t gray = ((pixel >> 16 & 255) * 62 + (pixel >> 8 & 255) * 122 + (pixel & 255) * 24) >> 8;
    pixel = (pixel & 0xff000000) | gray * 0x010101;
  }
}

void tint(Canvas& canvas, Rgba color) {
  const Canvas::Scope scope(canvas);
  // This operator paints only where something is drawn already and leaves the alpha there as it
  // was. The scope puts the old operator back.
  cairo_set_operator(canvas.cr(), CAIRO_OPERATOR_ATOP);
  cairo_set_source_rgba(canvas.cr(), color.r, color.g, color.b, color.a);
  cairo_paint(canvas.cr());
}

Canvas crop(const Canvas& canvas, Box box) {
  Canvas part(static_cast<int>(box.w), static_cast<int>(box.h));
  // Shifting the whole picture by the box's corner brings that corner to 0, 0. Where the box
  // reaches past the picture, the result stays clear.
  part.draw(canvas, canvas.bounds().moved(-box.x, -box.y));
  return part;
}

Box inkBounds(const Canvas& canvas) {
  const int width = canvas.width();
  const int height = canvas.height();
  int left = width, top = height, right = -1, bottom = -1;
  const uint32_t* pixel = canvas.pixels().data();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (*pixel++ >> 24 == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = y;
    }
  }
  // Nothing was drawn if right still has its starting value; a box of one pixel can still become a
  // canvas.
  if (right < 0) return {0, 0, 1, 1};
  // Both edges are inside the ink, hence the 1: columns 3 to 7 are 5 wide.
  return {1.0 * left, 1.0 * top, right - left + 1.0, bottom - top + 1.0};
}

Sheet packSheet(const std::vector<Canvas>& pictures) {
  double area = 0;
  int width = 1;
  for (const Canvas& picture : pictures) {
    area += (picture.width() + kSheetGap) * (picture.height() + kSheetGap);
    width = std::max(width, picture.width() + 2 * kSheetGap);
  }
  // A little wider than a square of the same area, but never too narrow for the widest picture and
  // its gaps. Four pictures of 62 by 62 take 4 * 64 * 64 = 16384, whose root 128 gives a width of
  // 147; two fit in a row, and the sheet becomes 130 high.
  width = std::max(width, static_cast<int>(std::sqrt(area) * 1.15));

  std::vector<size_t> tallestFirst(pictures.size());
  std::iota(tallestFirst.begin(), tallestFirst.end(), 0);
  // Rows waste less height when neighbours are about equally tall. A stable sort keeps equal
  // heights in input order, so the same input gives the same sheet.
  std::ranges::stable_sort(tallestFirst, std::greater(), [&](size_t i) { return pictures[i].height(); });

  std::vector<Box> places(pictures.size());
  int x = kSheetGap, y = kSheetGap, height = kSheetGap;
  for (const size_t i : tallestFirst) {
    if (x + pictures[i].width() + kSheetGap > width) {
      x = kSheetGap;
      // The height already includes the gap below the tallest picture so far, so the new row
      // starts clear of the one above.
      y = height;
    }
    // Stored under the input index, not the sorted one, so callers can pair places with their
    // pictures.
    places[i] = pictures[i].bounds().moved(x, y);
    x += pictures[i].width() + kSheetGap;
    height = std::max(height, y + pictures[i].height() + kSheetGap);
  }

  Sheet sheet{Canvas(width, height), std::move(places)};
  for (size_t i = 0; i < pictures.size(); ++i) sheet.canvas.draw(pictures[i], sheet.places[i]);
  return sheet;
}

std::string encodePng(const Canvas& canvas) {
  std::vector<uint32_t> straight(canvas.pixels().size());
  std::ranges::transform(canvas.pixels(), straight.begin(), unpremultiply);
  return writePng(straight.data(), canvas.width(), canvas.height(), PNG_FORMAT_BGRA);
}

std::string encodeJpeg(const Canvas& canvas) {
  jpeg_error_mgr errors{};
  jpeg_compress_struct jpeg{};
  jpeg.err = jpeg_std_error(&errors);
  jpeg_create_compress(&jpeg);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&jpeg, &buffer, &size);
  jpeg.image_width = canvas.width();
  jpeg.image_height = canvas.height();
  jpeg.input_components = kChannels;
  // The fourth byte is skipped. As the colours are premultiplied, half-clear pixels come out as if
  // laid over black.
  jpeg.in_color_space = JCS_EXT_BGRX;
  // The defaults depend on the input colour space, so they come after it, and they would reset a
  // quality set earlier.
  jpeg_set_defaults(&jpeg);
  jpeg_set_quality(&jpeg, kJpegQuality, TRUE);

  jpeg_start_compress(&jpeg, TRUE);
  const std::span<uint32_t> pixels = canvas.pixels();
  while (jpeg.next_scanline < jpeg.image_height) {
    auto* row = reinterpret_cast<JSAMPROW>(&pixels[size_t{jpeg.next_scanline} * jpeg.image_width]);
    jpeg_write_scanlines(&jpeg, &row, 1);
  }
  jpeg_finish_compress(&jpeg);
  jpeg_destroy_compress(&jpeg);
  // The library allocates the buffer with malloc and leaves it to the caller. It is freed after
  // the string has copied it.
  const std::unique_ptr<unsigned char, decltype(&std::free)> owner(buffer, std::free);
  return {buffer, buffer + size};
}

std::string encodeFade(const Canvas& picture, const std::string& encoded, bool jpeg) {
  // Only a JPEG is decoded again, since its compression changes the pixels; otherwise the picture
  // itself is used and the encoded bytes are not read.
  const std::optional<Canvas> decoded = jpeg ? std::optional(decodeJpeg(encoded)) : std::nullopt;
  const Canvas& read = decoded ? *decoded : picture;
  std::vector<engine::Color> texels(read.pixels().size());
  std::ranges::transform(read.pixels(), texels.begin(), [](uint32_t pixel) {
    const uint32_t straight = unpremultiply(pixel);
    return engine::Color(straight >> 16 & 255, straight >> 8 & 255, straight & 255, straight >> 24);
  });
  const velmora::PictureFade fade = velmora::makeFade(texels, read.width(), 0, 0, read.width(), read.height());
  return writePng(fade.texels.data(), fade.width, fade.height, PNG_FORMAT_RGBA);
}

Canvas loadPicture(const std::string& path) {
  if (path.ends_with(".jpg")) return decodeJpeg(readFile(path));
  const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> png(
      cairo_image_surface_create_from_png(path.c_str()), cairo_surface_destroy);
  if (cairo_surface_status(png.get()) != CAIRO_STATUS_SUCCESS) throw SourceError("cannot read " + path);
  // Cairo picks a surface format to suit the file, so the picture is painted onto a fresh canvas
  // to get the pixel format that the rest of the code works on.
  Canvas canvas(cairo_image_surface_get_width(png.get()), cairo_image_surface_get_height(png.get()));
  cairo_set_source_surface(canvas.cr(), png.get(), 0, 0);
  cairo_paint(canvas.cr());
  return canvas;
}

}  // namespace assetbuild
