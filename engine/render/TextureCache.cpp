/*
 * Maps each picture file's resolved path to one texture, so that paths leading to the same file
 * share it. Synchronous loads decode at once; asynchronous ones go through a loader, whose thread
 * decodes one path at a time and posts the pixels to the scheduler, and the posted function makes
 * the texture and runs the callback. The map and the callbacks belong to the main thread, while
 * the queue of paths is shared under a mutex.
 */
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/core/Scheduler.h"
#include "engine/platform/Files.h"

namespace engine {

/// Decodes pictures on a thread of its own and hands each to its callback on the main thread, in order.
class TextureCache::Loader : public std::enable_shared_from_this<Loader> {
 public:
  using Callback = std::function<void(std::optional<Bitmap>)>;

  explicit Loader(Scheduler& scheduler) : scheduler_(scheduler) {}

  /// An empty path only takes its turn.
  void request(std::string path, Callback callback) {
    // Callbacks and paths are queued in the same order, which alone pairs an answer with its
    // callback.
    callbacks_.push_back(std::move(callback));
    const std::lock_guard lock(mutex_);
    paths_.push_back(std::move(path));
    changed_.notify_all();
  }

  void waitUntilIdle() {
    std::unique_lock lock(mutex_);
    // A path stays queued until its pixels are posted, so an empty queue means that nothing is
    // still being decoded.
    changed_.wait(lock, [this] { return paths_.empty(); });
  }

 private:
  void work(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    // On a stop the wait still returns true if paths are left, hence the second test.
    while (changed_.wait(lock, stop, [this] { return !paths_.empty(); }) && !stop.stop_requested()) {
      const std::string path = paths_.front();
      // Unlocked while decoding, so that `request` does not block the main thread.
      lock.unlock();
      // With a weak reference, an answer that outlives the loader falls away, and the thread never
      // owns the loader whose destructor joins it.
      scheduler_.post([weak = weak_from_this(), pixels = path.empty() ? std::nullopt : Bitmap::load(path)]() mutable {
        // Locked for the whole answer, so the loader survives a callback that clears the cache.
        if (const auto loader = weak.lock()) loader->answer(std::move(pixels));
      });
      lock.lock();
      paths_.pop_front();
      changed_.notify_all();
    }
  }

  void answer(std::optional<Bitmap> pixels) {
    const Callback callback = std::move(callbacks_.front());
    callbacks_.pop_front();
    callback(std::move(pixels));
  }

  Scheduler& scheduler_;
  /// Main thread only, as what they capture must also be released there.
  std::deque<Callback> callbacks_;
  std::mutex mutex_;
  std::condition_variable_any changed_;
  std::deque<std::string> paths_;
  // Declared last, so it starts once the other members exist and is stopped and joined before they
  // go. It calls `weak_from_this` only for a queued path, by when `make_shared` is done.
  std::jthread thread_{[this](const std::stop_token& stop) { work(stop); }};
};

TextureCache::TextureCache(Scheduler& scheduler) : scheduler_(scheduler) {}

TextureCache::~TextureCache() = default;

Texture* TextureCache::load(const std::string& path, std::optional<PixelSize> expected) {
  // Before the search paths are walked for it again.
  if (path.empty() || Bitmap::hasFailed(path, expected)) return nullptr;
  if (Texture* texture = find(path)) {
    const bool fits = !expected || (texture->getWidth() == expected->width && texture->getHeight() == expected->height);
    return fits ? texture : nullptr;
  }
  return add(path, Bitmap::load(path, expected), Texture::getDefaultPixelFormat());
}

Texture* TextureCache::add(const std::string& path, std::optional<Bitmap> pixels) {
  if (path.empty()) return nullptr;
  if (Texture* texture = find(path)) return texture;
  return add(path, std::move(pixels), Texture::getDefaultPixelFormat());
}

void TextureCache::loadAsync(const std::string& path, std::function<void(Texture*)> callback) {
  if (!loader_) loader_ = std::make_shared<Loader>(scheduler_);
  // The handle keeps a cached texture alive until its callback; the empty path then only holds its
  // place in the order.
  const Handle<Texture> cached = Bitmap::hasFailed(path) ? nullptr : find(path);
  const PixelFormat format = Texture::getDefaultPixelFormat();
  loader_->request(cached ? "" : path, [=, this, callback = std::move(callback)](std::optional<Bitmap> pixels) {
    // A cached texture that was removed in the meantime comes back.
    const Handle<Texture> texture = cached ? textures_.try_emplace(cached->getPath(), cached).first->second.get()
                                           : add(path, std::move(pixels), format);
    if (callback) callback(texture);
  });
}

void TextureCache::waitForLoads() {
  if (loader_) loader_->waitUntilIdle();
}

Texture* TextureCache::find(const std::string& path) const {
  const auto found = textures_.find(Files::getInstance().resolve(path));
  return found == textures_.end() ? nullptr : found->second.get();
}

Texture* TextureCache::add(const std::string& path, std::optional<Bitmap> pixels, PixelFormat format) {
  if (!pixels) return nullptr;
  const std::string fullPath = Files::getInstance().resolve(path);
  if (fullPath.empty()) return nullptr;
  // Two asynchronous loads of one file may both be decoded; the second finds the texture here and
  // drops its pixels.
  Handle<Texture>& texture = textures_[fullPath];
  if (!texture) texture = makeHandle<Texture>(std::move(*pixels), format, fullPath);
  return texture;
}

void TextureCache::remove(const std::string& path) { remove(find(path)); }

void TextureCache::remove(const Texture* texture) {
  const auto found = texture ? textures_.find(texture->getPath()) : textures_.end();
  // The path may by now belong to a newer texture than the one given, which then stays.
  if (found != textures_.end() && found->second == texture) textures_.erase(found);
}

void TextureCache::removeUnused() {
  // Textures in `kept_` have a second handle there, so their count is above 1.
  std::erase_if(textures_, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

void TextureCache::keepRecent(Texture* texture) {
  if (!texture) return;
  std::erase(kept_, texture);
  kept_.emplace_back(texture);
  while (kept_.size() > kKeptTextures) kept_.pop_front();
}

void TextureCache::clear() {
  // Outside a callback this joins the thread, which first finishes the picture it is decoding;
  // answers already posted then find no loader and call nothing.
  loader_.reset();
  kept_.clear();
  textures_.clear();
}

}  // namespace engine
