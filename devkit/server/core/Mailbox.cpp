#include "devkit/server/core/Mailbox.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/DailyRecords.h"
#include "Classes/config/records/ItemRecords.h"
#include "devkit/server/core/ListRoom.h"
#include "engine/base/Log.h"
#include "mail.pb.h"

namespace server {
namespace {

using velmora::cfgRow;

/// The "mode" of a pack that gives one of its entries by weight.
constexpr int kPackOfOneByWeight = 2;
constexpr size_t kPackEntryFields = 3;

void attach(Mail& mail, msg::Resource::Type type, int object, int count) {
  msg::Resource& resource = *mail.add_attachment();
  resource.set_type(type);
  resource.set_object(static_cast<uint32_t>(object));
  resource.set_count(static_cast<uint32_t>(count));
}

void attachPack(Mail& mail, int packId) {
  const velmora::PackCfg* pack = cfgRow<velmora::PackCfg>(packId);
  if (!pack) return;
  const bool opens =
      pack->getMode() != kPackOfOneByWeight && std::ranges::all_of(pack->getContent(), [](const auto& entry) {
        return entry.size() >= kPackEntryFields && msg::Resource::Type_IsValid(entry[0]) &&
               entry[0] != msg::Resource::eResourceType_Pack;
      });
  if (!opens) return attach(mail, msg::Resource::eResourceType_Pack, packId, 1);
  for (const auto& entry : pack->getContent()) {
    attach(mail, static_cast<msg::Resource::Type>(entry[0]), entry[1], entry[2]);
  }
}

using Mails = google::protobuf::RepeatedPtrField<Mail>;

/// A mail as it arrives: its id, and what it leaves unsaid made plain.
Mail stamped(Player& player, Mail mail) {
  player.data.set_last_mail(player.data.last_mail() + 1);
  mail.set_id(player.data.last_mail());
  if (mail.timestamp() == 0) mail.set_timestamp(static_cast<uint64_t>(now()));
  if (mail.status() == msg::mail::eMailStatus_None) mail.set_status(msg::mail::eMailStatus_Unread);
  if (!mail.has_type() || !msg::mail::MailType_IsValid(mail.type())) mail.set_type(msg::mail::eMailType_System);
  // The record's texts are required: a mail without them would not decode.
  if (!mail.has_sendername()) mail.set_sendername("");
  if (!mail.has_title()) mail.set_title("");
  if (!mail.has_content()) mail.set_content("");
  if (!mail.has_sender()) mail.set_sender(0);
  return mail;
}

/// Whether nothing is left to do with it: read without gifts, or its gifts taken.
bool isDone(const Mail& mail) {
  return mail.status() == msg::mail::eMailStatus_Drawed ||
         (mail.status() == msg::mail::eMailStatus_Readed && mail.attachment_size() == 0);
}

/// Whether one inbox reply lists the box, and the mail `more` beside it; the notice of a new mail is no larger.
bool listable(const Mails& box, const Mail* more = nullptr) {
  if (static_cast<size_t>(box.size()) + (more ? 1 : 0) > kKeptMails) return false;
  ListRoom room{msg::mail::MessageGetInBoxResponse()};
  return std::ranges::all_of(box, [&room](const Mail& mail) { return room.take(mail); }) && (!more || room.take(*more));
}

/// Whether an inbox reply could list the mail at all, were the box empty.
bool fitsAnInbox(const Mail& mail) { return listable(Mails(), &mail); }

/// Logs a mail that no inbox can list, once for each while the server runs.
void tellUnlistable(const Player& player, const Mail& mail) {
  static std::set<std::pair<uint64_t, uint64_t>> told;
  if (!told.emplace(player.data.id(), mail.id()).second) return;
  engine::logError("mail: mail %llu of role %llu holds %zu bytes, more than an inbox lists; it stays stored unlisted",
                   static_cast<unsigned long long>(mail.id()), static_cast<unsigned long long>(player.data.id()),
                   mail.ByteSizeLong());
}

void tellGone(Call& call, uint64_t mailId) {
  msg::mail::MessageRemoveMailNotify removal;
  removal.set_mailid(mailId);
  call.send(removal);
}

/// Makes room by letting the oldest mail that is done with go; false when every mail still holds something.
bool letGoOfOldestDone(Call& call, Mails& box) {
  const auto done = std::ranges::find_if(box, isDone);
  if (done == box.end()) return false;
  const uint64_t mailId = done->id();
  box.erase(done);
  tellGone(call, mailId);
  return true;
}

}  // namespace

std::optional<Mail> mailOf(uint32_t templateId) {
  const velmora::MailCfg* row = cfgRow<velmora::MailCfg>(static_cast<int>(templateId));
  if (!row) return std::nullopt;
  Mail mail;
  mail.set_type(msg::mail::eMailType_System);
  mail.set_sender(0);
  mail.set_sendername(row->getSender());
  mail.set_title(row->getName());
  mail.set_content(row->getDescription());
  if (row->getReward() != 0) attachPack(mail, row->getReward());
  return mail;
}

Mail& storeMail(Player& player, Mail mail) { return *player.data.add_mails() = stamped(player, std::move(mail)); }

void deliverMail(Call& call, Mail mail) {
  Player& player = call.player();
  Mail letter = stamped(player, std::move(mail));
  if (!listable(Mails(), &letter))
    throw std::length_error("a mail of " + std::to_string(letter.ByteSizeLong()) +
                            " bytes is more than an inbox lists");
  *player.data.add_waiting_mails() = std::move(letter);
  settleMailbox(call);
}

void settleMailbox(Call& call) {
  auto& box = *call.player().data.mutable_mails();
  auto& waiting = *call.player().data.mutable_waiting_mails();
  // A mail that no reply could list, which an older server kept, waits first: it holds no room that others need.
  Mails listed;
  Mails unlisted;
  for (Mail& mail : box) (fitsAnInbox(mail) ? listed : unlisted).Add(std::move(mail));
  for (int at = unlisted.size() - 1; at >= 0; --at) tellGone(call, unlisted[at].id());

  // Then the oldest mails that are done with go, and while the box is still more than a reply lists, its newest wait
  // first in line, as they came before those that wait already. Reckoned in one walk of the box, however long an older
  // server made it.
  size_t count = listed.size();
  size_t cost = 0;
  for (const Mail& mail : listed) cost += ListRoom::costOf(mail);
  const size_t room = ListRoom{msg::mail::MessageGetInBoxResponse()}.left();
  const auto fits = [&] { return count <= kKeptMails && cost <= room; };
  std::vector<bool> letGo(static_cast<size_t>(listed.size()));
  for (int at = 0; at < listed.size() && !fits(); ++at) {
    if (!isDone(listed[at])) continue;
    letGo[static_cast<size_t>(at)] = true;
    --count;
    cost -= ListRoom::costOf(listed[at]);
    tellGone(call, listed[at].id());
  }
  int kept = listed.size();
  while (!fits()) {
    do --kept;
    while (letGo[static_cast<size_t>(kept)]);
    --count;
    cost -= ListRoom::costOf(listed[kept]);
    tellGone(call, listed[kept].id());
  }

  Mails settled;
  for (int at = 0; at < kept; ++at) {
    if (!letGo[static_cast<size_t>(at)]) settled.Add(std::move(listed[at]));
  }
  Mails line;
  for (int at = kept; at < listed.size(); ++at) {
    if (!letGo[static_cast<size_t>(at)]) line.Add(std::move(listed[at]));
  }
  for (Mail& mail : unlisted) line.Add(std::move(mail));
  for (Mail& mail : waiting) line.Add(std::move(mail));
  box.Swap(&settled);
  waiting.Swap(&line);

  for (int at = 0; at < waiting.size();) {
    // Such a mail stays stored, and those behind it come in past it.
    if (!fitsAnInbox(waiting[at])) {
      tellUnlistable(call.player(), waiting[at]);
      ++at;
      continue;
    }
    if (!listable(box, &waiting[at])) {
      if (letGoOfOldestDone(call, box)) continue;
      return;
    }
    Mail& stored = *box.Add() = std::move(waiting[at]);
    waiting.erase(waiting.begin() + at);
    msg::mail::MessageNewMailNotify notice;
    notice.set_mailid(stored.id());
    *notice.mutable_newmail() = stored;
    call.send(notice);
  }
}

Mail* findMail(Player& player, uint64_t mailId) {
  auto& mails = *player.data.mutable_mails();
  const auto found = std::ranges::find(mails, mailId, &Mail::id);
  return found == mails.end() ? nullptr : &*found;
}

}  // namespace server
