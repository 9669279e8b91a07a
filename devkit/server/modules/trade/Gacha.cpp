/*
 * Runs the recruiting offers: lists their state, and draws from one for free or for its price. A
 * draw first settles the payment, then picks one pack per drop while advancing the pool's counter,
 * and grants those packs in a second deal whose result goes into the reply. Heroes won with enough
 * stars are then announced to the players online. The pool counter decides both which pack is
 * opened and how many draws the client is told remain.
 */
#include "Classes/base/util/Format.h"
#include "Classes/base/util/RichMarkup.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/CfgUtil.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/config/records/SystemRecords.h"
#include "Classes/model/rules/GachaRules.h"
#include "Classes/model/rules/NameRules.h"
#include "devkit/server/core/Deal.h"
#include "devkit/server/core/World.h"
#include "devkit/server/modules/Modules.h"
#include "devkit/server/modules/QuestGoals.h"
#include "role.pb.h"
#include "utils.pb.h"

namespace server {
namespace {

using namespace velmora;
namespace role = msg::role;

constexpr int kNoPromise = -1;

// Keyed by linkid, so offers with the same linkid share one count and advance each other's
// promise. The map's operator[] adds a 0 for a pool not drawn from yet, even on a plain read.
uint32_t& drawsFromPool(Player& player, const GachaCfg& offer) {
  return (*player.data.mutable_trade()->mutable_draws())[offer.getLinkid()];
}

// The earliest time of the next free draw, kept per offer and not per pool. It starts at 0, so the
// first free draw has no wait.
int64_t& freeDrawTime(Player& player, const GachaCfg& offer) {
  return (*player.data.mutable_trade()->mutable_free_draw_times())[offer.getId()];
}

bool hasFreeDrawsLeft(const Player& player, const GachaCfg& offer) {
  switch (rules::freeDrawsOf(offer)) {
    case rules::FreeDraws::Counted:
      // With freenum 3, counts of 0, 1 and 2 pass and 3 does not. The counter advances in
      // useFreeDraw, so paid draws do not use it up.
      return std::cmp_less(player.today(msg::eDoneType_Gacha, offer.getId()), offer.getFreenum());
    // No daily count applies to a timed offer; only the cooldown in useFreeDraw holds it back.
    case rules::FreeDraws::Timed: return true;
    default: return false;
  }
}

/// The draws that must still be made before the offer brings a promised pack: the pool's first, or every loopnum-th.
int drawsBeforePromise(Player& player, const GachaCfg& offer) {
  const uint32_t made = drawsFromPool(player, offer);
  if (made == 0 && CfgUtil::readInt(offer.getAddnum()) != 0) return 0;
  if (offer.getLoopnum() <= 0) return kNoPromise;
  // Draws of one request count together, so 0 means the next request reaches the promise. With
  // loopnum 10, 3 draws made and droptimes 1, the result is 10 - 3 - 1 = 6; with 7 made and
  // droptimes 5 it would be -2 and becomes 0.
  return std::max<int>(offer.getLoopnum() - made % offer.getLoopnum() - offer.getDroptimes(), 0);
}

/// Counts one draw, and gives the pack that it opens.
PrizeRes drawPack(Player& player, const GachaCfg& offer) {
  const uint32_t number = ++drawsFromPool(player, offer);
  // The packs are tried in order: addnum for the pool's first draw, prob3id when the count is a
  // multiple of loopnum, and packinfo otherwise. With loopnum 10, draws 10 and 20 open prob3id. A
  // pack of 0 falls through to the next choice.
  int pack = number == 1 ? CfgUtil::readInt(offer.getAddnum()) : 0;
  if (pack == 0 && offer.getLoopnum() > 0 && number % offer.getLoopnum() == 0) pack = offer.getProb3id();
  if (pack == 0) pack = CfgUtil::readInt(offer.getPackinfo());
  return {CommonResourceType::Pack, static_cast<uint32_t>(pack), 1};
}

// A template because both the list's record and the draw's reply carry these three fields.
template <class Record>
void describeOffer(Player& player, const GachaCfg& offer, Record& record) {
  record.set_times(player.today(msg::eDoneType_Gacha, offer.getId()));
  record.set_timestamp(hasFreeDrawsLeft(player, offer) ? freeDrawTime(player, offer) : rules::kNoFreeDraw);
  record.set_goodtimes(drawsBeforePromise(player, offer));
}

void useFreeDraw(Player& player, const GachaCfg& offer) {
  require(rules::freeDrawsOf(offer) != rules::FreeDraws::None, role::eErrorcodeRole_GachaNeedPay);
  require(hasFreeDrawsLeft(player, offer), role::eErrorcodeRole_DailyTimesOver);
  require(now() >= freeDrawTime(player, offer), role::eErrorcodeRole_GachaColdDown);
  // The cooldown runs from this draw, not from the time the draw became available.
  freeDrawTime(player, offer) = now() + offer.getCycle();
  player.countToday(msg::eDoneType_Gacha, offer.getId());
}

void listOffers(Call& call) {
  role::MessageRoleGachaInfoResponse reply;
  for (const GachaCfg* offer : cfgRows<GachaCfg>()) {
    auto& record = *reply.add_list();
    record.set_id(offer->getId());
    describeOffer(call.player(), *offer, record);
  }
  call.send(reply);
}

/// The bulletin that tells everyone in the game of a hero of three stars or more. Its text is mark-up, which the
/// home town's strip and the chat show, so the name in it is set as plain text: whatever letters it holds show as
/// they are, and none of them can open a tag or break the line on anyone's screen.
constexpr int kRecruitBulletin = 3;
constexpr int kBulletinStars = 3;

void announceRecruits(Call& call, const Goods& won) {
  const BroadcastCfg* bulletin = cfgRow<BroadcastCfg>(kRecruitBulletin);
  // Without the bulletin's config row nothing is announced, and the draw itself is unaffected.
  if (!bulletin) return;
  for (const PrizeRes& good : won) {
    const RoleCfg* hero =
        good.type == CommonResourceType::Hero ? cfgRow<RoleCfg>(static_cast<int>(good.object)) : nullptr;
    if (!hero || hero->getStar() < kBulletinStars) continue;
    msg::utils::MessageUtilsBulletin notice;
    notice.set_priority(bulletin->getPrior());
    notice.set_cycletimes(bulletin->getCycletimes());
    notice.set_showinchat(bulletin->getChatshow() != 0);
    notice.set_message(formatText(bulletin->getText(), Helper::plainText(rules::shownName(call.player().data.name()))));
    for (const auto& session : call.world.sessions()) {
      // Sessions that have no player yet are skipped.
      if (session && session->player) call.sendTo(*session, notice);
    }
  }
}

void draw(Call& call, const role::MessageRoleGachaRequest& request) {
  Player& player = call.player();
  const GachaCfg& offer = need(cfgRow<GachaCfg>(request.gachaid()), role::eErrorcodeRole_InvalidGachaID);
  const bool free = request.method() == role::MessageRoleGachaRequest::eMethod_Free;
  // The free draw is checked and used up before the deal, which then spends 0; the extra grant is
  // given either way.
  if (free) useFreeDraw(player, offer);
  spendAndGrant(call, {.spend = {amountOf(static_cast<Property>(offer.getMoney()), free ? 0 : offer.getPrice())},
                       .shortage = role::eErrorcodeRole_PropNotEnough,
                       .grant = {amountOf(static_cast<Property>(offer.getExtratype()), offer.getValue())}});

  Goods packs;
  // The counter moves only after the payment above has gone through, so a refused draw does not
  // bring the promise nearer.
  for (int i = 0; i < offer.getDroptimes(); ++i) packs.push_back(drawPack(player, offer));
  role::MessageRoleGachaResponse reply;
  const Goods won = spendAndGrant(call, {.grant = packs});
  // Called once per request, however many packs it drew.
  countForQuests(player, QuestGoal::Recruits);
  listGoods(won, *reply.mutable_rewards());
  reply.set_gachaid(offer.getId());
  // Described after the draws, so the client gets the new counts and cooldown.
  describeOffer(player, offer, reply);
  call.send(reply);
  announceRecruits(call, won);
}

}  // namespace

void addGachaRoutes(Routes& routes) {
  routes.add(eMessageRole_GachaInfo_C, listOffers);
  routes.add(eMessageRole_Gacha_C, draw);
}

VELMORA_SERVER_ROUTES(addGachaRoutes);

}  // namespace server
