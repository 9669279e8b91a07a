#pragma once

#include <array>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"

namespace engine {

/// Small sprite sheets kept together in bigger textures, each sheet in a cell of its own, so that the quads of
/// different sheets are one draw call where nothing of another texture lies between them. A sheet larger than a cell
/// is not taken. Main thread only.
///
/// A cell that a sheet leaves is given to another only when nothing draws the page but the frames of its sheets and
/// no frame of the sheet that left is held: what still shows the old sheet never shows the new one. A cell that no
/// sheet has had is given whoever holds the page: nothing can show what it held.
class SheetPages {
 public:
  static constexpr int kCell = 512;
  static constexpr int kCellsPerSide = 2;

  struct Place {
    Texture* texture = nullptr;
    /// Of the sheet's top-left corner, in the page's pixels.
    Vec2 origin;
  };

  /// Copies the sheet into a free cell of a page of that format, under `key`, which must not be placed already.
  /// Nothing when it does not fit a cell.
  std::optional<Place> add(const std::string& key, const Bitmap& pixels, PixelFormat format);
  /// The frames that were made for the sheet, held so that their cell is known to be free once nobody else holds them.
  void keepFrames(const std::string& key, std::vector<Handle<SpriteFrame>> frames);
  std::optional<Place> find(const std::string& key) const;
  /// Frees the sheet's cell for later sheets; a page without sheets is let go.
  void remove(const std::string& key);
  void clear();
  size_t getPageCount() const { return pages_.size(); }

 private:
  struct Cell {
    std::string key;  // empty when no sheet is placed
    std::vector<Handle<SpriteFrame>> frames;
    /// A sheet has been placed here since the page was made.
    bool used = false;
  };
  struct Page {
    Handle<Texture> texture;
    PixelFormat format;
    std::array<Cell, kCellsPerSide * kCellsPerSide> cells;
  };
  struct Where {
    Page* page;
    size_t cell;
  };

  static Vec2 originOf(size_t cell);
  static bool isReusable(const Page& page, const Cell& cell);

  std::vector<std::unique_ptr<Page>> pages_;
  std::unordered_map<std::string, Where> placed_;
};

}  // namespace engine
