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

/// The mails that a box holds at the most. The client asks for the whole box in one reply, so a box also holds no more
/// than that reply carries in one frame.
inline constexpr size_t kKeptMails = 50;

/// Gives the mail its id and time on arrival and puts it into the box, announced. A box without room for it first lets
/// its oldest mails that are done with go, and says so; when that is not enough, the mail waits on the server, behind
/// those that came before it, until the player is done with one. A mail that no box could list is an error.
void deliverMail(Call& call, Mail mail);

/// Lets the waiting mails in as far as the box has room, and brings a box saved before it had a bound back within it,
/// its newest mails waiting again. The player hears of each mail that comes and goes. A mail that no inbox reply could
/// list, kept by an older server, stays stored among the waiting ones and is logged, and those behind it come in.
void settleMailbox(Call& call);

/// Null when the box lacks that id.
Mail* findMail(Player& player, uint64_t mailId);

}  // namespace server
