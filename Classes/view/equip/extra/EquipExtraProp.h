#pragma once

#include <cstdint>
#include <functional>

#include "Classes/view/common/Layout.h"
#include "lumo/widget/Widget.h"

namespace velmora {

/// One extra property of a piece in the extras tab: its text in the colour of its band, and the lock that keeps it
/// through a re-roll.
class EquipExtraProp : public lumo::Widget {
 public:
  enum class Status { Unopened = 0, Locked = 1, Unlocked = 2, LockDisabled = 3 };
  using Callfunc = std::function<void(size_t index, Status status)>;

  static EquipExtraProp* create(uint64_t entityId, size_t index) {
    return engine::make<EquipExtraProp>(entityId, index);
  }
  using lumo::Widget::init;
  bool init(uint64_t entityId, size_t index);

  /// Starts afresh: unlocked, or unopened without a property.
  void load(uint64_t entityId, size_t index);
  /// Shows a new value and keeps the lock's look.
  void fresh(uint64_t entityId, size_t index);
  void setStatus(Status status);
  Status getStatus() const { return status_; }
  /// Whether a re-roll may change the row.
  bool isCanLoad() const { return status_ != Status::Locked; }
  bool isFull() const { return full_; }
  void setCallfunc(Callfunc callback) { callfunc_ = std::move(callback); }
  /// While false, a touch on the lock only says to wait.
  void updateClickStatus(bool clickable) { clickable_ = clickable; }
  void updateInfoDelay(uint64_t entityId, size_t index, float delay);
  void playAnimature();

 private:
  /// Reads the property from the piece, and says which status it would have.
  Status parseValue();
  void updateDesc();
  void onLock(Status status);

  Layout layout_;
  uint64_t entityId_ = 0;  ///< the piece; not a pointer, which a bag update would free
  size_t index_ = 0;
  uint32_t valueId_ = 0;  ///< 0: none
  uint32_t value_ = 0;
  uint32_t quality_ = 0;
  bool full_ = false;
  bool clickable_ = true;
  Status status_ = Status::Unopened;
  Callfunc callfunc_;
};

}  // namespace velmora
