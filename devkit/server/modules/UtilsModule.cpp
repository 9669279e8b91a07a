/*
 * Answers pings and echoes, and exchanges gift codes for goods. The first two need nothing of the
 * caller, while an exchange works on the caller's player, whose saved data lists the codes already
 * used. The codes themselves are a fixed table built on first use.
 */
#include <algorithm>
#include <string_view>

#include "devkit/server/core/Deal.h"
#include "devkit/server/modules/Modules.h"
#include "utils.pb.h"

namespace server {
namespace {

using namespace velmora;

void ping(Call& call) {
  msg::utils::MessageUtilsPing reply;
  reply.set_timestamp(now());
  call.send(reply);
}

void echo(Call& call, const msg::utils::MessageUtilsEcho& request) { call.send(eMessageUtils_Echo_CS, request); }

/// The gift codes that the stand-in hands out. Each works once for a role.
struct GiftTicket {
  std::string_view code;
  bool expired;
  Goods gifts;
};

// Returned by reference, so the find and the end compared in exchangeTicket belong to the same
// vector.
const std::vector<GiftTicket>& giftTickets() {
  static const std::vector<GiftTicket> kTickets{
      {"WELCOME", false, {amountOf(Property::Money, 100), amountOf(Property::GameCoin, 5000), itemOf(1001, 3)}},
      {"DAWNVALE", false, {amountOf(Property::Strength, 30)}},
      {"SPRING2026", true, {amountOf(Property::Money, 500)}},
  };
  return kTickets;
}

// The checks run from unknown to expired to already used, and the first that fails decides the
// error. An expired code is therefore reported as expired even to a role that once used it.
void exchangeTicket(Call& call, const msg::utils::MessageExchangeGiftTicketRequest& request) {
  const auto ticket = std::ranges::find(giftTickets(), request.ticket(), &GiftTicket::code);
  require(ticket != giftTickets().end(), msg::utils::eErrorcodeUtils_GiftTicketInvalid);
  require(!ticket->expired, msg::utils::eErrorcodeUtils_GiftTicketExpire);
  auto& used = *call.player().data.mutable_gift_tickets();
  require(std::ranges::find(used, request.ticket()) == used.end(), msg::utils::eErrorcodeUtils_GiftTicketExchanged);

  // Written down as used with the player, which is what refuses the same code next time.
  used.Add(std::string(ticket->code));
  const Goods granted = spendAndGrant(call, {.grant = ticket->gifts});
  msg::utils::MessageExchangeGiftTicketResponse reply;
  reply.set_ticket(request.ticket());
  listGoods(granted, *reply.mutable_gifts());
  call.send(reply);
}

}  // namespace

void addUtilsRoutes(Routes& routes) {
  routes.add(eMessageUtils_Ping_CS, ping, Needs::Nothing);
  routes.add(eMessageUtils_Echo_CS, echo, Needs::Nothing);
  routes.add(eMessageUtils_ExchangeTicket_C, exchangeTicket);
}

VELMORA_SERVER_ROUTES(addUtilsRoutes);

}  // namespace server
