/*
 * Packs small sheets into the cells of shared page textures and gives each key a texture and an
 * origin. `placed_` leads from a key to its page and cell, and that cell carries the same key, so
 * adding and removing change both. Removing a sheet only clears the key: its frames stay in the
 * cell, and their reference counts decide, when a later sheet is added, whether the cell may be
 * overwritten.
 */
#include "engine/render/SheetPages.h"

#include <algorithm>
#include <memory>

namespace engine {

// Cells run row by row: with two a side, cell 3 is column 1, row 1, and starts at (512, 512).
Vec2 SheetPages::originOf(size_t cell) {
  const auto column = static_cast<int>(cell % kCellsPerSide);
  const auto row = static_cast<int>(cell / kCellsPerSide);
  return {static_cast<float>(column * kCell), static_cast<float>(row * kCell)};
}

bool SheetPages::isReusable(const Page& page, const Cell& cell) {
  if (!cell.key.empty()) return false;
  // Only the blank page lies there: no frame was made for it, and so nothing that holds the page draws any of it.
  if (!cell.used) return true;
  // A count of one is this cell's own handle; more means that the frame is held elsewhere.
  if (std::ranges::any_of(cell.frames, [](const auto& frame) { return frame->getReferenceCount() > 1; })) return false;
  // Each frame that this keeps holds the page once; whatever holds it besides may draw any cell.
  size_t frames = 0;
  // Neighbouring sheets' frames count too: with 4 and 6 kept, exactly 11 references are expected,
  // the last being the page's own handle.
  for (const Cell& each : page.cells) frames += each.frames.size();
  return static_cast<size_t>(page.texture->getReferenceCount()) == frames + 1;
}

std::optional<SheetPages::Place> SheetPages::add(const std::string& key, const Bitmap& pixels, PixelFormat format) {
  if (pixels.empty() || pixels.getWidth() > kCell || pixels.getHeight() > kCell || placed_.contains(key)) {
    return std::nullopt;
  }
  Page* page = nullptr;
  size_t cell = 0;
  for (const auto& each : pages_) {
    if (each->format != format) continue;
    const auto free = std::ranges::find_if(each->cells, [&](const Cell& c) { return isReusable(*each, c); });
    if (free == each->cells.end()) continue;
    page = each.get();
    cell = static_cast<size_t>(free - each->cells.begin());
    break;
  }
  if (!page) {
    auto made = std::make_unique<Page>();
    made->texture = makeHandle<Texture>(Bitmap(kCell * kCellsPerSide, kCell * kCellsPerSide), format);
    made->format = format;
    // `placed_` keeps raw page pointers, which stay valid as `pages_` grows because each page is
    // allocated on its own.
    page = pages_.emplace_back(std::move(made)).get();
  }

  // The whole cell, so that nothing of an earlier sheet stays beside a smaller one.
  Bitmap filled(kCell, kCell);
  for (int row = 0; row < pixels.getHeight(); ++row) {
    std::copy_n(&pixels.at(0, row), pixels.getWidth(), &filled.at(0, row));
  }
  const Vec2 origin = originOf(cell);
  page->texture->update(static_cast<int>(origin.x), static_cast<int>(origin.y), filled);
  page->cells[cell] = {key, {}, true};
  placed_[key] = {page, cell};
  return Place{page->texture.get(), origin};
}

void SheetPages::keepFrames(const std::string& key, std::vector<Handle<SpriteFrame>> frames) {
  if (const auto found = placed_.find(key); found != placed_.end()) {
    found->second.page->cells[found->second.cell].frames = std::move(frames);
  }
}

std::optional<SheetPages::Place> SheetPages::find(const std::string& key) const {
  const auto found = placed_.find(key);
  if (found == placed_.end()) return std::nullopt;
  return Place{found->second.page->texture.get(), originOf(found->second.cell)};
}

void SheetPages::remove(const std::string& key) {
  const auto found = placed_.find(key);
  if (found == placed_.end()) return;
  // Copied out first, as erasing the entry invalidates `found`.
  Page* page = found->second.page;
  page->cells[found->second.cell].key.clear();
  placed_.erase(found);
  if (std::ranges::all_of(page->cells, [](const Cell& cell) { return cell.key.empty(); })) {
    std::erase_if(pages_, [page](const auto& each) { return each.get() == page; });
  }
}

void SheetPages::clear() {
  placed_.clear();
  pages_.clear();
}

}  // namespace engine
