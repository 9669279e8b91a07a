#pragma once

#include "Classes/view/common/Layout.h"

namespace velmora {

/// A row of the in-box: title, sender, date, a background for unread or read, and the last attachment's icon or a
/// plain letter.
class MailListCell : public ViewCell {
 public:
  static MailListCell* create() { return engine::make<MailListCell>(); }
  bool init() override;

  /// Fills the row from the mail at that place of the list; an index past its end leaves the row as it is.
  void updateCell(unsigned index);

  /// A pressed row sinks a little, at once.
  void onFocus() override { setScale(kPressedScale); }
  void onBlur() override { setScale(1); }

  static constexpr float kPressedScale = 0.98f;
};

}  // namespace velmora
