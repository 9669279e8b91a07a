#pragma once

#include <cstdint>
#include <vector>

#include "Classes/view/common/RightClosePanel.h"
#include "Classes/view/common/screen/GridBinder.h"

namespace velmora {

/// A gem of the bag in the picker: its icon, name, level and what it gives.
class EquipGemCell : public ViewCell {
 public:
  static EquipGemCell* create() { return engine::make<EquipGemCell>(); }
  bool init() override;

  void load(uint64_t entityId, uint32_t cid, bool top);
  uint64_t getEntityId() const { return entityId_; }
  uint32_t getCid() const { return cid_; }

 private:
  uint64_t entityId_ = 0;
  uint32_t cid_ = 0;
};

/// Picks a gem of the bag for an open hole: those of the hole's type (99: every gem), the highest level first. A touch
/// sends it to the hole and closes the picker; the inset tab hears the answer.
class EquipGemList : public RightClosePanel {
 public:
  static constexpr unsigned kAnyType = 99;

  static EquipGemList* create(unsigned gemType, uint32_t slot, uint64_t entityId) {
    return engine::make<EquipGemList>(gemType, slot, entityId);
  }
  using RightClosePanel::init;
  bool init(unsigned gemType, uint32_t slot, uint64_t entityId);

  struct Gem {
    uint64_t entityId;
    uint32_t cid;
  };
  /// The bag's gems of a type, by level and then by entity id.
  static std::vector<Gem> sortGem(unsigned gemType);

 private:
  void onCellClick(unsigned index);

  unsigned gemType_ = 0;
  uint32_t slot_ = 0;
  uint64_t entityId_ = 0;
  std::vector<Gem> gems_;  ///< taken when the picker opens
  GridBinder grid_;
};

}  // namespace velmora
