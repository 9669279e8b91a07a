#pragma once

#include <functional>

#include "Classes/view/common/Layout.h"
#include "Classes/view/common/ViewPanel.h"
#include "Classes/view/common/screen/GridBinder.h"

namespace velmora {

/// A face of the picker.
class ChatFaceCell : public ViewCell {
 public:
  static ChatFaceCell* create() { return engine::make<ChatFaceCell>(); }
  bool init() override;
  /// Shows the face at that place of the face table.
  void updateCell(unsigned index);

  void onFocus() override;
  void onBlur() override;
};

/// A grid of the chat's faces, which closes on a pick or on a touch outside it and reports the face's place in the face
/// table.
class ChatFace : public ViewPanel {
 public:
  using ClickedCallfunc = std::function<void(int index)>;

  static void Show(ClickedCallfunc clicked);
  static ChatFace* create() { return engine::make<ChatFace>(); }
  bool init() override;
  void setCallfuncClicked(ClickedCallfunc clicked) { clicked_ = std::move(clicked); }

 private:
  GridBinder grid_;
  ClickedCallfunc clicked_;
};

}  // namespace velmora
