#include "devkit/server/modules/Modules.h"

namespace server {

Routes allRoutes() {
  Routes routes;
  addUtilsRoutes(routes);
  addLoginRoutes(routes);
  addRoleRoutes(routes);
  addGuidanceRoutes(routes);
  addSceneRoutes(routes);
  addHeroRoutes(routes);
  addItemRoutes(routes);
  addShopRoutes(routes);
  addLevelRoutes(routes);
  addActivityRoutes(routes);
  addSocialRoutes(routes);
  addChatRoutes(routes);
  addMailRoutes(routes);
  addArenaRoutes(routes);
  addRankRoutes(routes);
  addBattleRoutes(routes);
  addOperationRoutes(routes);
  addQuestRoutes(routes);
  addQuizRoutes(routes);
  addGardenRoutes(routes);
  return routes;
}

}  // namespace server
