#include "engine/render/Renderer.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/base/Containers.h"
#include "engine/base/Log.h"
#include "engine/render/GlDevice.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

/// A run of quads, or else a command.
struct Renderer::Item {
  float globalZ = 0;
  DrawState state;
  size_t firstQuad = 0;
  size_t quadCount = 0;
  Command command;

  /// Whether quads from `quad` on can join this run.
  bool continuesWith(const DrawState& next, size_t quad) const {
    return !command && firstQuad + quadCount == quad && state == next;
  }
};

struct Renderer::Queue {
  std::vector<Item> items;
  /// In world space, with premultiplied colours.
  std::vector<Quad> quads;
  std::vector<Quad> spareQuads;
  /// The items' textures and shaders, whose nodes may be gone before the flush.
  Vector<Object> retained;
  /// Whether the items have left the order of their quads.
  bool reordered = false;
  /// What the masks and tilts around the node being visited add up to.
  StencilUse stencil;
  Tilt tilt;
  int maskDepth = 0;
};

Renderer::Renderer() : queue_(std::make_unique<Queue>()), device_(std::make_unique<GlDevice>()) {}

Renderer::~Renderer() = default;

void Renderer::addQuads(const Material& material, const Transform& world, std::span<const Quad> quads, Color tint) {
  Queue& queue = *queue_;
  // A transparent stencil still masks.
  if (quads.empty() || (tint.a == 0 && queue.stencil.written == 0)) return;

  const DrawState state{material, queue.stencil, queue.tilt};
  if (queue.items.empty() || queue.items.back().globalZ != globalZ_ ||
      !queue.items.back().continuesWith(state, queue.quads.size())) {
    queue.items.push_back({globalZ_, state, queue.quads.size()});
    if (material.texture) queue.retained.emplace_back(material.texture);
    if (material.shader) queue.retained.emplace_back(material.shader);
  }
  queue.items.back().quadCount += quads.size();

  const Color tintedWhite = tint.premultiplied();
  for (const Quad& quad : quads) {
    for (Vertex& corner : queue.quads.emplace_back(quad).corners) {
      corner.position = world.apply(corner.position);
      corner.color = corner.color == Color::kWhite ? tintedWhite : (corner.color * tint).premultiplied();
    }
  }
}

void Renderer::addCommand(float globalZ, Command command) {
  if (command) queue_->items.push_back({.globalZ = globalZ, .command = std::move(command)});
}

void Renderer::pushScissor(float globalZ, const Rect& world) {
  addCommand(globalZ, [this, world](Renderer&) {
    outerScissors_.push_back(scissor_);
    scissor_ = scissor_ ? scissor_->intersection(world) : world;
  });
}

void Renderer::popScissor(float globalZ) {
  addCommand(globalZ, [this](Renderer&) {
    if (outerScissors_.empty()) return;
    scissor_ = outerScissors_.back();
    outerScissors_.pop_back();
  });
}

void Renderer::addMasked(float globalZ, Mask mask, const Visit& stencil, const Visit& content) {
  Queue& queue = *queue_;
  if (queue.maskDepth == std::numeric_limits<decltype(StencilUse::written)>::digits) {
    logWarning("stencil clips are nested too deeply; the innermost does not clip");
    return content();
  }
  const StencilUse outer = queue.stencil;
  const auto bit = static_cast<uint8_t>(1 << queue.maskDepth++);
  const auto withBit = [bit](uint8_t bits) { return static_cast<uint8_t>(bits | bit); };

  const size_t firstQuad = queue.quads.size();
  queue.stencil = {outer.tested, bit, withBit(outer.value), mask.alphaThreshold};
  addGroup(globalZ, stencil);
  const std::optional<Rect> covered = boundsFrom(firstQuad);

  queue.stencil = {withBit(outer.tested), outer.written, mask.inverted ? outer.value : withBit(outer.value),
                   outer.alphaThreshold};
  if (covered || mask.inverted) addGroup(globalZ, content);

  // The next mask of this depth finds its bit clear again.
  queue.stencil = {.written = bit};
  setGlobalZ(globalZ);
  if (covered) addQuad({}, {}, Quad::fromRect(*covered));

  queue.stencil = outer;
  --queue.maskDepth;
}

void Renderer::addTilted(float degrees, float worldY, const Visit& content) {
  const Tilt outer = std::exchange(queue_->tilt, {degrees, worldY});
  content();
  queue_->tilt = outer;
}

void Renderer::addGroup(float globalZ, const Visit& content) {
  const size_t firstItem = queue_->items.size();
  content();
  sortFrom(firstItem);
  for (Item& item : std::span(queue_->items).subspan(firstItem)) item.globalZ = globalZ;
}

std::optional<Rect> Renderer::boundsFrom(size_t firstQuad) const {
  std::optional<Rect> bounds;
  for (const Quad& quad : std::span(queue_->quads).subspan(firstQuad)) {
    for (const Vertex& corner : quad.corners) {
      const Rect around(corner.position - Vec2(1, 1), {2, 2});  // a margin against rounding
      bounds = bounds ? bounds->unionWith(around) : around;
    }
  }
  return bounds;
}

void Renderer::sortFrom(size_t firstItem) {
  const auto items = std::span(queue_->items).subspan(firstItem);
  if (std::ranges::is_sorted(items, {}, &Item::globalZ)) return;
  std::ranges::stable_sort(items, {}, &Item::globalZ);
  queue_->reordered = true;
}

void Renderer::putQuadsInOrder() {
  Queue& queue = *queue_;
  queue.spareQuads.swap(queue.quads);
  queue.quads.clear();
  for (Item& item : queue.items) {
    const Quad* first = queue.spareQuads.data() + std::exchange(item.firstQuad, queue.quads.size());
    queue.quads.insert(queue.quads.end(), first, first + item.quadCount);
  }
}

void Renderer::joinApartRuns() {
  Queue& queue = *queue_;
  // Runs are reordered within stretches of at most this many, between commands and tilts: the work grows with its
  // square.
  constexpr size_t kStretch = 512;
  const auto isBarrier = [](const Item& item) {
    return item.command || item.state.tilt != Tilt{} || item.quadCount == 0;
  };
  const auto boundsOf = [&queue](const Item& item) {
    Vec2 least = queue.quads[item.firstQuad].corners[0].position;
    Vec2 most = least;
    for (const Quad& quad : std::span(queue.quads).subspan(item.firstQuad, item.quadCount)) {
      for (const Vertex& corner : quad.corners) {
        least = {std::min(least.x, corner.position.x), std::min(least.y, corner.position.y)};
        most = {std::max(most.x, corner.position.x), std::max(most.y, corner.position.y)};
      }
    }
    return Rect(least, Size(most.x - least.x, most.y - least.y));
  };
  // Quads that only touch share no pixel: the rasteriser gives each pixel on a common edge to one of them.
  const auto overlap = [](const Rect& a, const Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
  };

  std::vector<Item> items;
  items.reserve(queue.items.size());
  std::vector<Quad>& quads = queue.spareQuads;
  quads.clear();
  quads.reserve(queue.quads.size());

  // A run waits for the earlier ones that it overlaps; of the runs that wait for nothing, those of the earliest one's
  // material go together. Runs that overlap nothing between them keep no order, so the picture stays the same.
  std::vector<Rect> bounds;
  std::vector<size_t> waiting;
  std::vector<std::vector<size_t>> followers;
  std::vector<bool> done;
  std::vector<size_t> classOf;
  std::vector<size_t> representatives;
  std::vector<size_t> undone;
  std::vector<size_t> ready;
  size_t begin = 0;
  const size_t count = queue.items.size();
  while (begin < count) {
    if (isBarrier(queue.items[begin])) {
      Item& item = queue.items[begin++];
      const size_t first = item.firstQuad;
      const size_t quadCount = item.quadCount;
      items.push_back(std::move(item));
      items.back().firstQuad = quads.size();
      quads.insert(quads.end(), queue.quads.begin() + static_cast<std::ptrdiff_t>(first),
                   queue.quads.begin() + static_cast<std::ptrdiff_t>(first + quadCount));
      continue;
    }
    size_t end = begin;
    while (end < count && end - begin < kStretch && !isBarrier(queue.items[end])) ++end;
    const size_t n = end - begin;
    bounds.clear();
    waiting.assign(n, 0);
    followers.assign(n, {});
    done.assign(n, false);
    for (size_t k = 0; k < n; ++k) {
      bounds.push_back(boundsOf(queue.items[begin + k]));
      for (size_t j = 0; j < k; ++j) {
        if (overlap(bounds[j], bounds[k])) {
          ++waiting[k];
          followers[j].push_back(k);
        }
      }
    }
    // Alike runs form a class. A class that still has runs waiting is put off while another can go whole.
    classOf.clear();
    representatives.clear();
    for (size_t k = 0; k < n; ++k) {
      const DrawState& state = queue.items[begin + k].state;
      size_t found = 0;
      while (found < representatives.size() && !(queue.items[begin + representatives[found]].state == state)) ++found;
      if (found == representatives.size()) representatives.push_back(k);
      classOf.push_back(found);
    }
    undone.assign(representatives.size(), 0);
    ready.assign(representatives.size(), 0);
    for (size_t k = 0; k < n; ++k) {
      ++undone[classOf[k]];
      if (waiting[k] == 0) ++ready[classOf[k]];
    }
    size_t next = 0;
    while (next < n) {
      size_t pick = next;
      for (size_t k = next; k < n; ++k) {
        if (!done[k] && waiting[k] == 0 && undone[classOf[k]] == ready[classOf[k]]) {
          pick = k;
          break;
        }
      }
      const size_t chosen = classOf[pick];
      Item* batch = nullptr;
      for (bool progress = true; progress;) {
        progress = false;
        for (size_t k = next; k < n; ++k) {
          if (done[k] || waiting[k] != 0 || classOf[k] != chosen) continue;
          Item& item = queue.items[begin + k];
          done[k] = true;
          progress = true;
          --undone[chosen];
          --ready[chosen];
          for (const size_t follower : followers[k]) {
            if (--waiting[follower] == 0) ++ready[classOf[follower]];
          }
          quads.insert(quads.end(), queue.quads.begin() + static_cast<std::ptrdiff_t>(item.firstQuad),
                       queue.quads.begin() + static_cast<std::ptrdiff_t>(item.firstQuad + item.quadCount));
          if (batch) {
            batch->quadCount += item.quadCount;
          } else {
            const size_t quadCount = item.quadCount;
            batch = &items.emplace_back(std::move(item));
            batch->firstQuad = quads.size() - quadCount;
            batch->quadCount = quadCount;
          }
        }
      }
      while (next < n && done[next]) ++next;
    }
    begin = end;
  }
  queue.items = std::move(items);
  queue.quads.swap(quads);
}

void Renderer::flush(const Surface& surface, bool rasterise, Color background) {
  Queue& queue = *queue_;
  sortFrom(0);
  if (std::exchange(queue.reordered, false)) putQuadsInOrder();
  joinApartRuns();
  if (rasterise) device_->begin(surface, queue.quads, background);
  drawCalls_ = 0;
  quadsDrawn_ = queue.quads.size();

  for (size_t next = 0, count = queue.items.size(); next < count;) {
    Item item = std::move(queue.items[next++]);
    if (item.command) item.command(*this);
    // Runs that only their global z kept apart are one batch now.
    while (next < count && !queue.items[next].command &&
           item.continuesWith(queue.items[next].state, queue.items[next].firstQuad)) {
      item.quadCount += queue.items[next++].quadCount;
    }
    drawBatch(item, rasterise);
  }

  queue.items.clear();
  queue.quads.clear();
  queue.retained.clear();
  scissor_.reset();
  outerScissors_.clear();
}

void Renderer::drawBatch(const Item& batch, bool rasterise) {
  for (size_t done = 0; done < batch.quadCount; done += GlDevice::kMaxQuadsPerCall) {
    ++drawCalls_;
    const size_t count = std::min(batch.quadCount - done, GlDevice::kMaxQuadsPerCall);
    if (rasterise) device_->draw(batch.state, scissor_, batch.firstQuad + done, count);
  }
}

}  // namespace engine
