/*
 * Gathers each module's route function during static initialisation and builds one route table
 * from them on request.
 */
#include "devkit/server/modules/Modules.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace server {
namespace {

using Entry = std::pair<std::string_view, void (*)(Routes&)>;

// A function-local static exists from its first use, so registrations from other source files
// never meet an unconstructed list.
std::vector<Entry>& registered() {
  static std::vector<Entry> modules;
  return modules;
}

}  // namespace

ModuleRoutes::ModuleRoutes(const char* name, void (*add)(Routes&)) { registered().emplace_back(name, add); }

Routes allRoutes() {
  std::vector<Entry> modules = registered();
  std::ranges::sort(modules, {}, &Entry::first);
  Routes routes;
  for (const auto& [name, add] : modules) add(routes);
  return routes;
}

}  // namespace server
