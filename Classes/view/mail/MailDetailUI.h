#pragma once

#include <cstdint>

#include "Classes/view/common/ViewPanel.h"

namespace velmora {

class MailVO;

/// The mail reader: one mail's title, text and sender and, when it brings something, its attachments with a button
/// that takes them. Opening an unread mail marks it read; taking the attachments floats them up and closes the reader.
///
/// It is opened on a mail's id, and keeps to that mail even if the box is reordered meanwhile.
class MailDetailUI : public ViewPanel {
 public:
  static MailDetailUI* create(uint64_t mailId) { return engine::makeWith<MailDetailUI>(&MailDetailUI::init, mailId); }
  /// False when the box holds no such mail.
  bool init(uint64_t mailId);

  /// Marks the mail read on the server if it is unread.
  void doReadMail();
  /// Asks for the attachments.
  void doGetReward();

  void onEnter() override;

 private:
  /// Null once the mail has left the box.
  const MailVO* mail() const;
  void onButton();
  /// The attachments float up, and the reader closes.
  void showTaken();

  uint64_t mailId_ = 0;
  bool hasAttachments_ = false;
};

}  // namespace velmora
