/*
 * Keeps the reply ids in one array whose front part is the gear replies, so gearReplies() is
 * always a subset of heroReplies(). Both return views of static data, with nothing copied.
 */
#include "Classes/view/hero/common/HeroReplies.h"

namespace velmora::hero {
namespace {

constexpr MsgID kHeroReplies[] = {
    // what the hero wears
    eMessageItem_Undress_S, eMessageItem_Enhance_S, eMessageItem_Upgrade_S, eMessageItem_Extras_S,
    eMessageItem_MountGem_S, eMessageItem_UnmountGem_S, eMessageItem_TrumpUpLevel_S, eMessageItem_TrumpAwake_S,
    // the hero
    eMessageHero_Evolve_S, eMessageHero_Upgrade_S, eMessageHero_SkillUpLevel_S, eMessageHero_NewSkill_S,
    eMessageItem_Dress_S, eMessageRole_ExpChange_S};
// Must equal the number of entries in the first group; a gear reply added there raises it.
constexpr size_t kGearReplies = 8;

}  // namespace

std::span<const MsgID> gearReplies() { return std::span(kHeroReplies).first(kGearReplies); }

std::span<const MsgID> heroReplies() { return kHeroReplies; }

}  // namespace velmora::hero
