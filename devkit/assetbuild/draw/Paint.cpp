/*
 * Turns the text of a colour into a paint. A slash splits the text into two parts that are parsed
 * the same way, a leading # hands the rest to the hex reader, and other text is looked up, case
 * and all, in a fixed table. Text that fits none of these gives an empty optional instead of an
 * exception.
 */
#include "devkit/assetbuild/draw/Paint.h"

#include <charconv>
#include <map>

namespace assetbuild {

namespace {

using namespace palette;

const std::map<std::string_view, Paint> kNamed = {
    {"gold", kGold},
    {"blue", kBlue},
    {"green", kGreen},
    {"red", kRed},
    {"orange", {rgb(0xffb259), rgb(0xdd6118)}},
    {"purple", {rgb(0xc08cff), rgb(0x6c38c2)}},
    {"pink", {rgb(0xffa3d0), rgb(0xd9508f)}},
    {"cyan", {rgb(0x9cf0ff), rgb(0x2ba6d6)}},
    {"teal", {rgb(0x5fdcc0), rgb(0x1c8784)}},
    {"yellow", {rgb(0xfff38a), rgb(0xf2c230)}},
    {"brown", kBrown},
    {"gray", {rgb(0xa6a8b8), rgb(0x5d5f73)}},
    {"silver", kSilver},
    {"bronze", {rgb(0xeab183), rgb(0x9c5a2e)}},
    {"white", kWhite},
    {"black", kBlack},
    {"night", kNight},
    {"well", kWell},
    {"paper", kPaper},
    {"ink", kInk},
    {"cream", kCream},
    {"none", kNone},
    {"q1", rgb(0xcfd0dc)},
    {"q2", rgb(0x7fe03a)},
    {"q3", rgb(0x4db4ff)},
    {"q4", rgb(0xd678ff)},
    {"q5", rgb(0xffc21f)},
    {"q6", rgb(0xff5548)},
};

std::optional<Rgba> parseHex(std::string_view digits) {
  uint32_t value = 0;
  const char* end = digits.data() + digits.size();
  // Stops characters that are not hex digits; empty or overlong input can pass here but fails the
  // length checks below.
  if (std::from_chars(digits.data(), end, value, 16).ptr != end) return std::nullopt;
  if (digits.size() == 6) return rgb(value);
  // The last two digits are the alpha: ff000080 is red at 128 / 255, about half clear.
  if (digits.size() == 8) return rgb(value >> 8).alpha((value & 255) / 255.0);
  return std::nullopt;
}

}  // namespace

std::optional<Paint> parsePaint(std::string_view text) {
  if (const size_t slash = text.find('/'); slash != std::string_view::npos) {
    const auto top = parsePaint(text.substr(0, slash));
    const auto bottom = parsePaint(text.substr(slash + 1));
    // Only the outer ends count: "gold/blue" runs from gold's light top to blue's dark bottom.
    return top && bottom ? std::optional(Paint(top->top, bottom->bottom)) : std::nullopt;
  }
  if (text.starts_with('#')) return parseHex(text.substr(1));
  const auto found = kNamed.find(text);
  return found == kNamed.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace assetbuild
