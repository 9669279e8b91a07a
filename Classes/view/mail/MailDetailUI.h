#pragma once

#include <cstdint>

#include "Classes/view/common/ViewPanel.h"

namespace velmora {

class MailVO;

/// The mail reader: one mail's title, text and sender and, when it brings something, its attachments with a button
/// that takes them. Opening an unread mail marks it read; taking the attachments floats them up and closes the reader.
///
/// It reads the mail that the in-box last had clicked, and keeps to that mail even if the box is reordered meanwhile.
class MailDetailUI : public ViewPanel {
 public:
  static MailDetailUI* create() { return engine::make<MailDetailUI>(); }
  /// False when the clicked place holds no mail.
  bool init() override;

  /// Marks the mail read on the server if it is unread.
  void doReadMail();
  /// Asks for the attachments.
  void doGetReward();

  void onEnter() override;
  void onExit() override;
  void onSocketData(CommData* data) override;

 private:
  /// Null once the mail has left the box.
  const MailVO* mail() const;
  void onButton();

  uint64_t mailId_ = 0;
  bool hasAttachments_ = false;
};

}  // namespace velmora
