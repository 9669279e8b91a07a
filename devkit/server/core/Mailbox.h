#pragma once

#include <cstdint>
#include <optional>

#include "devkit/server/core/Call.h"
#include "mailtype.pb.h"

namespace server {

using Mail = msg::mail::MailDetailInfo;

/// The Mail table's letter of welcome, which every new role finds in its box.
inline constexpr uint32_t kWelcomeMail = 1;

/// A mail of the Mail table, from the system, sent now. A pack that gives all it holds is attached as its contents, so
/// that the player sees what it brings. None when the table lacks the row.
std::optional<Mail> mailOf(uint32_t templateId);

/// Puts a mail into the player's box under a new id, without telling anyone: for a player being made.
/// A time, status or type left at 0 becomes now, unread and the system's.
Mail& storeMail(Player& player, Mail mail);
/// Puts a mail into the caller's box and announces it.
/// The mails that a box keeps before it lets the oldest one that is done with go.
inline constexpr size_t kKeptMails = 50;

/// Stores the mail and announces it; a full box first gives up its oldest mail that is done with, and announces that.
void deliverMail(Call& call, Mail mail);

/// Null when the box lacks that id.
Mail* findMail(Player& player, uint64_t mailId);

}  // namespace server
