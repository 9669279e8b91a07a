#pragma once

#include "devkit/server/core/Routes.h"

/// The handlers, a source file for each module of the protocol (or for each theme of a large one). Each file names its
/// own routes, with one line after the function that adds them:
///
///     VELMORA_SERVER_ROUTES(addChatRoutes);
///
/// so that a new module touches no list of modules.
namespace server {

/// Adds the routes of a module to every server that starts. For the macro below, at namespace scope.
struct ModuleRoutes {
  ModuleRoutes(const char* name, void (*add)(Routes&));
};

/// Those of all the modules. Modules are added in the order of their names, whatever the order of linking.
Routes allRoutes();

}  // namespace server

#define VELMORA_SERVER_ROUTES(add)                                          \
  void add(Routes& routes);                                                 \
  namespace {                                                               \
  [[maybe_unused]] const ::server::ModuleRoutes add##Registered(#add, add); \
  }                                                                         \
  static_assert(true, "a declaration, for the semicolon")
