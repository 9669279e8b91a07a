#pragma once

#include <string>

#include "engine/base/Containers.h"
#include "engine/platform/FailedReads.h"

namespace lumo {

class LXMLData;

/// Reads layout files. A file read with the cache is kept parsed until the cache is emptied, which the game does on a
/// memory warning, at a logout and when it starts again after an update.
class LXMLMgr {
 public:
  static LXMLMgr* getInstance();
  static void destroy();
  bool init() { return true; }

  /// The parsed file; null when it is missing, empty or malformed. Without the cache it is held until the end of the
  /// frame; with it, it is kept for the next call, and a kept one is given without reading the file. One that failed is
  /// not read again, with the cache or without, until the files change.
  LXMLData* loadLXML(const std::string& path, bool cache);
  void removeLXMLByKey(const std::string& path) { lxmlCache_.erase(path); }
  void removeAllLXML() { lxmlCache_.clear(); }

 private:
  engine::Map<std::string, LXMLData> lxmlCache_;
  engine::FailedReads failed_;
};

}  // namespace lumo
