// The guard dungeons: their levels are entered and won as those of any activity (BattleModule, LevelPlay); a lost
// battle spends its entry too.

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ActivityRecords.h"
#include "devkit/server/core/Player.h"
#include "devkit/server/modules/Modules.h"
#include "devkit/server/modules/battle/Duels.h"

namespace server {
namespace {

using namespace velmora;

void endGuardBattle(Call& call, const saved::OpenBattle& opened, EnumBattleResult result,
                    msg::battle::MessageBattleResultResponse&) {
  // A won battle has counted its entry with its loot.
  if (result == EnumBattleResult::Lose && cfgRow<ActivityCfg>(static_cast<int>(opened.activity())))
    call.player().countToday(kActivityEntries, opened.activity());
}

const ModeEnd guardEnd(EnumBattleType::Guard, endGuardBattle);

}  // namespace
}  // namespace server
