#pragma once

#include <string>

namespace engine {
class Value;
}
namespace tinyxml2 {
class XMLElement;
}

namespace velmora {

/// Reads an XML file as a tree of engine values: an element with type="list" becomes a vector, one with child elements
/// a map (of two equal names the first stays), and any other its text. Callable from any thread.
class XmlUtil {
 public:
  /// False, with `out` untouched, for a missing, empty or malformed file, which is then not read again until the files
  /// change. The root is always a vector or a map.
  static bool parse(const std::string& path, engine::Value& out);

  /// Fills the map or vector `container` from the element's children.
  static void readXml(const tinyxml2::XMLElement& element, engine::Value& container);
};

}  // namespace velmora
