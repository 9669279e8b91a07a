#pragma once

#include <vector>

#include "Classes/config/TableList.h"
#include "Classes/model/rules/StoryRules.h"
#include "devkit/server/core/Deal.h"

/// The time-limited events of the OperationTime table, whose windows are local date-times read on the server's clock.
namespace server {

/// Whether its goals and exchanges are open: from its opening to its closing, the award time included.
bool isEventOpen(const velmora::OperationTimeCfg& event);
/// Whether it runs: from its opening to its end.
bool isEventRunning(const velmora::OperationTimeCfg& event);

/// What a running double-drop event does to the loot of a level: the kind of chapter buff and its factor.
velmora::rules::ChapterBuff eventBuffFor(const velmora::AreaZoneCfg& level);
/// The items that the running collection events drop besides, each by its chance.
Goods eventDropsFor(World& world, const velmora::AreaZoneCfg& level);

}  // namespace server
