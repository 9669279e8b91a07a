/*
 * Loads an XML file and builds a tree of engine values from its elements. readContainer picks the
 * kind of container and readXml fills it, each calling the other down the tree until an element is
 * a leaf. Paths that failed are remembered across calls and checked before the file is opened.
 */
#include "Classes/base/util/XmlUtil.h"

#include <tinyxml2.h>

#include "engine/base/Value.h"
#include "engine/platform/FailedReads.h"
#include "engine/platform/Files.h"

namespace velmora {
namespace {

using engine::Value;

bool isList(const tinyxml2::XMLElement& element) { return element.Attribute("type", "list") != nullptr; }

Value readContainer(const tinyxml2::XMLElement& element) {
  Value container = isList(element) ? Value(engine::ValueVector()) : Value(engine::ValueMap());
  XmlUtil::readXml(element, container);
  return container;
}

}  // namespace

bool XmlUtil::parse(const std::string& path, Value& out) {
  static engine::FailedReads failed;
  if (failed.has(path)) return false;
  // Taken before the read, so the failure is not recorded with a later time than the read itself.
  const uint64_t readAt = engine::FailedReads::now();
  const auto text = engine::Files::getInstance().read(path);
  tinyxml2::XMLDocument document;
  if (!text || document.Parse(text->data(), text->size()) != tinyxml2::XML_SUCCESS || !document.RootElement()) {
    failed.add(path, readAt);
    return false;
  }
  out = readContainer(*document.RootElement());
  return true;
}

void XmlUtil::readXml(const tinyxml2::XMLElement& element, Value& container) {
  for (const auto* child = element.FirstChildElement(); child; child = child->NextSiblingElement()) {
    // A list without children is still a container and becomes an empty vector; <a/> without the
    // attribute becomes an empty text.
    const bool isLeaf = !isList(*child) && !child->FirstChildElement();
    Value value = isLeaf ? Value(child->GetText() ? child->GetText() : "") : readContainer(*child);
    if (container.getType() == Value::Type::Vector) {
      container.editValueVector().push_back(std::move(value));
    } else {
      container.editValueMap().try_emplace(child->Name(), std::move(value));
    }
  }
}

}  // namespace velmora
