#pragma once

#include <cstdint>
#include <limits>

#include "engine/base/Object.h"

namespace velmora {

/// One cell of a shop: an article, or a placeholder that keeps the grid even.
class GoodsVO : public engine::Object {
 public:
  static constexpr uint32_t kPlaceholderId = std::numeric_limits<int32_t>::max();
  static constexpr uint32_t kSoldOut = 1;  ///< a state

  bool isNoneGoods() const { return id_ == kPlaceholderId; }

  uint32_t getId() const { return id_; }
  void setId(uint32_t id) { id_ = id; }
  uint32_t getState() const { return state_; }
  void setState(uint32_t state) { state_ = state; }
  /// The article's slot in the shop, by which it is bought.
  uint32_t getIndex() const { return index_; }
  void setIndex(uint32_t index) { index_ = index; }
  /// How often it was bought; kept for the arena shop.
  uint32_t getTimes() const { return times_; }
  void setTimes(uint32_t times) { times_ = times; }

 private:
  uint32_t id_ = kPlaceholderId;
  uint32_t state_ = 0;
  uint32_t index_ = 0;
  uint32_t times_ = 0;
};

}  // namespace velmora
