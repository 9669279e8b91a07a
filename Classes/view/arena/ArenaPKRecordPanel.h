#pragma once

#include "Classes/view/common/Layout.h"
#include "Classes/view/common/ViewPanel.h"
#include "Classes/view/common/screen/GridBinder.h"

namespace velmora {

/// One fight of the records: won or lost, the other side, how long ago, and the places it moved.
class ArenaPKRecordCell : public ViewCell {
 public:
  static ArenaPKRecordCell* create() { return engine::make<ArenaPKRecordCell>(); }
  bool init() override;

  /// The newest record in the first cell.
  void updateCell(unsigned index);

 private:
  Color placesWonColour_ = Color::kWhite;  ///< the layout's own
};

/// The player's recent arena fights, newest first. It asks for them each time it opens.
class ArenaPKRecordPanel : public ViewPanel {
 public:
  static ArenaPKRecordPanel* create() { return engine::make<ArenaPKRecordPanel>(); }
  bool init() override;

  void onEnter() override;
  void loadList();

 private:
  GridBinder grid_;
};

}  // namespace velmora
