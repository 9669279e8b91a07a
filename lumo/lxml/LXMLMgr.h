#pragma once

#include <string>

#include "engine/base/Containers.h"

namespace lumo {

class LXMLData;

/// Reads layout files. Loading keeps nothing, so a file replaced by an update is seen at its next use.
class LXMLMgr {
 public:
  static LXMLMgr* getInstance();
  static void destroy();
  bool init() { return true; }

  /// The parsed file, held until the end of the frame; null when it is missing, empty or malformed.
  LXMLData* loadLXML(const std::string& path, bool cache);
  void removeLXMLByKey(const std::string& path) { lxmlCache_.erase(path); }
  void removeAllLXML() { lxmlCache_.clear(); }

 private:
  engine::Map<std::string, LXMLData> lxmlCache_;
};

}  // namespace lumo
