#pragma once

#include <array>
#include <string>

#include "Classes/view/common/ViewScene.h"

namespace velmora {

/// A development scene that writes every name of the three name tables (surnames, girls', boys') with the label
/// font, a character at a time, and stops a column at a name with a character that the font cannot draw.
class LabelTextTest : public ViewScene {
 public:
  static constexpr int kColumns = 3;
  struct Column {
    float elapsed = 0;
    float interval = 0.5F;  ///< seconds between two names, 0 to 10
    size_t position = 0;    ///< the next row
    bool paused = true;
  };

  static LabelTextTest* create() { return engine::make<LabelTextTest>(); }
  bool init() override;

  const Column& getColumn(int column) const { return columns_.at(static_cast<size_t>(column)); }
  static size_t getSheetSize(int column);

 private:
  void updateText(float seconds);
  void updateLabel(float seconds, int column);
  void onStartClicked(int column);
  void onResumeClicked(int column);
  void onSpeedDownClicked(int column);
  void onSpeedUpClicked(int column);

  std::array<Column, kColumns> columns_{};
};

}  // namespace velmora
