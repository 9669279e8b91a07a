#pragma once

#include "devkit/server/core/Call.h"

/// The town, where every role stands unless a hall of a feature has taken it in.
namespace server {

/// Puts the caller into the town: it hears the town and everyone in it, and they hear of it.
void enterTown(Call& call);
/// Takes the caller out of the town, and tells the others. Nothing for a role that is not in it.
void leaveTown(Call& call);

}  // namespace server
