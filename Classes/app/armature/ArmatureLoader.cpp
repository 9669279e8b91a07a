/*
 * Brings armature sets into the engine, that is their bones, textures and sprite frames, and
 * counts the holds on each by configuration path. `load` does it all at once. `loadAsync` queues a
 * task; `exeLoadTask` runs one at a time, its workers reading files while `update` polls them,
 * then has the textures loaded one after another and ends the task in `finishTask`. When the last
 * hold goes, the set waits in `kept_` and can be taken up again without decoding, until newer ones
 * push it out.
 */
#include "Classes/app/armature/ArmatureLoader.h"

#include <algorithm>
#include <atomic>
#include <future>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include "Classes/app/armature/ArmatureCache.h"
#include "engine/armature/ArmatureLibrary.h"
#include "engine/core/Services.h"
#include "engine/render/Bitmap.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace velmora {
namespace {

constexpr std::string_view kPumpKey = "ArmatureLoader_Update";
constexpr float kPumpInterval = 0.1f;
/// The share of a task's progress that reading its files makes up; the rest is its textures.
constexpr float kDataShare = 0.6f;

engine::ArmatureLibrary& library() { return engine::ArmatureLibrary::getInstance(); }

/// Textures that are asked for during its life get that pixel format.
struct PixelFormatScope {
  explicit PixelFormatScope(engine::PixelFormat format) { engine::Texture::setDefaultPixelFormat(format); }
  // Sets Rgba8888 and not the format found at the start, so an inner scope would end the outer
  // one's format too.
  ~PixelFormatScope() { engine::Texture::setDefaultPixelFormat(engine::PixelFormat::Rgba8888); }
};

engine::SpriteFrameCache& frameCache() { return engine::director().getSpriteFrameCache(); }

/// Gives the sheet's frames their picture: a cell of a shared page when the sheet fits one, and the page then stands
/// for the decoded texture in the cache; else the texture itself.
void addSheet(engine::SheetPages& pages, const ArmData& set, size_t sheet, engine::Texture* texture) {
  if (!texture) return;
  const std::string& png = set.getPng()[sheet];
  const engine::ValueMap& plist = set.getPlistData()[sheet];
  const engine::Bitmap* pixels = texture->getPixels();
  // A cell shares its page's filter and wrapping with its neighbours, so only sheets with linear
  // filtering and clamping, and with pixels at hand, are offered to the pages.
  if (pixels && texture->getFilter() == engine::Texture::Filter::Linear &&
      texture->getWrap() == engine::Texture::Wrap::Clamp) {
    if (const auto place = pages.add(png, *pixels, texture->getPixelFormat())) {
      frameCache().addFrames(plist, place->texture, place->origin);
      // The frames are looked up again by name, since the handles given to `keepFrames` must be
      // those that the frame cache now holds.
      std::vector<engine::Handle<engine::SpriteFrame>> made;
      const engine::Value& frames = engine::valueAt(plist, "frames");
      if (frames.getType() == engine::Value::Type::Map) {
        for (const auto& [name, entry] : frames.asValueMap()) {
          if (engine::SpriteFrame* frame = frameCache().find(name)) made.emplace_back(frame);
        }
      }
      pages.keepFrames(png, std::move(made));
      engine::director().getTextureCache().remove(texture);
      return;
    }
  }
  frameCache().addFrames(plist, texture);
}

/// The texture that the sheet's frames are given, if it is still there.
const engine::Texture* sheetTexture(const engine::SheetPages& pages, const ArmData& set, size_t sheet) {
  const std::string& png = set.getPng()[sheet];
  // Pages are asked first: `addSheet` takes a paged sheet's own texture out of the texture cache,
  // where it would seem to be missing.
  if (const auto place = pages.find(png)) return place->texture;
  return engine::director().getTextureCache().find(png);
}

/// Whether the engine still has the whole set: its textures, their frames and its bones.
bool isInEngine(const engine::SheetPages& pages, const ArmData& set) {
  for (size_t sheet = 0; sheet < set.getSheetCount(); ++sheet) {
    const engine::Texture* texture = sheetTexture(pages, set, sheet);
    if (!texture) return false;
    const engine::Value& frames = engine::valueAt(set.getPlistData()[sheet], "frames");
    // Without frames there is nothing more to compare, and the texture alone is enough for this
    // sheet.
    if (frames.getType() != engine::Value::Type::Map || frames.asValueMap().empty()) continue;
    // One frame stands for the whole sheet. If its name now belongs to a frame on another texture,
    // the set counts as gone and is loaded again.
    const engine::SpriteFrame* first = frameCache().find(frames.asValueMap().begin()->first);
    if (!first || first->getTexture() != texture) return false;
  }
  return library().hasFile(set.getConfig());
}

void removeFromEngine(engine::SheetPages& pages, const ArmData& set) {
  for (size_t sheet = 0; sheet < set.getSheetCount(); ++sheet) {
    const std::string& png = set.getPng()[sheet];
    if (pages.find(png)) {
      // Removed by name, not by texture: the page may hold other sheets, whose frames would go as
      // well.
      frameCache().removeFrames(set.getPlistData()[sheet]);
      pages.remove(png);
      continue;
    }
    const engine::Texture* texture = engine::director().getTextureCache().find(png);
    if (!texture) continue;
    frameCache().removeFramesOf(texture);
    engine::director().getTextureCache().remove(texture);
  }
  library().removeFile(set.getConfig());
}

}  // namespace

/// Workers fill `sets`, each slot by one of them; everything else belongs to the main thread.
struct ArmatureLoader::Task {
  struct Set {
    std::string path;
    engine::Handle<ArmData> data = nullptr;
    std::shared_ptr<const engine::ArmatureData> bones = nullptr;
  };
  struct Sheet {
    const ArmData* set;
    size_t index;
  };

  void loadDataFile(const std::stop_token& stop, ArmatureCache& cache) {
    // Each `taken++` gives out a different index. With three sets and two workers, 0, 1 and 2 are
    // worked on, and the draws of 3 and 4 end the loops.
    for (size_t next = taken++; next < sets.size() && !stop.stop_requested(); next = taken++) {
      Set& set = sets[next];
      set.data = cache.load(set.path);
      if (set.data && !library().hasFile(set.data->getConfig())) {
        set.bones = engine::ArmatureLibrary::readFile(set.data->getConfig());
      }
      // Raised only after the slot is filled, so that a full count means that every slot can be
      // read. Sets that could not be read count too, or the task would never go on.
      ++done;
    }
  }

  void report(float fraction) const {
    // The owner is also the switch for reports: a task that was queued without one, or has lost it
    // by cancelling, reports nothing.
    if (owner && progress) progress(fraction);
  }

  std::vector<Set> sets;
  Progress progress;
  const void* owner = nullptr;
  size_t threadCount = 1;
  bool cancelled = false;

  std::atomic<size_t> taken = 0;
  std::atomic<size_t> done = 0;

  bool inTexturePhase = false;
  std::vector<Sheet> sheets;
  size_t loadedSheets = 0;

  std::vector<std::jthread> workers;  // last, so that they are joined first
};

ArmatureLoader::ArmatureLoader() = default;

ArmatureLoader::~ArmatureLoader() {
  engine::scheduler().unscheduleAll(this);
  // Destroying the threads asks them to stop and joins them. Each finishes the set that it is
  // reading, as the stop is only looked at between sets.
  if (current_) current_->workers.clear();
}

void ArmatureLoader::load(const std::string& path) {
  const engine::Handle<ArmData> set = ArmatureCache::getInstance()->load(path);
  if (!set) return;
  // Counted even if the engine has the set already, so that each successful `load` is matched by
  // one `unload`. A set that cannot be read takes no hold.
  ++holds_[path];
  // A held set must not stay in `kept_`, where `keep` could push it out while it is in use.
  forget(path);
  if (isInEngine(pages_, *set)) return;  // held or released lately: nothing to decode or parse again

  // The sheets that are not decoded yet are decoded side by side, each on a thread of its own, while this thread reads
  // the bones; the texture cache then takes their pixels.
  engine::TextureCache& textures = engine::director().getTextureCache();
  std::vector<std::future<std::optional<engine::Bitmap>>> decoding(set->getSheetCount());
  for (size_t sheet = 0; sheet < set->getSheetCount(); ++sheet) {
    const std::string& png = set->getPng()[sheet];
    if (textures.find(png)) continue;
    try {
      decoding[sheet] = std::async(std::launch::async, [png] { return engine::Bitmap::load(png); });
    } catch (const std::system_error&) {
      // No thread to be had: this one decodes it below.
    }
  }
  const bool registered = library().hasFile(set->getConfig());
  const std::shared_ptr<const engine::ArmatureData> bones =
      registered ? nullptr : engine::ArmatureLibrary::readFile(set->getConfig());

  const PixelFormatScope format(set->getFormat());
  for (size_t sheet = 0; sheet < set->getSheetCount(); ++sheet) {
    const std::string& png = set->getPng()[sheet];
    // A future is valid only where a decoding thread was started; `get` waits for it. Sheets
    // already in the texture cache, and those that got no thread, take the `load` branch.
    addSheet(pages_, *set, sheet,
             decoding[sheet].valid() ? textures.add(png, decoding[sheet].get()) : textures.load(png));
  }
  if (!registered) library().add(set->getConfig(), bones);
}

void ArmatureLoader::load(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) load(path);
}

void ArmatureLoader::loadData(const std::string& path) {
  // Registers only the bones, and takes no hold.
  if (const auto set = ArmatureCache::getInstance()->load(path)) library().addFile(set->getConfig());
}

// After two loads, the first unload leaves one hold, the second moves the set to `kept_`, and a
// third, finding no hold, removes it from the engine at once.
void ArmatureLoader::unload(const std::string& path, bool) {
  if (const auto held = holds_.find(path); held != holds_.end()) {
    if (--held->second > 0) return;
    holds_.erase(held);
    return keep(path);
  }
  forget(path);
  // The cache entry names the textures and frames to remove, so it has to be there still; it is
  // not read anew just for this.
  if (const auto set = ArmatureCache::getInstance()->getArmData(path)) removeFromEngine(pages_, *set);
}

void ArmatureLoader::keep(const std::string& path) {
  // Keeps each path in the list once, and puts a set that is released again at the newest end.
  forget(path);
  kept_.push_back(path);
  while (kept_.size() > kKeptSets) {
    const std::string oldest = std::move(kept_.front());
    kept_.pop_front();
    if (const auto set = ArmatureCache::getInstance()->getArmData(oldest)) removeFromEngine(pages_, *set);
  }
}

void ArmatureLoader::forget(const std::string& path) { std::erase(kept_, path); }

void ArmatureLoader::releaseKept() {
  // The list is emptied before the loop, which then runs over a copy of its own.
  for (const std::string& path : std::exchange(kept_, {})) {
    if (const auto set = ArmatureCache::getInstance()->getArmData(path)) removeFromEngine(pages_, *set);
  }
}

void ArmatureLoader::unload(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) unload(path);
}

int ArmatureLoader::getHoldCount(const std::string& path) const {
  const auto held = holds_.find(path);
  return held == holds_.end() ? 0 : held->second;
}

void ArmatureLoader::loadAsync(const std::string& path, uint16_t threadCount, Progress progress, const void* owner) {
  loadAsync(std::vector{path}, threadCount, std::move(progress), owner);
}

void ArmatureLoader::loadAsync(const std::vector<std::string>& paths, uint16_t threadCount, Progress progress,
                               const void* owner) {
  auto task = std::make_shared<Task>();
  for (const std::string& path : paths) task->sets.push_back({path});
  task->progress = std::move(progress);
  task->owner = owner;
  // At least one thread, but no more than there are sets: 0 becomes 1, and 8 for three paths
  // becomes 3. An empty list gets none, and `update` goes straight on to the texture phase.
  task->threadCount = std::min<size_t>(std::max<size_t>(threadCount, 1), paths.size());
  queue_.push_back(std::move(task));
  exeLoadTask();
}

void ArmatureLoader::removeCallfuncForTarget(const void* owner) {
  // Null would match every queued task that has no owner.
  if (!owner) return;
  if (current_ && current_->owner == owner) {
    current_->owner = nullptr;
    // The running task is not dropped, as its workers still use it. It goes on silently, and
    // `finishTask` gives its holds back.
    current_->cancelled = true;
  }
  // Waiting tasks have neither threads nor holds yet, so they can simply go.
  std::erase_if(queue_, [owner](const std::shared_ptr<Task>& task) { return task->owner == owner; });
}

void ArmatureLoader::exeLoadTask() {
  if (current_) return;
  if (queue_.empty()) return engine::scheduler().unscheduleAll(this);

  current_ = std::move(queue_.front());
  queue_.pop_front();
  if (!engine::scheduler().isScheduled(this, kPumpKey)) {
    engine::scheduler().schedule(this, kPumpKey, kPumpInterval, [this](float seconds) { update(seconds); });
  }
  for (size_t i = 0; i < current_->threadCount; ++i) {
    // The task is passed as a plain pointer because it owns the threads and joins them before it
    // dies. A shared one could leave the last reference to a worker, which would then have to join
    // itself. The cache is fetched here, on the main thread.
    current_->workers.emplace_back([task = current_.get(), cache = ArmatureCache::getInstance()](std::stop_token stop) {
      task->loadDataFile(stop, *cache);
    });
  }
}

void ArmatureLoader::waitForWorkers() {
  if (!current_) return;
  for (std::jthread& worker : current_->workers) worker.join();
  current_->workers.clear();
}

void ArmatureLoader::update(float) {
  const std::shared_ptr<Task> task = current_;  // a report may cancel it, or end the loader
  if (!task) return;

  const auto share = [](size_t part, size_t whole) { return static_cast<float>(part) / static_cast<float>(whole); };
  // Each call takes one step. Two of five sets read report 0.6 * 0.4 = 0.24; one of four sheets
  // loaded reports 0.6 + 0.4 * 0.25 = 0.7. Neither division meets a zero, since the part is below
  // the whole.
  if (const size_t done = task->done; done < task->sets.size()) {
    task->report(kDataShare * share(done, task->sets.size()));
  } else if (!task->inTexturePhase) {
    beginTexturePhase();
  } else if (task->loadedSheets < task->sheets.size()) {
    task->report(kDataShare + (1 - kDataShare) * share(task->loadedSheets, task->sheets.size()));
  } else {
    finishTask();
  }
}

void ArmatureLoader::beginTexturePhase() {
  // All slots are filled by now, so this waits only for the workers to leave their loops.
  waitForWorkers();
  current_->inTexturePhase = true;
  for (const Task::Set& set : current_->sets) {
    if (!set.data) continue;
    // The hold is taken before the textures arrive, so that an `unload` of the same set elsewhere
    // cannot remove it meanwhile.
    ++holds_[set.path];
    forget(set.path);
    if (isInEngine(pages_, *set.data)) continue;
    library().add(set.data->getConfig(), set.bones);
    library().addFile(set.data->getConfig());  // in case it was unloaded after the worker had found it registered
    for (size_t sheet = 0; sheet < set.data->getSheetCount(); ++sheet) current_->sheets.push_back({set.data, sheet});
  }
  loadTextureFile();
}

void ArmatureLoader::loadTextureFile() {
  // Also the way out when no set needed textures; the next `update` then finishes the task.
  if (current_->loadedSheets == current_->sheets.size()) return;
  const Task::Sheet sheet = current_->sheets[current_->loadedSheets];

  // The sheet's plain `set` pointer is good as long as the task, whose `sets` hold the data; hence
  // the test for an expired task comes first. A null texture is counted too, so that a missing
  // picture does not stop the chain.
  const auto onLoaded = [this, sheet, task = std::weak_ptr(current_)](engine::Texture* texture) {
    if (task.expired()) return;  // and the loader with it
    addSheet(pages_, *sheet.set, sheet.index, texture);
    ++current_->loadedSheets;
    loadTextureFile();
  };
  const PixelFormatScope format(sheet.set->getFormat());
  engine::director().getTextureCache().loadAsync(sheet.set->getPng()[sheet.index], onLoaded);
}

void ArmatureLoader::finishTask() {
  // The task ends before its last report: by then the holds are the owner's, and cancelling must not release them too.
  const std::shared_ptr<Task> task = std::move(current_);
  for (const Task::Set& set : task->sets) {
    // Only sets with data took a hold in `beginTexturePhase`; releasing others could take away a
    // hold that belongs to someone else.
    if (task->cancelled && set.data) unload(set.path);
  }
  exeLoadTask();
  // Comes last because the callback may destroy the loader: from here on only the local `task` is
  // used.
  task->report(1.0f);
}

}  // namespace velmora
