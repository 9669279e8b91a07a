/*
 * Owns a layout's text together with the tree parsed from it, and turns a parse exception into an
 * error message.
 */
#include "lumo/lxml/LXMLData.h"

#include <rapidxml/rapidxml.hpp>

#include "engine/base/Handle.h"

namespace lumo {

LXMLData* LXMLData::create(std::string text) { return engine::make<LXMLData>(std::move(text)); }

LXMLData::LXMLData() : xml_(std::make_unique<Document>()) {}

LXMLData::~LXMLData() = default;

bool LXMLData::init(std::string text) {
  setBytes(std::move(text));
  return true;
}

void LXMLData::setBytes(std::string text) {
  // Goes first, because the old nodes point into the text about to be replaced.
  xml_->clear();
  error_.clear();
  bytes_ = std::move(text);
  try {
    // Parses in place: rapidxml writes into bytes_, which must not change afterwards.
    xml_->parse<rapidxml::parse_default>(bytes_.data());
  } catch (const rapidxml::parse_error& error) {
    // Drops whatever was built before the error.
    xml_->clear();
    error_ = std::string(error.what()) + " at byte " + std::to_string(error.where<char>() - bytes_.data());
  }
}

}  // namespace lumo
