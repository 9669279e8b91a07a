#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/render/Texture.h"

namespace engine {

class Scheduler;

/// Loads each picture file once. Paths go through the search paths. Main thread only.
class TextureCache {
 public:
  explicit TextureCache(Scheduler& scheduler);
  ~TextureCache();

  /// Null, with a line in the log, when the file is missing, corrupt or refused as `Bitmap::decode` refuses it; with
  /// `expected`, also when the picture is of another size, which its header tells before anything is decoded. The
  /// line comes once: a file that failed is not looked for again until the files change.
  Texture* load(const std::string& path, std::optional<PixelSize> expected = std::nullopt);
  /// Takes pixels that were decoded elsewhere, as `load` would have decoded them from the file at `path`, in the
  /// default pixel format. A texture cached for that file already is kept, and null pixels give null.
  Texture* add(const std::string& path, std::optional<Bitmap> pixels);
  /// Decodes on another thread. The callback always comes, in a later frame and in order of asking, with null on
  /// failure. The pixel format is the default at the time of asking.
  void loadAsync(const std::string& path, std::function<void(Texture*)> callback);
  /// Blocks until everything asked for is decoded; the callbacks then come with the next frame.
  void waitForLoads();
  /// Null unless it is loaded already.
  Texture* find(const std::string& path) const;

  // Whoever still holds a removed texture can go on drawing it.
  void remove(const std::string& path);
  void remove(const Texture* texture);
  /// Frees the textures that only the cache holds, but for the few kept lately.
  void removeUnused();
  /// Holds a texture through `removeUnused` as one of the few kept lately, the oldest leaving first: pictures that come
  /// back soon, such as the pages of the fonts of every battle, are then not decoded again.
  void keepRecent(Texture* texture);
  /// Lets the lately kept go, for a memory warning or a logout.
  void releaseKept() { kept_.clear(); }
  static constexpr size_t kKeptTextures = 8;
  /// Also abandons the loads in progress.
  void clear();
  size_t size() const { return textures_.size(); }

 private:
  class Loader;

  Texture* add(const std::string& path, std::optional<Bitmap> pixels, PixelFormat format);

  Scheduler& scheduler_;
  std::unordered_map<std::string, Handle<Texture>> textures_;
  std::deque<Handle<Texture>> kept_;  // oldest first
  std::shared_ptr<Loader> loader_;
};

}  // namespace engine
