#pragma once

#include "devkit/assetbuild/tables/Table.h"

/// The tables whose rows follow from the protocol's schemas, which their `@` line names.
namespace assetbuild::tables {

/// Pairs every request with the server message of the next id. A written row names another answer, or with 0 none.
void generateMessagePairs(Table& msgmap, Diagnostics& diagnostics);

/// Gives every error code the description of the first written row that has, in "rawdesc", a part of the code's name.
void generateErrorCodes(Table& errorcode, Diagnostics& diagnostics);

}  // namespace assetbuild::tables
