#pragma once

#include <string>

#include "Classes/base/ViewFunc.h"
#include "Classes/model/dataInfo/modes/ActivityInfo.h"

namespace velmora {

/// The title of the activity screens.
std::string activityScreenTitle();

/// Whether the check lets the player into a dungeon of that activity. If not, it offers a further entry or says why.
bool admitToDungeon(ActivityInfo::Check check, int activityId);

/// The card of a whole feature (the arena, the tower, the dice board, escorts, team battles) opens the feature's own
/// screen.
void openFeatureCard(ViewFunc feature);

}  // namespace velmora
