#pragma once

#include <string>
#include <vector>

#include "Classes/model/vo/PrizeRes.h"
#include "lumo/widget/BaseBox.h"

namespace velmora {

/// A row or column of rewards: framed icons that show their own counts, or small icons each followed by its count.
/// Anything but an item or a property leaves its square empty.
class PrizeList : public lumo::BaseBox {
 public:
  enum class Direction { Horizontal = 1, Vertical = 2 };
  /// Entries of [type, id, count]; shorter ones are left out.
  using Triples = std::vector<std::vector<int>>;

  /// `size` is a square's side: 32 suits plain cells, 86 or 96 framed ones. `showTimes` puts an "x" before plain
  /// counts.
  static PrizeList* create(int size, bool framed, bool showTimes, Direction direction = Direction::Horizontal,
                           const Triples* prizes = nullptr) {
    return engine::make<PrizeList>(size, framed, showTimes, direction, prizes);
  }
  using BaseBox::init;
  bool init(int size, bool framed, bool showTimes, Direction direction, const Triples* prizes);

  /// Replaces the cells.
  void setData(const Triples& prizes);
  void setPrizes(const std::vector<PrizeRes>& prizes);

  /// The small picture of a currency; empty when it has none.
  static std::string getPropIcon(PropertyTypeEnum property);

 private:
  bool createBox(Direction direction);
  lumo::Widget* createFrameCell(const PrizeRes& prize) const;
  lumo::Widget* createCell(const PrizeRes& prize) const;
  lumo::Widget* createSquare(lumo::Widget* icon, float iconSide) const;

  float side_ = 0;
  bool framed_ = false;
  bool showTimes_ = false;
};

}  // namespace velmora
