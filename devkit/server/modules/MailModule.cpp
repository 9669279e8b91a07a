#include "devkit/server/core/Deal.h"
#include "devkit/server/core/Mailbox.h"
#include "devkit/server/modules/Modules.h"
#include "mail.pb.h"

namespace server {
namespace {

using namespace velmora;
namespace mail = msg::mail;

void listMail(Call& call) {
  settleMailbox(call);
  mail::MessageGetInBoxResponse reply;
  *reply.mutable_mailbox() = call.player().data.mails();
  call.send(reply);
}

void readMail(Call& call, const mail::MessageReadMailRequest& request) {
  Mail& letter = need(findMail(call.player(), request.mailid()), mail::eErrorcodeMail_MailIDInvalid);
  require(letter.status() == mail::eMailStatus_Unread, mail::eErrorcodeMail_MailStatusInvalid);
  letter.set_status(mail::eMailStatus_Readed);

  mail::MessageReadMailResponse reply;
  reply.set_mailid(letter.id());
  reply.set_status(letter.status());
  call.send(reply);
  // A mail read that holds nothing more makes room for one that waits; the reader hears its reply first.
  settleMailbox(call);
}

void takeAttachment(Call& call, const mail::MessageGotAttachmentRequest& request) {
  Mail& letter = need(findMail(call.player(), request.mailid()), mail::eErrorcodeMail_MailIDInvalid3);
  require(letter.attachment_size() > 0 && letter.status() != mail::eMailStatus_Drawed,
          mail::eErrorcodeMail_MailStatusInvalid2);
  const uint64_t mailId = letter.id();
  const Goods goods = InfoUtil::proResources(letter.attachment());
  spendAndGrant(call, {.grant = goods});
  // Granting may have changed the player's record; look the mail up again.
  Mail& taken = need(findMail(call.player(), mailId), mail::eErrorcodeMail_MailIDInvalid3);
  taken.set_status(mail::eMailStatus_Drawed);

  mail::MessageGotAttachmentResponse reply;
  reply.set_mailid(mailId);
  reply.set_status(taken.status());
  call.send(reply);
  // The reader shows the mail's gifts by its reply before the mail makes room for one that waits.
  settleMailbox(call);
}

}  // namespace

void addMailRoutes(Routes& routes) {
  routes.add(eMessageMail_GetInBox_C, listMail);
  routes.add(eMessageMail_ReadMail_C, readMail);
  routes.add(eMessageMail_GotAttachment_C, takeAttachment);
}

VELMORA_SERVER_ROUTES(addMailRoutes);

}  // namespace server
