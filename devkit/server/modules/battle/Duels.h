#pragma once

#include <cstdint>

#include "Classes/battle/BattleTypes.h"
#include "battle.pb.h"
#include "devkit/server/core/Call.h"

/// What a mode that keeps its own accounts needs of the battles: a duel against a side it has made or a zone's
/// monsters, and word of the battle's confirmed end.
namespace server {

/// Deals the seeds and the player's side, keeps `other` as the enemy, and refuses with `refusal` a battle that the
/// tables could not play.
saved::OpenBattle& openDuel(Call& call, velmora::EnumBattleType type, uint32_t zone,
                            const msg::battle::CombatGroup& other, uint32_t refusal);

/// The same against the monsters of a zone, which must be in the tables.
saved::OpenBattle& openLevel(Call& call, velmora::EnumBattleType type, uint32_t zone, uint32_t refusal);

/// The same for a team battle against the monsters of a jar of the team battles.
saved::OpenBattle& openJar(Call& call, uint32_t jar, uint32_t refusal);

template <class Reply>
void dealSeeds(const saved::OpenBattle& opened, Reply& reply) {
  reply.set_seed1(opened.seeds(0));
  reply.set_seed2(opened.seeds(1));
  reply.set_seed3(opened.seeds(2));
  reply.set_seed4(opened.seeds(3));
  reply.set_seed5(opened.seeds(4));
  reply.set_seed6(opened.seeds(5));
}

/// Runs once the replay has confirmed a won or lost battle of its type (an escape is not told), before the result is
/// answered; it may add rewards to the answer's basic list.
using BattleEnd = void (*)(Call& call, const saved::OpenBattle& opened, velmora::EnumBattleResult result,
                           msg::battle::MessageBattleResultResponse& reply);

/// Names the end of a mode's battles, at namespace scope. One mode has one.
struct ModeEnd {
  ModeEnd(velmora::EnumBattleType type, BattleEnd end);
};

}  // namespace server
