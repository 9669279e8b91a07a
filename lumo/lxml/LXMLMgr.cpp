/*
 * Hands out parsed layouts from one shared instance, made on first use. A request tries the cache,
 * then the list of failed paths, and only then reads and parses the file; unreadable, empty and
 * malformed files all end up on that list.
 */
#include "lumo/lxml/LXMLMgr.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/platform/Files.h"
#include "lumo/lxml/LXMLData.h"

namespace lumo {
namespace {

std::unique_ptr<LXMLMgr> instance;

}  // namespace

LXMLMgr* LXMLMgr::getInstance() {
  if (!instance) instance = std::make_unique<LXMLMgr>();
  return instance.get();
}

void LXMLMgr::destroy() { instance.reset(); }

LXMLData* LXMLMgr::loadLXML(const std::string& path, bool cache) {
  if (cache) {
    if (LXMLData* kept = lxmlCache_.at(path)) return kept;
  }

  if (failed_.has(path)) return nullptr;
  // Taken before the read, so that the failure is dated from before the file was looked at.
  const uint64_t readAt = engine::FailedReads::now();
  std::optional<std::string> bytes = engine::Files::getInstance().read(path);
  if (!bytes || bytes->empty()) {
    failed_.add(path, readAt);
    return nullptr;
  }
  LXMLData* data = LXMLData::create(std::move(*bytes));
  if (data->getError().empty()) {
    // Only a layout without errors gets here, so the cache holds no malformed one.
    if (cache) lxmlCache_.insert(path, data);
    return data;
  }
  engine::logError("malformed layout %s: %s", path.c_str(), data->getError().c_str());
  failed_.add(path, readAt);
  return nullptr;
}

}  // namespace lumo
