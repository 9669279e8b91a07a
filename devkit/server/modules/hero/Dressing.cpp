/*
 * Puts equipment and trumps on heroes and takes them off again. Who wears a piece is kept in the
 * piece itself, as a hero id in its equip or trump part, with 0 for nobody. Both handlers check
 * the request first and then change the wearer through one helper, which keeps the item's place in
 * step with that id.
 */
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ItemRecords.h"
#include "Classes/model/rules/ForgeRules.h"
#include "Classes/model/vo/ItemTypeEnum.h"
#include "devkit/server/modules/Modules.h"
#include "devkit/server/modules/hero/HeroRoutes.h"
#include "item.pb.h"

namespace server {
namespace {

using namespace velmora;
namespace item = msg::item;

// An item with neither part reads as worn by nobody, since protobuf answers 0 for a field that is
// not set.
uint32_t wearerOf(const Item& piece) { return piece.has_equip() ? piece.equip().heroid() : piece.trump().heroid(); }

/// Hero 0 puts it back into the bag.
void setWearer(Item& piece, uint32_t heroId) {
  piece.mutable_base()->set_place(heroId != 0 ? kPlaceWorn : kPlaceBag);
  if (piece.has_equip()) {
    piece.mutable_equip()->set_heroid(heroId);
  } else {
    piece.mutable_trump()->set_heroid(heroId);
  }
}

// Expects a real hero and slot: hero 0 would match pieces that nobody wears. The pointer leads
// into the player's own list, so a change through it is a change to the saved item.
Item* findWorn(Player& player, uint32_t heroId, uint32_t slot) {
  for (Item& piece : *player.data.mutable_items()) {
    if (wearerOf(piece) == heroId && rules::dressPlaceOf(piece.base().baseid()) == slot) return &piece;
  }
  return nullptr;
}

/// A piece may be taken from another hero. What it displaces goes into the bag.
void dress(Call& call, const item::MessageDressRequest& request) {
  Player& player = call.player();
  const uint32_t heroId = request.heroid();
  require(player.findHero(heroId), item::eErrorcodeItem_DressInvalidHeroID);
  Item& piece = need(player.findItem(request.entityid()), item::eErrorcodeItem_DressInvalidEntityID);
  const uint32_t slot = rules::dressPlaceOf(piece.base().baseid());
  require(slot != 0, item::eErrorcodeItem_DressNotEquip);
  const ItemCfg* row = cfgRow<ItemCfg>(piece.base().baseid());
  require(row && std::cmp_greater_equal(player.level(), row->getUserlv()), item::eErrorcodeItem_DressLVNotEnough);
  require(rules::isDressPlaceOpen(slot, player.level()), item::eErrorcodeItem_DressTrumpNotOpen);
  require(rules::suitsHero(piece.base().baseid(), heroId), item::eErrorcodeItem_DressInvalidSex);
  // As the hero's own piece is refused here, the search below cannot return the piece being put
  // on.
  require(wearerOf(piece) != heroId, item::eErrorcodeItem_DressInvalidOwner);

  item::MessageDressResponse reply;
  reply.set_entityid(request.entityid());
  reply.set_heroid(heroId);
  // The search must come before the new wearer is set, or it could find the new piece and take it
  // straight off again. With an empty slot, the reply's undressid stays unset.
  if (Item* displaced = findWorn(player, heroId, slot)) {
    setWearer(*displaced, 0);
    reply.set_undressid(displaced->base().entityid());
  }
  setWearer(piece, heroId);
  call.send(reply);
}

void undress(Call& call, const item::MessageUndressRequest& request) {
  Item& piece = need(call.player().findItem(request.entityid()), item::eErrorcodeItem_UnderssInvalidEntityID);
  require(rules::dressPlaceOf(piece.base().baseid()) != 0, item::eErrorcodeItem_UndressNotEquip);
  require(wearerOf(piece) != 0, item::eErrorcodeItem_UndressInvalidOwner);

  item::MessageUndressResponse reply;
  reply.set_entityid(request.entityid());
  // The wearer is read before it is cleared; afterwards the reply would name hero 0.
  reply.set_heroid(wearerOf(piece));
  setWearer(piece, 0);
  call.send(reply);
}

}  // namespace

void addDressRoutes(Routes& routes) {
  routes.add(eMessageItem_Dress_C, dress);
  routes.add(eMessageItem_Undress_C, undress);
}

VELMORA_SERVER_ROUTES(addDressRoutes);

}  // namespace server
