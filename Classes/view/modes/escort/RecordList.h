#pragma once

#include <cstdint>

#include "Classes/view/common/RightClosePanel.h"
#include "Classes/view/common/screen/GridBinder.h"

namespace velmora {

class RecordVO;

/// One robbery of the player's cargo: the robber, the voyage, what it cost, and the revenge, alone or with a friend.
class RecordCell : public ViewCell {
 public:
  static RecordCell* create() { return engine::make<RecordCell>(); }
  bool init() override;

  void load(const RecordVO& record);

 private:
  void revenge(uint64_t helper) const;
  void revengeWithHelp() const;

  // The record's fields: the model replaces its records with every reply.
  uint64_t robberId_ = 0;
  std::string robberName_;
  uint32_t times_ = 0;
  uint32_t robTimes_ = 0;
};

/// The robberies of the player's cargos today.
class RecordList : public RightClosePanel {
 public:
  static RecordList* create() { return engine::make<RecordList>(); }
  bool init() override;

  void onEnter() override;
  void onCrossDay() override { grid_.load(); }

 private:
  GridBinder grid_;
};

}  // namespace velmora
