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
  // How far back a run looks for one to join: enough for the layers of a cell, and a bound on the work.
  constexpr size_t kLookBack = 48;
  struct Group {
    size_t head;                                  // the item whose state the group has
    std::vector<std::pair<size_t, size_t>> runs;  // first quad and count of each member, in order
    Rect bounds;
    bool barrier;  // a command or a tilt, which nothing passes
  };
  const auto boundsOf = [&queue](const Item& item) {
    Rect bounds;
    bool first = true;
    for (const Quad& quad : std::span(queue.quads).subspan(item.firstQuad, item.quadCount)) {
      for (const Vertex& corner : quad.corners) {
        const Rect around(corner.position - Vec2(1, 1), {2, 2});  // a margin against rounding
        bounds = first ? around : bounds.unionWith(around);
        first = false;
      }
    }
    return bounds;
  };

  std::vector<Group> groups;
  groups.reserve(queue.items.size());
  size_t sinceBarrier = 0;
  bool joined = false;
  for (size_t index = 0; index < queue.items.size(); ++index) {
    const Item& item = queue.items[index];
    if (item.command || item.state.tilt != Tilt{} || item.quadCount == 0) {
      groups.push_back({index, {{item.firstQuad, item.quadCount}}, {}, true});
      sinceBarrier = groups.size();
      continue;
    }
    const Rect bounds = boundsOf(item);
    Group* target = nullptr;
    for (size_t back = groups.size(); back > sinceBarrier && groups.size() - back < kLookBack; --back) {
      Group& earlier = groups[back - 1];
      if (queue.items[earlier.head].state == item.state) {
        target = &earlier;
        break;
      }
      if (earlier.bounds.intersectsRect(bounds)) break;
    }
    if (target) {
      joined |= target != &groups.back();
      target->runs.emplace_back(item.firstQuad, item.quadCount);
      target->bounds = target->bounds.unionWith(bounds);
    } else {
      groups.push_back({index, {{item.firstQuad, item.quadCount}}, bounds, false});
    }
  }
  if (!joined) return;

  std::vector<Item> items;
  items.reserve(groups.size());
  queue.spareQuads.clear();
  for (Group& group : groups) {
    Item& item = items.emplace_back(std::move(queue.items[group.head]));
    item.firstQuad = queue.spareQuads.size();
    item.quadCount = 0;
    for (const auto& [first, count] : group.runs) {
      queue.spareQuads.insert(queue.spareQuads.end(), queue.quads.begin() + static_cast<std::ptrdiff_t>(first),
                              queue.quads.begin() + static_cast<std::ptrdiff_t>(first + count));
      item.quadCount += count;
    }
  }
  queue.items = std::move(items);
  queue.quads.swap(queue.spareQuads);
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
