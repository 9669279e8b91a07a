#pragma once

#include <memory>
#include <string>

#include "engine/base/Object.h"

namespace rapidxml {
template <class Ch>
class xml_document;
}

namespace lumo {

/// One parsed layout file. The document points into the text, so the two live and die together.
class LXMLData : public engine::Object {
 public:
  using Document = rapidxml::xml_document<char>;

  static LXMLData* create(std::string text = {});
  LXMLData();
  ~LXMLData() override;
  bool init(std::string text);

  /// Parses the text. When it is malformed the document is left empty and getError() says why.
  void setBytes(std::string text);
  const Document& getXml() const { return *xml_; }
  const std::string& getError() const { return error_; }

 private:
  std::string bytes_;
  std::unique_ptr<Document> xml_;
  std::string error_;
};

}  // namespace lumo
