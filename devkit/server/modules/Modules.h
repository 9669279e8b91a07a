#pragma once

#include "devkit/server/core/Routes.h"

/// The handlers, a source file for each module of the protocol (or for each theme of a large one).
namespace server {

void addUtilsRoutes(Routes& routes);
void addLoginRoutes(Routes& routes);
void addRoleRoutes(Routes& routes);
void addGuidanceRoutes(Routes& routes);
void addSceneRoutes(Routes& routes);
void addHeroRoutes(Routes& routes);
void addItemRoutes(Routes& routes);
void addShopRoutes(Routes& routes);
void addLevelRoutes(Routes& routes);
void addActivityRoutes(Routes& routes);
void addSocialRoutes(Routes& routes);
void addChatRoutes(Routes& routes);
void addMailRoutes(Routes& routes);
void addArenaRoutes(Routes& routes);
void addRankRoutes(Routes& routes);
void addBattleRoutes(Routes& routes);
void addOperationRoutes(Routes& routes);
void addQuestRoutes(Routes& routes);
void addQuizRoutes(Routes& routes);
void addGardenRoutes(Routes& routes);

/// All of them.
Routes allRoutes();

}  // namespace server
