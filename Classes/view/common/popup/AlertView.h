#pragma once

#include <functional>
#include <string>

#include "Classes/view/common/ViewPanel.h"

namespace velmora {

/// The modal alert: a message or any node, with an OK button and, if asked for, a cancel button. An alert that is still
/// unanswered is replaced by the next; one that is closing finishes on its own.
class AlertView : public ViewPanel {
 public:
  /// Told the alert's tag when, and only when, the player confirms.
  using Callback = std::function<void(int tag)>;

  /// The message may hold mark-up. An empty `okText` keeps the button's caption, and an empty title is the default one.
  static void Alert(const std::string& message, int tag = -1, bool showCancel = false, Callback callback = nullptr,
                    const std::string& okText = {});
  static void Alert(const std::string& title, const std::string& message, int tag = -1, bool showCancel = false,
                    Callback callback = nullptr, const std::string& okText = {});
  /// The node's anchor is put at the centre of the content area, which is 450×170 unless a size is given.
  static void Alert(Node* content, int tag = -1, bool showCancel = false, Callback callback = nullptr,
                    const std::string& okText = {});
  static void Alert(const std::string& title, Node* content, int tag = -1, bool showCancel = false,
                    Callback callback = nullptr, const std::string& okText = {});
  static void Alert(float width, float height, const std::string& title, Node* content, int tag = -1,
                    bool showCancel = false, Callback callback = nullptr, const std::string& okText = {});

  static AlertView* create() { return engine::make<AlertView>(); }
  bool init() override;

  /// The size of the content area; the frame grows around it.
  void setSize(float width, float height);
  void setContent(const std::string& message);
  void setNode(Node* content);
  void setTitle(const std::string& title);
  void switchNegative(bool shown) { setShown("btn_negative", shown); }
  void setCallfunc(Callback callback) { callback_ = std::move(callback); }
  void setPositiveText(const std::string& text);
  /// The tag that the callback is told, not the node's.
  void setTag(int tag) { alertTag_ = tag; }

  void onExit() override;

 protected:
  void onShowAnimate() override;
  void onHideAnimate() override;
  void onHideComplete() override;

 private:
  void ask(const std::string& title, int tag, bool showCancel, Callback callback, const std::string& okText);
  void handlerPositive(bool confirmed);

  lumo::Widget* contentBox_ = nullptr;
  int alertTag_ = 0;
  bool confirmed_ = false;
  Callback callback_;
};

}  // namespace velmora
