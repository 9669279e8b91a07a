#include "Classes/view/hero/common/HeroReplies.h"

namespace velmora::hero {

bool changesGear(MsgID id) {
  switch (id) {
    case eMessageItem_Undress_S:
    case eMessageItem_Enhance_S:
    case eMessageItem_Upgrade_S:
    case eMessageItem_Extras_S:
    case eMessageItem_MountGem_S:
    case eMessageItem_UnmountGem_S:
    case eMessageItem_TrumpUpLevel_S:
    case eMessageItem_TrumpAwake_S: return true;
    default: return false;
  }
}

bool changesHero(MsgID id) {
  switch (id) {
    case eMessageHero_Evolve_S:
    case eMessageHero_Upgrade_S:
    case eMessageHero_SkillUpLevel_S:
    case eMessageHero_NewSkill_S:
    case eMessageItem_Dress_S:
    case eMessageRole_ExpChange_S: return true;
    default: return changesGear(id);
  }
}

}  // namespace velmora::hero
