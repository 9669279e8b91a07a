/*
 * Turns the entries of a sprite sheet's property list into frames and keeps them in one map by
 * name. Adding parses each entry's texts into numbers and shifts its rectangle by the sheet's
 * origin; an entry without a rectangle is logged and skipped. The removals drop the cache's own
 * handle, so a frame held elsewhere lives on, and with it the texture it holds.
 */
#include "engine/render/SpriteFrameCache.h"

#include <algorithm>
#include <array>
#include <optional>
#include <sstream>

#include "engine/base/Log.h"

namespace engine {
namespace {

/// The numbers of a text like "{{1,2},{3,4}}".
template <size_t Count>
std::optional<std::array<float, Count>> readNumbers(const Value& value) {
  std::string text = value.asString();
  std::ranges::replace_if(
      text, [](char letter) { return letter == '{' || letter == '}' || letter == ','; }, ' ');
  std::istringstream stream(text);
  std::array<float, Count> numbers{};
  for (float& number : numbers) stream >> number;
  // Too few numbers, or a word among them, fail the stream and give nothing; text after the last
  // number read is ignored.
  return stream ? std::optional(numbers) : std::nullopt;
}

Handle<SpriteFrame> readFrame(const Value& entry, Texture* texture, Vec2 origin) {
  const auto frame = readNumbers<4>(entry.get("frame"));
  if (!frame) return nullptr;
  const auto [x, y, width, height] = *frame;
  const auto [offsetX, offsetY] = readNumbers<2>(entry.get("offset")).value_or(std::array{0.f, 0.f});
  // Without a source size the picture counts as untrimmed.
  const auto [fullWidth, fullHeight] = readNumbers<2>(entry.get("sourceSize")).value_or(std::array{width, height});
  return makeHandle<SpriteFrame>(texture, Rect(origin.x + x, origin.y + y, width, height),
                                 entry.get("rotated").asBool(), Vec2(offsetX, offsetY), Size(fullWidth, fullHeight));
}

const ValueMap& framesOf(const ValueMap& sheet) { return valueAt(sheet, "frames").asValueMap(); }

}  // namespace

void SpriteFrameCache::addFrames(const ValueMap& sheet, Texture* texture, Vec2 origin) {
  if (!texture) return;
  for (const auto& [name, entry] : framesOf(sheet)) {
    if (Handle<SpriteFrame> frame = readFrame(entry, texture, origin)) {
      frames_[name] = std::move(frame);
    } else {
      logError("sprite frame %s has no readable rectangle", name.c_str());
    }
  }
}

SpriteFrame* SpriteFrameCache::find(const std::string& name) const {
  const auto found = frames_.find(name);
  return found == frames_.end() ? nullptr : found->second.get();
}

void SpriteFrameCache::removeFrames(const ValueMap& sheet) {
  for (const auto& [name, entry] : framesOf(sheet)) frames_.erase(name);
}

void SpriteFrameCache::removeFramesOf(const Texture* texture) {
  std::erase_if(frames_, [texture](const auto& entry) { return entry.second->getTexture() == texture; });
}

void SpriteFrameCache::removeUnused() {
  // A count of 1 is the map's own handle. Each frame holds its texture, so this must come before
  // `TextureCache::removeUnused` for the textures of dropped frames to go too.
  std::erase_if(frames_, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

}  // namespace engine
