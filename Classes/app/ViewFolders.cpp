/*
 * Collects the registration functions that `ViewFolder` objects hand in while they are
 * constructed, and runs them on request.
 */
#include "Classes/app/ViewFolders.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora {
namespace {

using Folder = std::pair<std::string_view, void (*)(ViewMgr&)>;

// A local static is built on first use, so the list exists even when a `ViewFolder` in another
// source is constructed before this one's globals.
std::vector<Folder>& folders() {
  static std::vector<Folder> named;
  return named;
}

}  // namespace

ViewFolder::ViewFolder(const char* name, void (*registration)(ViewMgr&)) {
  // A registration named twice runs once.
  if (std::ranges::find(folders(), std::string_view(name), &Folder::first) == folders().end())
    folders().emplace_back(name, registration);
}

void registerAllViews(ViewMgr& views) {
  std::vector<Folder> sorted = folders();
  std::ranges::sort(sorted, {}, &Folder::first);
  for (const auto& [name, registration] : sorted) registration(views);
}

}  // namespace velmora
